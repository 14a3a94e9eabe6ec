/*
 * Copies the two settings into an otherwise default client config, replacing an empty region so
 * that no caller gets an empty one.
 */
#include "Platform/Aws/AwsClientConfigFrom.h"

#include "Platform/Configuration/Configuration.h"

namespace Platform::Aws {

AwsClientConfig AwsClientConfigFrom(const Configuration& configuration)
{
    AwsClientConfig config;
    config.region = configuration.GetString("awsRegion");
    if (config.region.empty())
        config.region = AwsClientConfig::kDefaultRegion;
    config.endpointUrl = configuration.GetString("awsEndpointUrl");
    return config;
}

}
