#pragma once
// What every Amazon client is built from. The region and the endpoint override come from the configuration
// ("awsRegion", "awsEndpointUrl"); the override sends every service to one base address (tests use a loopback
// server) while requests are still signed for the region and the service.

#include "Platform/Aws/AwsCredentials.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace Platform::Aws {

struct AwsClientConfig {
    using CredentialsSource = std::function<std::optional<AwsCredentials>()>;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr const char* kDefaultRegion = "eu-central-1";

    std::string region = kDefaultRegion;
    std::string endpointUrl; // empty: the service's public https endpoint for the region
    std::chrono::milliseconds connectTimeout { 10000 };
    std::chrono::milliseconds totalTimeout { 30000 };
    CredentialsSource credentials; // empty: AwsCredentialsLoader::Resolve, asked afresh for every call
    Clock clock;                   // empty: the system clock (the signature carries its time)
};

}
