#pragma once
// The HTTP server with the limits a service open to slow or hostile clients needs: a fixed pool of workers larger
// than the work it does at once, requests that must arrive within a read limit, and bodies announced over the
// size limit refused before they are sent.
//
// A client holds a worker only while its request arrives (at most the read limit), while it is handled, or
// while a kept-alive connection waits idle for its next request (at most the keep-alive time).
//
//   GuardedHttpServer server({ .workers = 64, .readLimit = 10s, .maxBodyBytes = 25 << 20 });
//   server.Put(...);  // routes as on httplib::Server

#include <httplib.h>

#include <chrono>
#include <cstddef>

namespace QuilboServices {

struct ConnectionLimits {
    std::size_t workers = 64;
    std::chrono::milliseconds readLimit { 10'000 };     // the headers and the body of one request
    std::chrono::milliseconds keepAliveIdle { 5'000 };  // between the requests of one connection
    std::size_t requestsPerConnection = 5;
    std::size_t maxBodyBytes = 25u * 1024u * 1024u;
};

class GuardedHttpServer : public httplib::Server {
public:
    explicit GuardedHttpServer(ConnectionLimits limits);

    // Binds to `port` (0: any free one) and listens with a backlog for bursts of connections; the port, or -1.
    int Bind(const std::string& host, int port);

    // Sets what a body over the limit is answered with; it must say "Connection: close".
    void SetTooLargeAnswer(std::function<void(httplib::Response&)> answer);

private:
    bool process_and_close_socket(socket_t sock) override;
    bool AnnouncesTooLarge(const httplib::Request& request) const;

    ConnectionLimits limits;
    std::function<void(httplib::Response&)> tooLarge;
};

}
