#pragma once
// What the Cloud Vision client is built from: the service's base address, the service-account key file that
// authorises it, the time-outs of each exchange (token and annotation alike), a clock and the blocking send.

#include "Platform/Http/HttpRequest.h"
#include "Platform/Http/HttpResponse.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace Platform::Google {

struct VisionClientConfig {
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    // Runs on the calling thread of each request.
    using Send = std::function<HttpResponse(const HttpRequest&)>;

    static constexpr const char* kDefaultEndpoint = "https://vision.googleapis.com";

    std::string endpointUrl;                // empty: kDefaultEndpoint
    std::filesystem::path credentialsFile;  // a service-account key, readable by its owner alone
    std::chrono::milliseconds connectTimeout { 10000 };
    std::chrono::milliseconds totalTimeout { 30000 };
    Clock clock; // empty: the system clock (the token's claims carry its time)
    Send send;   // empty: CurlHttp's blocking send
};

}
