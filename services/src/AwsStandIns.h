#pragma once
// The Amazon stand-ins behind one address, as the app's endpoint override expects: Polly's REST paths, and the
// JSON 1.1 services on POST / told apart by X-Amz-Target. Every request's Signature V4 is checked first
// (SignatureV4Check); a refusal is answered 403 in the service's own error shape.
//
//   AwsStandIns aws(keys, "apertium", std::chrono::seconds(20));
//   HttpAnswer answer = aws.Json11(request);      // POST /
//   HttpAnswer answer = aws.Polly(request, AwsStandIns::PollyOperation::SynthesizeSpeech);

#include "ApertiumTranslator.h"
#include "HttpAnswer.h"
#include "PollyService.h"
#include "SignatureV4Check.h"
#include "SignedRequest.h"
#include "TranslateService.h"

#include <chrono>
#include <optional>
#include <string>

namespace QuilboServices {

class AwsStandIns {
public:
    enum class PollyOperation { DescribeVoices, SynthesizeSpeech };

    AwsStandIns(std::optional<AwsKeyPair> keys, std::string apertiumProgram,
        std::chrono::milliseconds translationLimit);

    HttpAnswer Json11(const SignedRequest& request);
    HttpAnswer Polly(const SignedRequest& request, PollyOperation operation);

private:
    SignatureV4Check check;
    ApertiumTranslator apertium;
    TranslateService translate { apertium };
    PollyService polly;
};

}
