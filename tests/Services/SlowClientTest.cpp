// Clients that are slow to send, or announce more than they may, against the service's connection limits. Raw
// sockets on loopback, so that a request can stop half-way through its headers or before its body.

#include "ServiceFixture.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace Tests {
namespace {

// A loopback connection with blocking reads that give up after `readTimeout`.
class RawClient {
public:
    RawClient(int port, std::chrono::seconds readTimeout = std::chrono::seconds(10))
        : fd(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        timeval timeout { static_cast<time_t>(readTimeout.count()), 0 };
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(fd); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Send(const std::string& bytes) { return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0; }

    // Everything until the server closes, or what came before the read timeout.
    std::string ReadToEnd()
    {
        std::string received;
        char chunk[4096];
        for (ssize_t n; (n = ::recv(fd, chunk, sizeof chunk, 0)) > 0;)
            received.append(chunk, static_cast<std::size_t>(n));
        return received;
    }

    // True while the server keeps the connection open and has sent nothing.
    bool StillWaiting()
    {
        char byte;
        ssize_t n = ::recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }

    bool connected = false;

private:
    int fd = -1;
};

// Clients that send their headers one byte at a time, a byte every 100 ms for as long as the test runs.
class Drippers {
public:
    Drippers(int port, int count)
    {
        for (int i = 0; i < count; ++i) {
            clients.push_back(std::make_unique<RawClient>(port));
            clients.back()->Send("GET /mobile-app/config-storage/device-1/Quilbo HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        }
        thread = std::thread([this] {
            while (!stop) {
                for (auto& client : clients)
                    client->Send("X");
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
    }
    ~Drippers()
    {
        stop = true;
        thread.join();
    }

    std::vector<std::unique_ptr<RawClient>> clients;

private:
    std::atomic<bool> stop { false };
    std::thread thread;
};

std::string HeadersOnly(const std::string& path, std::size_t contentLength, const std::string& extra = "")
{
    return "PUT " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: "
        + std::to_string(contentLength) + "\r\n" + extra + "\r\n";
}

class SlowClientTest : public ServiceFixture {
protected:
    // A request of a client that sends at once, with a generous time-out of its own.
    int NormalRequestStatus()
    {
        httplib::Client normal("127.0.0.1", server->Port());
        normal.set_read_timeout(30, 0);
        auto result = normal.Get("/mobile-app/config-storage/device-1/Quilbo");
        return result ? result->status : -1;
    }
};

TEST_F(SlowClientTest, ManySlowClientsLeaveWorkersForANormalRequest)
{
    StartService();
    // More than the library's own pool of max(8, cores - 1) workers held.
    int slow = static_cast<int>(std::clamp(std::thread::hardware_concurrency() + 1, 15u, 60u));
    Drippers drippers(server->Port(), slow);
    RawClient silentBody(server->Port());
    silentBody.Send(HeadersOnly("/mobile-app/config-storage/", 1'000'000));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    EXPECT_EQ(NormalRequestStatus(), 200);
    // Answered beside them, not after the read limit dropped them.
    for (auto& client : drippers.clients)
        EXPECT_TRUE(client->StillWaiting());
    EXPECT_TRUE(silentBody.StillWaiting());
}

TEST_F(SlowClientTest, ASlowClientIsDroppedAtTheReadLimitHoweverItTrickles)
{
    options.connectionWorkers = 2;
    options.requestReadLimit = std::chrono::seconds(1);
    StartService();
    Drippers dripper(server->Port(), 1);
    RawClient silentBody(server->Port());
    silentBody.Send(HeadersOnly("/mobile-app/config-storage/", 1'000'000));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    // Both workers are taken until the limit frees them.
    EXPECT_EQ(NormalRequestStatus(), 200);
    EXPECT_EQ(dripper.clients[0]->ReadToEnd(), "") << "no answer to headers that never ended";
    std::string answer = silentBody.ReadToEnd();
    EXPECT_EQ(answer.rfind("HTTP/1.1 408", 0), 0u) << answer;
    EXPECT_NE(answer.find(R"({"error":)"), std::string::npos) << answer;
}

TEST_F(SlowClientTest, ABodyAnnouncedOverTheLimitIsRefusedBeforeItIsSent)
{
    StartService();
    struct Case {
        const char* what;
        std::string request;
    };
    const std::size_t over = options.maxBodyBytes + 1;
    const Case cases[] = {
        { "settings", HeadersOnly("/mobile-app/config-storage/", over) },
        { "extraction", HeadersOnly("/services/extract-content/from:file", over) },
        { "extraction awaiting 100-continue",
            HeadersOnly("/services/extract-content/from:file", 30 * 1024 * 1024, "Expect: 100-continue\r\n") },
    };
    for (const Case& c : cases) {
        RawClient client(server->Port());
        ASSERT_TRUE(client.connected);
        client.Send(c.request);
        std::string answer = client.ReadToEnd();
        EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << c.what << ": " << answer;
        EXPECT_NE(answer.find("Connection: close"), std::string::npos) << c.what;
        auto bodyStart = answer.find("\r\n\r\n");
        ASSERT_NE(bodyStart, std::string::npos) << c.what;
        auto error = nlohmann::json::parse(answer.substr(bodyStart + 4), nullptr, false);
        EXPECT_TRUE(error.is_object() && error["error"].is_string()) << c.what << ": " << answer;
    }
    EXPECT_EQ(NormalRequestStatus(), 200);
}

}
}
