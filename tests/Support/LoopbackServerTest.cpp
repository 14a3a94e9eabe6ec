/*
 * Drives the server with a real httplib client to check the order of scripted answers, the
 * recorded request parts and the release of a held connection by Stop().
 */
#include "Support/LoopbackServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

TEST(LoopbackServer, RecordsRequestsAndAnswersInScriptOrder)
{
    Tests::LoopbackServer server;
    server.Script({ 201, "first" });
    server.Script({ 500, "second" });
    server.Start();

    httplib::Client client("127.0.0.1", server.Port());
    auto first = client.Put("/a?x=1", "body-a", "text/plain");
    auto second = client.Get("/b");
    auto third = client.Get("/c");
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->status, 201);
    EXPECT_EQ(second->status, 500);
    // The script is used up by now, so the last answer repeats.
    EXPECT_EQ(third->body, "second");

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "PUT");
    EXPECT_EQ(requests[0].path, "/a");
    EXPECT_EQ(requests[0].query, "x=1");
    EXPECT_EQ(requests[0].body, "body-a");
    EXPECT_EQ(requests[0].Header("content-type"), "text/plain");
}

TEST(LoopbackServer, StopReleasesAConnectionThatIsNeverAnswered)
{
    Tests::LoopbackServer server;
    server.Script({ .neverAnswer = true });
    server.Start();
    std::thread caller([&] {
        httplib::Client client("127.0.0.1", server.Port());
        client.Get("/hang");
    });
    // Without this wait the stop could come before the request, and no connection would be held.
    ASSERT_TRUE(server.WaitForRequests(1));
    server.Stop();
    // The join returns only once the client's call has ended, so getting past it is the actual
    // check.
    caller.join();
    SUCCEED();
}
