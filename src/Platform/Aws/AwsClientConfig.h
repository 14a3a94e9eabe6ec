#pragma once
// What every Amazon client is built from. The region and the endpoint override come from the configuration
// ("awsRegion", "awsEndpointUrl"); the override sends every service to one base address (tests use a loopback
// server) while requests are still signed for the region and the service. Requests go out through `send`, a
// blocking send of the platform HTTP layer; to share the app's client:
//
//   config.send = [&http](const HttpRequest& request) { return http.SendBlocking(request); };

#include "Platform/Aws/AwsCredentials.h"
#include "Platform/Http/HttpRequest.h"
#include "Platform/Http/HttpResponse.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace Platform::Aws {

struct AwsClientConfig {
    using CredentialsSource = std::function<std::optional<AwsCredentials>()>;
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    // Runs on the thread of each Amazon call, on several at once when calls overlap.
    using Send = std::function<HttpResponse(const HttpRequest&)>;

    static constexpr const char* kDefaultRegion = "eu-central-1";

    std::string region = kDefaultRegion;
    std::string endpointUrl; // empty: the service's public https endpoint for the region
    std::chrono::milliseconds connectTimeout { 10000 };
    std::chrono::milliseconds totalTimeout { 30000 };
    CredentialsSource credentials; // empty: AwsCredentialsLoader::Resolve, asked afresh for every call
    Clock clock;                   // empty: the system clock (the signature carries its time)
    Send send;                     // empty: CurlHttp's blocking send
};

}
