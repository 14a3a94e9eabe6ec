#pragma once
// HTTP over libcurl: one multi handle moved on by Poll(), one easy handle per request.
//
// Every request, polled or blocking, is set up by the same code: TLS peer and host verification on, connect and
// total time-outs from the request, redirects followed only to https addresses (at most 10) unless the request
// refuses them, the request's body limit, http and https only.

#include "Platform/Http/IHttp.h"

#include <chrono>
#include <memory>

namespace Platform {

class CurlHttp final : public IHttp {
public:
    CurlHttp();
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    HttpHandle Send(HttpRequest request, Completion done) override;
    void Cancel(HttpHandle handle) override;
    void Poll() override;
    bool IsRunning(HttpHandle handle) const override;
    std::string ReceivedSoFar(HttpHandle handle) const override;
    HttpResponse SendBlocking(const HttpRequest& request) override;

    // Blocks until a running request has something to do, or `limit` passes; for loops with nothing else to do.
    void WaitForActivity(std::chrono::milliseconds limit);
    size_t RunningCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}
