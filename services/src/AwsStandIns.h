#pragma once
// The Amazon stand-ins behind one address, as the app's endpoint override expects: Polly's REST paths, and the
// JSON 1.1 services (Translate, Comprehend, Textract) on POST / told apart by X-Amz-Target. Every request's Signature V4 is checked first
// (SignatureV4Check); a refusal is answered 403 in the service's own error shape.
//
//   AwsStandIns aws(keys, "apertium", std::chrono::seconds(20));
//   HttpAnswer answer = aws.Json11(request);      // POST /
//   HttpAnswer answer = aws.Polly(request, AwsStandIns::PollyOperation::SynthesizeSpeech);

#include "ApertiumTranslator.h"
#include "Deadline.h"
#include "HttpAnswer.h"
#include "PollyService.h"
#include "SignatureV4Check.h"
#include "SignedRequest.h"
#include "TextractService.h"
#include "TranslateService.h"

#include <chrono>
#include <optional>
#include <string>

namespace QuilboServices {

class AwsStandIns {
public:
    enum class PollyOperation { DescribeVoices, SynthesizeSpeech };

    // Textract reads its pages through `pageReader`, each under a deadline of `recognitionLimit` on `clock`.
    AwsStandIns(std::optional<AwsKeyPair> keys, std::string apertiumProgram,
        std::chrono::milliseconds translationLimit, PageReader& pageReader, ServiceClock clock,
        std::chrono::milliseconds recognitionLimit);

    HttpAnswer Json11(const SignedRequest& request);
    HttpAnswer Polly(const SignedRequest& request, PollyOperation operation);

private:
    SignatureV4Check check;
    ApertiumTranslator apertium;
    TranslateService translate { apertium };
    PollyService polly;
    TextractService textract;
    ServiceClock clock;
    std::chrono::milliseconds recognitionLimit;
};

}
