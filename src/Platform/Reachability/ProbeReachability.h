#pragma once
// Reachability from a probe of the configured service hosts: a TCP connect to each (short time-out) on a worker
// thread; reachable when any one accepts. IsReachable() never blocks: it gives the last probe's answer and starts
// a new probe when that answer is older than the cache time. Before the first probe ends, and when no host is
// configured, the answer is whether the machine has a default route.
//
// The probe thread owns a share of the state, so destroying this object never waits for a slow name lookup.

#include "Platform/Reachability/IReachability.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class ProbeReachability final : public IReachability {
public:
    struct Endpoint {
        std::string host;
        int port = 443;
    };
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr std::chrono::milliseconds kDefaultCacheTime { 5000 };
    static constexpr std::chrono::milliseconds kDefaultProbeTimeout { 2000 };

    explicit ProbeReachability(std::vector<Endpoint> endpoints, Clock clock = nullptr,
        std::chrono::milliseconds cacheTime = kDefaultCacheTime, std::chrono::milliseconds probeTimeout = kDefaultProbeTimeout);
    ~ProbeReachability() override;

    // Host and port of each absolute http(s) URL; empty or unreadable URLs and repeats are left out.
    static std::vector<Endpoint> EndpointsFromUrls(const std::vector<std::string>& urls);
    static bool HasDefaultRoute();

    bool IsReachable() override;

    // For tests: waits (bounded, real time) until no probe is running; the number of probes started so far.
    bool WaitForProbe(std::chrono::milliseconds limit) const;
    int ProbesStarted() const;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    std::vector<Endpoint> m_endpoints;
    Clock m_clock;
    std::chrono::milliseconds m_cacheTime;
    std::chrono::milliseconds m_probeTimeout;
};

}
