/*
 * Checks the probing reachability against local servers and a clock moved by hand, the reading of
 * endpoints from URLs, and the simple flag version. IsReachable answers at once and starts a probe
 * when there is no fresh answer, so the tests call it to start one, wait with WaitForProbe, and
 * ask again for the outcome. The clock stands still unless a test adds to FakeClock::now, so the
 * age of the cached answer is exact.
 */
#include "Platform/Reachability/FlagReachability.h"
#include "Platform/Reachability/ProbeReachability.h"
#include "Support/LoopbackServer.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace std::chrono_literals;

namespace {

struct FakeClock {
    std::chrono::steady_clock::time_point now {};
    ProbeReachability::Clock Function()
    {
        // The function holds a pointer to this clock, so the clock has to outlive the
        // ProbeReachability that uses it and must not be moved.
        return [this] { return now; };
    }
};

TEST(ProbeReachability, AnswersFromTheCacheAndProbesAgainWhenItIsStale)
{
    Tests::LoopbackServer server;
    server.Start();
    FakeClock clock;
    ProbeReachability reachability({ { "127.0.0.1", server.Port() } }, clock.Function(), 5000ms, 2000ms);

    reachability.IsReachable(); // starts the first probe; the answer meanwhile is the route check
    ASSERT_TRUE(reachability.WaitForProbe(10s));
    EXPECT_TRUE(reachability.IsReachable());
    EXPECT_EQ(reachability.ProbesStarted(), 1);

    server.Stop();
    clock.now += 4900ms;
    EXPECT_TRUE(reachability.IsReachable()); // still the cached answer, no new probe
    EXPECT_EQ(reachability.ProbesStarted(), 1);

    // 4900 + 200 makes 5100 ms since the first probe, past the 5000 ms an answer is kept, so the
    // next call starts the second probe.
    clock.now += 200ms;
    reachability.IsReachable();
    ASSERT_TRUE(reachability.WaitForProbe(10s));
    EXPECT_EQ(reachability.ProbesStarted(), 2);
    EXPECT_FALSE(reachability.IsReachable());
}

TEST(ProbeReachability, AnyOneReachableHostIsEnough)
{
    Tests::LoopbackServer up;
    up.Start();
    Tests::LoopbackServer down;
    down.Start();
    // The port is noted while the server runs and is closed by Stop, which leaves a port that
    // nobody listens on.
    int closedPort = down.Port();
    down.Stop();
    FakeClock clock;
    // The closed port comes first, so a failed connection must not settle the answer for the hosts
    // after it.
    ProbeReachability reachability({ { "127.0.0.1", closedPort }, { "127.0.0.1", up.Port() } }, clock.Function());
    reachability.IsReachable();
    ASSERT_TRUE(reachability.WaitForProbe(10s));
    EXPECT_TRUE(reachability.IsReachable());
}

TEST(ProbeReachability, TakesHostAndPortFromTheServiceUrls)
{
    // Nine URLs give four endpoints in the order of their first appearance. https without a port
    // means 443, the brackets of the IPv6 address and the user name are dropped, and the last four
    // entries are skipped.
    auto endpoints = ProbeReachability::EndpointsFromUrls({
        "https://settings.example/mobile-app",
        "http://127.0.0.1:8080/mobile-app",
        "https://settings.example/other", // same host again
        "http://[::1]:9000/x",
        "https://user@host.example:8443?q",
        "",
        "not a url",
        "ftp://files.example/",
        "http://bad:port/",
    });
    ASSERT_EQ(endpoints.size(), 4u);
    EXPECT_EQ(endpoints[0].host, "settings.example");
    EXPECT_EQ(endpoints[0].port, 443);
    EXPECT_EQ(endpoints[1].host, "127.0.0.1");
    EXPECT_EQ(endpoints[1].port, 8080);
    EXPECT_EQ(endpoints[2].host, "::1");
    EXPECT_EQ(endpoints[2].port, 9000);
    EXPECT_EQ(endpoints[3].host, "host.example");
    EXPECT_EQ(endpoints[3].port, 8443);
}

TEST(FlagReachability, IsWhatTheTestSays)
{
    FlagReachability reachability;
    EXPECT_TRUE(reachability.IsReachable());
    reachability.SetReachable(false);
    EXPECT_FALSE(reachability.IsReachable());
}

}
