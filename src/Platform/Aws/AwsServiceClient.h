#pragma once
// Signs and sends one request to one Amazon service and maps every way it can fail to an AwsError.
//
// Contract: Send blocks the calling thread (run it on a worker) until the answer, a failure or the total time-out;
// safe to call from several threads at once (each call has its own connection). Credentials are asked for on
// every call; without them the call fails at once and nothing is sent. Every failure is written to the log with
// the service and operation, never with a secret, a request body or an Authorization header. Requests go out
// through the config's blocking HTTP send (CurlHttp's by default): TLS peers are verified, redirects are not
// followed, an answer over 64 MiB is broken off.
//
//   AwsServiceClient translate(config, "translate", "Amazon Translate");
//   auto answer = translate.SendJson("TranslateText", "AWSShineFrontendService_20170701.TranslateText", body);

#include "Platform/Aws/AwsClientConfig.h"
#include "Platform/Aws/AwsResponse.h"
#include "Platform/Aws/AwsResult.h"
#include "Platform/Aws/SigV4Request.h"

#include <string>

namespace Platform::Aws {

class AwsServiceClient {
public:
    // signingName is the service's name in signatures and in its public host name ("translate", "polly").
    AwsServiceClient(AwsClientConfig config, std::string signingName, std::string displayName);

    // request.path is relative to the endpoint; Host, X-Amz-Date, the session token and Authorization are added.
    AwsResult<AwsResponse> Send(const std::string& operation, SigV4Request request) const;
    // A JSON 1.1 call: POST "/" with X-Amz-Target and application/x-amz-json-1.1.
    AwsResult<AwsResponse> SendJson(const std::string& operation, const std::string& target, std::string body) const;

    // Logs "<service> <operation> failed: ..." and returns the error, for answers the caller cannot read.
    AwsError Fail(const std::string& operation, AwsError error) const;

    const AwsClientConfig& Config() const { return m_config; }
    const std::string& DisplayName() const { return m_displayName; }

private:
    AwsClientConfig m_config;
    std::string m_signingName;
    std::string m_displayName;
};

}
