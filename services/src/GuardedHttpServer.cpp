#include "GuardedHttpServer.h"

#include "RequestStream.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace QuilboServices {

namespace {

// How long a refused body may go on arriving after its answer, so that the client reads the answer rather than
// a reset connection.
constexpr std::chrono::seconds kLinger { 1 };
// The library listens with a backlog of 5: a sixth connection arriving before the accept loop catches up waits
// a second for its handshake to be retried.
constexpr int kBacklog = 128;

}

GuardedHttpServer::GuardedHttpServer(ConnectionLimits connectionLimits)
    : limits(connectionLimits)
{
    std::size_t workers = limits.workers;
    new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    set_payload_max_length(limits.maxBodyBytes);
    set_keep_alive_max_count(limits.requestsPerConnection);
    set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(limits.keepAliveIdle).count());

    // The library would read a body it refuses to its end first; an announced size is refused at once.
    set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (!AnnouncesTooLarge(request))
            return HandlerResponse::Unhandled;
        tooLarge(response);
        return HandlerResponse::Handled;
    });
    set_expect_100_continue_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (!AnnouncesTooLarge(request))
            return 100;
        tooLarge(response);
        return response.status;
    });
    tooLarge = [](httplib::Response& response) {
        response.status = 413;
        response.set_header("Connection", "close");
    };
}

void GuardedHttpServer::SetTooLargeAnswer(std::function<void(httplib::Response&)> answer)
{
    tooLarge = std::move(answer);
}

int GuardedHttpServer::Bind(const std::string& host, int port)
{
    int bound = port == 0 ? bind_to_any_port(host) : bind_to_port(host, port) ? port : -1;
    if (bound >= 0 && ::listen(svr_sock_, kBacklog) != 0)
        std::fprintf(stderr, "quilbo-services: could not widen the listen backlog: %s\n", std::strerror(errno));
    return bound;
}

bool GuardedHttpServer::AnnouncesTooLarge(const httplib::Request& request) const
{
    if (!request.has_header("Content-Length"))
        return false;
    std::string announced = request.get_header_value("Content-Length");
    char* end = nullptr;
    unsigned long long length = std::strtoull(announced.c_str(), &end, 10);
    return end != announced.c_str() && length > limits.maxBodyBytes;
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock)
{
    using Clock = RequestStream::Clock;
    RequestStream stream(sock, [this] { return svr_sock_ == INVALID_SOCKET; });
    // The first request's time counts from the connection, so that a client sending nothing is dropped too.
    const Clock::time_point connected = Clock::now();
    bool served = false;
    bool bodyLeft = false;
    for (std::size_t count = 0; count < limits.requestsPerConnection; ++count) {
        bool first = count == 0;
        if (!stream.WaitForRequest(first ? connected + limits.readLimit : Clock::now() + limits.keepAliveIdle))
            break;
        stream.BeginRequest((first ? connected : Clock::now()) + limits.readLimit);
        bool lastRequest = count + 1 == limits.requestsPerConnection;
        bool clientCloses = false;
        bool headersRead = false;
        std::size_t bodyStart = 0;
        unsigned long long announced = 0;
        bool chunked = false;
        served = process_request(stream, lastRequest, clientCloses, [&](httplib::Request& request) {
            stream.MarkHeadersRead();
            headersRead = true;
            bodyStart = stream.BytesConsumed();
            announced = std::strtoull(request.get_header_value("Content-Length").c_str(), nullptr, 10);
            chunked = request.has_header("Transfer-Encoding");
        });
        // A body not read to its end (refused, or timed out) leaves the connection at an unknown place.
        bodyLeft = headersRead && (chunked || stream.BytesConsumed() - bodyStart < announced);
        if (!served || !headersRead || clientCloses || lastRequest || bodyLeft || stream.TimedOut())
            break;
    }
    if (bodyLeft && !stream.TimedOut())
        stream.Drain(Clock::now() + kLinger);
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

}
