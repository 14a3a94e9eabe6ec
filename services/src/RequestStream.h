#pragma once
// One client connection as the HTTP library reads and writes it, with limits a slow client cannot stretch.
//
// Every read of a request (its headers and its body) must end by the request's read deadline, however the bytes
// trickle in; every response must be written within kWriteLimit of its first byte. A read past the deadline fails
// and marks the stream timed out. Once the server is stopping, waits give up within a fifth of a second.
//
// One stream serves the requests a kept-alive connection carries, so bytes read ahead belong to the next one.
// Used by one worker thread at a time.

#include <httplib.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>

namespace QuilboServices {

class RequestStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kWriteLimit { 30 };

    // `stopping` is asked while waiting; true ends every wait.
    RequestStream(int socket, std::function<bool()> stopping);

    // Waits for the first byte of a request until `until`; false when none came (idle, closed or stopping).
    bool WaitForRequest(Clock::time_point until);
    // Starts a request: its reads must end by `readDeadline`.
    void BeginRequest(Clock::time_point readDeadline);
    // The request's headers are read: a time-out from here on is answered, one before is only closed.
    void MarkHeadersRead();

    bool TimedOut() const { return timedOut; }
    std::size_t BytesConsumed() const { return consumed; }

    // Reads and drops what the client still sends, until it closes or `until`, so that closing does not reset
    // the connection before the client has read the answer.
    void Drain(Clock::time_point until);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* data, size_t size) override;
    ssize_t write(const char* data, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return fd; }

private:
    // Polls for `events` until `until`, in short slices so that a stop is seen.
    bool Wait(short events, Clock::time_point until) const;
    // One receive, waiting until the read deadline; -1 and timed out when it passes.
    ssize_t Receive(char* data, size_t size);

    int fd = -1;
    std::function<bool()> stopping;
    std::array<char, 4096> buffer {};
    std::size_t bufferBegin = 0;
    std::size_t bufferEnd = 0;
    Clock::time_point readDeadline {};
    Clock::time_point writeDeadline {};
    bool writing = false;
    bool headersRead = false;
    bool timedOut = false;
    std::size_t consumed = 0;
};

}
