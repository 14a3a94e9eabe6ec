/*
 * Feeds region and endpoint settings through the conversion to an AWS client configuration and
 * compares the outcome row by row. It also requires credentials and the send function to stay
 * unset, so whoever uses the result must get them elsewhere.
 */
#include "Platform/Aws/AwsClientConfigFrom.h"
#include "Platform/Configuration/Configuration.h"

#include <gtest/gtest.h>

#include <optional>

using Platform::Aws::AwsClientConfig;
using Platform::Aws::AwsClientConfigFrom;

TEST(AwsClientConfigFrom, RegionAndEndpointComeFromTheConfigurationWithTheDefaultRegionForAnEmptyOne)
{
    struct Case {
        // nullopt leaves the key out of the configuration, while an empty string sets it to
        // nothing. Both must give the default region and an empty endpoint.
        std::optional<std::string> region, endpoint;
        std::string wantedRegion, wantedEndpoint;
    };
    const Case cases[] = {
        { "eu-west-3", "http://127.0.0.1:9", "eu-west-3", "http://127.0.0.1:9" },
        { "", "", AwsClientConfig::kDefaultRegion, "" },
        { std::nullopt, std::nullopt, AwsClientConfig::kDefaultRegion, "" },
        { "us-east-1", std::nullopt, "us-east-1", "" },
    };
    for (const Case& c : cases) {
        Platform::Configuration configuration;
        if (c.region)
            configuration.Set("awsRegion", *c.region);
        if (c.endpoint)
            configuration.Set("awsEndpointUrl", *c.endpoint);
        const AwsClientConfig config = AwsClientConfigFrom(configuration);
        EXPECT_EQ(config.region, c.wantedRegion) << c.region.value_or("(none)");
        EXPECT_EQ(config.endpointUrl, c.wantedEndpoint) << c.endpoint.value_or("(none)");
        EXPECT_FALSE(config.credentials); // the environment's or the owner-only file's, never built in
        EXPECT_FALSE(config.send);
    }
}
