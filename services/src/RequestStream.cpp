/*
 * Puts deadlines around a non-owned socket: nothing here closes it. Each read and write first goes
 * through Wait, which polls until the socket is ready, the time is up or the server stops. For
 * each request the caller waits for a first byte, calls BeginRequest to reset the deadline and
 * flags, and marks the headers once they are parsed; that mark decides whether a timed-out request
 * still gets an answer. The read buffer outlives the request, since it may already hold the start
 * of the next one.
 */
#include "RequestStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace QuilboServices {

namespace {

constexpr std::chrono::milliseconds kStopCheck { 200 };

// For an address family other than IPv4 and IPv6 the ip becomes empty and the port keeps the
// caller's value.
void Describe(const sockaddr_storage& address, std::string& ip, int& port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        auto& in = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
        port = ntohs(in.sin_port);
    } else if (address.ss_family == AF_INET6) {
        auto& in6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
        port = ntohs(in6.sin6_port);
    }
    ip = text;
}

}

RequestStream::RequestStream(int socket, std::function<bool()> stoppingCheck)
    : fd(socket)
    , stopping(std::move(stoppingCheck))
{
}

// True means poll reported something, which includes a hang-up or socket error; the recv or send
// that follows finds out which.
bool RequestStream::Wait(short events, Clock::time_point until) const
{
    for (;;) {
        if (stopping && stopping())
            return false;
        // Rounded up, so that a remainder of 0.4 ms polls for 1 ms instead of counting as expired
        // early.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd entry { fd, events, 0 };
        int ready = ::poll(&entry, 1, static_cast<int>(std::min(left, kStopCheck).count()));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

// Buffered bytes are checked first: a pipelined request may already be complete in the buffer, and
// poll would then see nothing on the socket.
bool RequestStream::WaitForRequest(Clock::time_point until)
{
    return bufferBegin < bufferEnd || Wait(POLLIN, until);
}

void RequestStream::BeginRequest(Clock::time_point deadline)
{
    readDeadline = deadline;
    writing = false;
    headersRead = false;
    timedOut = false;
}

void RequestStream::MarkHeadersRead()
{
    headersRead = true;
}

bool RequestStream::is_readable() const
{
    return bufferBegin < bufferEnd || Wait(POLLIN, readDeadline);
}

bool RequestStream::is_writable() const
{
    return Wait(POLLOUT, writing ? writeDeadline : Clock::now() + kWriteLimit);
}

ssize_t RequestStream::Receive(char* data, size_t size)
{
    if (!Wait(POLLIN, readDeadline)) {
        // Wait also fails on a stop or a poll error, so the clock decides whether this was a real
        // time-out.
        timedOut = Clock::now() >= readDeadline;
        return -1;
    }
    ssize_t got;
    do
        got = ::recv(fd, data, size, 0);
    while (got < 0 && errno == EINTR);
    return got;
}

ssize_t RequestStream::read(char* data, size_t size)
{
    if (bufferBegin == bufferEnd) {
        // The header parser reads a byte at a time, so small reads go through the buffer; bodies skip it.
        if (size >= buffer.size()) {
            ssize_t got = Receive(data, size);
            if (got > 0)
                consumed += static_cast<std::size_t>(got);
            return got;
        }
        ssize_t got = Receive(buffer.data(), buffer.size());
        if (got <= 0)
            return got;
        bufferBegin = 0;
        bufferEnd = static_cast<std::size_t>(got);
    }
    // Only bytes handed to the caller count as consumed, not those read ahead: after a 300-byte
    // receive and a 1-byte read, consumed has grown by 1 and 299 bytes stay buffered.
    std::size_t taken = std::min(size, bufferEnd - bufferBegin);
    std::memcpy(data, buffer.data() + bufferBegin, taken);
    bufferBegin += taken;
    consumed += taken;
    return static_cast<ssize_t>(taken);
}

ssize_t RequestStream::write(const char* data, size_t size)
{
    // A client too slow to finish its headers gets no answer: it may not even be speaking HTTP.
    if (timedOut && !headersRead)
        return -1;
    // The limit starts with the first write of a response and is shared by the later ones;
    // BeginRequest clears the flag for the next response.
    if (!writing) {
        writing = true;
        writeDeadline = Clock::now() + kWriteLimit;
    }
    std::size_t sent = 0;
    while (sent < size) {
        // A write cut short reports what did go out: 600 of 1000 bytes returns 600, and -1 is kept
        // for when nothing was sent.
        if (!Wait(POLLOUT, writeDeadline))
            return sent > 0 ? static_cast<ssize_t>(sent) : -1;
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE,
        // which would by default end the process.
        ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return sent > 0 ? static_cast<ssize_t>(sent) : -1;
        sent += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(sent);
}

// Shutting down only the sending side tells the client that the answer is complete while its
// remaining bytes can still be received and dropped.
void RequestStream::Drain(Clock::time_point until)
{
    ::shutdown(fd, SHUT_WR);
    bufferBegin = bufferEnd = 0;
    while (Wait(POLLIN, until)) {
        ssize_t got = ::recv(fd, buffer.data(), buffer.size(), 0);
        if (got == 0 || (got < 0 && errno != EINTR))
            return;
    }
}

void RequestStream::get_remote_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        Describe(address, ip, port);
}

void RequestStream::get_local_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        Describe(address, ip, port);
}

}
