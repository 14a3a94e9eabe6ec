#pragma once
// The Amazon client config the configuration asks for: region "awsRegion" (empty or missing: the default region)
// and endpoint override "awsEndpointUrl" (empty: the public endpoints). Every Amazon client of the app starts from
// this one; time-outs, credentials, clock and send keep their defaults.
//
//   auto config = Platform::Aws::AwsClientConfigFrom(Platform::PlatformServices::Config());

#include "Platform/Aws/AwsClientConfig.h"

namespace Platform {
class Configuration;
}

namespace Platform::Aws {

AwsClientConfig AwsClientConfigFrom(const Configuration& configuration);

}
