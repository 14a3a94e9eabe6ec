/*
 * Answers whether any configured host accepts a TCP connection, without making the caller wait.
 * URLs are first reduced to endpoints; IsReachable then returns the stored answer and, when that
 * is stale, hands copies of the endpoints to a detached thread that probes them in order and
 * stores the new result. Both sides meet only in the Shared block, under its mutex. The routing
 * tables supply the answer until a probe has ended, or for good when there are no endpoints.
 */
#include "Platform/Reachability/ProbeReachability.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <condition_variable>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <netdb.h>
#include <optional>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace Platform {

namespace {

// Resolves the host and tries its addresses in turn until one accepts. The timeout bounds each
// connect, not the name lookup or the whole call: three silent addresses at 2000 ms can take 6
// seconds plus the lookup.
bool ConnectWithin(const ProbeReachability::Endpoint& endpoint, std::chrono::milliseconds timeout)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(endpoint.host.c_str(), std::to_string(endpoint.port).c_str(), &hints, &found) != 0)
        return false;
    bool connected = false;
    for (addrinfo* address = found; address && !connected; address = address->ai_next) {
        int fd = ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address->ai_protocol);
        if (fd < 0)
            continue;
        if (::connect(fd, address->ai_addr, address->ai_addrlen) == 0) {
            connected = true;
        } else if (errno == EINPROGRESS) {
            // A non-blocking connect becomes writable when it fails as well as when it succeeds,
            // so SO_ERROR must be read to tell the two apart.
            pollfd waiting { fd, POLLOUT, 0 };
            int error = 0;
            socklen_t length = sizeof error;
            connected = ::poll(&waiting, 1, static_cast<int>(timeout.count())) == 1
                && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
        ::close(fd);
    }
    freeaddrinfo(found);
    return connected;
}

}

// Held by the object and by a running probe thread, so it lives until the last of them lets go.
// The mutex guards every other field once the constructor is done.
struct ProbeReachability::Shared {
    std::mutex mutex;
    std::condition_variable ended;
    bool probing = false;
    bool answer = false;
    // False until the first probe ends; until then lastStart's default value plays no part in the
    // staleness test.
    bool probed = false;
    int probesStarted = 0;
    std::chrono::steady_clock::time_point lastStart {};
};

ProbeReachability::ProbeReachability(std::vector<Endpoint> endpoints, Clock clock, std::chrono::milliseconds cacheTime,
    std::chrono::milliseconds probeTimeout)
    : m_shared(std::make_shared<Shared>())
    , m_endpoints(std::move(endpoints))
    , m_clock(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); }))
    , m_cacheTime(cacheTime)
    , m_probeTimeout(probeTimeout)
{
    // No thread exists yet, so no lock is needed.
    m_shared->answer = HasDefaultRoute();
}

ProbeReachability::~ProbeReachability() = default;

std::vector<ProbeReachability::Endpoint> ProbeReachability::EndpointsFromUrls(const std::vector<std::string>& urls)
{
    std::vector<Endpoint> endpoints;
    for (const auto& url : urls) {
        size_t schemeEnd = url.find("://");
        if (schemeEnd == std::string::npos)
            continue;
        std::string scheme = url.substr(0, schemeEnd);
        if (scheme != "http" && scheme != "https")
            continue;
        size_t hostStart = schemeEnd + 3;
        std::string authority = url.substr(hostStart, url.find_first_of("/?#", hostStart) - hostStart);
        authority = authority.substr(authority.find('@') == std::string::npos ? 0 : authority.find('@') + 1);
        Endpoint endpoint { {}, scheme == "https" ? 443 : 80 };
        std::string portText;
        // An IPv6 host contains colons itself, so the port is looked for only after the closing
        // bracket: "[::1]:8080" gives "::1" and 8080.
        if (!authority.empty() && authority.front() == '[') {
            size_t close = authority.find(']');
            if (close == std::string::npos)
                continue;
            endpoint.host = authority.substr(1, close - 1);
            if (close + 1 < authority.size() && authority[close + 1] == ':')
                portText = authority.substr(close + 2);
        } else {
            size_t colon = authority.find(':');
            endpoint.host = authority.substr(0, colon);
            if (colon != std::string::npos)
                portText = authority.substr(colon + 1);
        }
        if (!portText.empty()) {
            // At most five digits reach stoi, so it can neither throw nor overflow; 99999 still
            // passes here and is dropped by the range check below.
            if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(), [](char c) { return c >= '0' && c <= '9'; }))
                continue;
            endpoint.port = std::stoi(portText);
        }
        if (endpoint.host.empty() || endpoint.port <= 0 || endpoint.port > 65535)
            continue;
        bool seen = std::any_of(endpoints.begin(), endpoints.end(),
            [&](const Endpoint& other) { return other.host == endpoint.host && other.port == endpoint.port; });
        if (!seen)
            endpoints.push_back(endpoint);
    }
    return endpoints;
}

bool ProbeReachability::HasDefaultRoute()
{
    // Columns: Iface Destination Gateway Flags ...; a default route has destination 0 and the "up" flag.
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line);
    while (std::getline(routes, line)) {
        std::istringstream columns(line);
        std::string interface, destination, gateway, flags;
        columns >> interface >> destination >> gateway >> flags;
        // The flags column is hexadecimal text, and bit 0x1 marks the route as up.
        if (destination == "00000000" && interface != "lo" && (std::strtoul(flags.c_str(), nullptr, 16) & 0x1))
            return true;
    }
    std::ifstream routes6("/proc/net/ipv6_route");
    while (std::getline(routes6, line)) {
        std::istringstream columns(line);
        std::string destination, prefix, source, sourcePrefix, next, metric, references, use, flags, interface;
        columns >> destination >> prefix >> source >> sourcePrefix >> next >> metric >> references >> use >> flags >> interface;
        // The IPv6 table has no header line and writes the address as 32 hex digits; prefix length
        // 00 makes the route match every destination.
        if (destination == std::string(32, '0') && prefix == "00" && interface != "lo")
            return true;
    }
    return false;
}

bool ProbeReachability::IsReachable()
{
    if (m_endpoints.empty())
        return HasDefaultRoute();
    auto now = m_clock();
    std::lock_guard lock(m_shared->mutex);
    // Age counts from the start of the last probe, not its end. The probing flag keeps a slow
    // probe from being joined by a second one.
    bool stale = !m_shared->probed || now - m_shared->lastStart >= m_cacheTime;
    if (stale && !m_shared->probing) {
        m_shared->probing = true;
        m_shared->lastStart = now;
        ++m_shared->probesStarted;
        // Captures copies and the shared state but not `this`, since the object may be destroyed
        // while the probe runs.
        std::thread([shared = m_shared, endpoints = m_endpoints, timeout = m_probeTimeout] {
            bool reachable = std::any_of(endpoints.begin(), endpoints.end(),
                [&](const Endpoint& endpoint) { return ConnectWithin(endpoint, timeout); });
            // Taken only after the slow network work, so IsReachable is not held up by it. Answer
            // and flags change together under the lock.
            std::lock_guard lock(shared->mutex);
            shared->answer = reachable;
            shared->probed = true;
            shared->probing = false;
            shared->ended.notify_all();
        }).detach();
    }
    // Still the earlier answer when a probe was just started: that thread needs the mutex held
    // here before it can store its own.
    return m_shared->answer;
}

bool ProbeReachability::WaitForProbe(std::chrono::milliseconds limit) const
{
    // Returns true at once when no probe is running, and false when the limit passes first; the
    // wait releases the mutex so the probe can finish.
    std::unique_lock lock(m_shared->mutex);
    return m_shared->ended.wait_for(lock, limit, [&] { return !m_shared->probing; });
}

int ProbeReachability::ProbesStarted() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->probesStarted;
}

}
