#include "AwsStandIns.h"

#include "AwsErrorAnswer.h"
#include "ComprehendService.h"

#include <algorithm>
#include <cctype>

namespace QuilboServices {

namespace {

// Compared whole and case-sensitively with the header's value, so each must match what clients
// send to the letter.
constexpr const char* kTranslateTarget = "AWSShineFrontendService_20170701.TranslateText";
constexpr const char* kComprehendTarget = "Comprehend_20171127.DetectDominantLanguage";
constexpr const char* kTextractTarget = "Textract.DetectDocumentText";

// Header names match in any case, but lowerName must already be lower case because just the
// request's side is lowered. The first match is returned, and an absent header reads the same as
// an empty one.
std::string HeaderOf(const SignedRequest& request, const std::string& lowerName)
{
    for (const auto& [name, value] : request.headers) {
        if (name.size() == lowerName.size()
            && std::equal(name.begin(), name.end(), lowerName.begin(),
                [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
            return value;
    }
    return {};
}

}

AwsStandIns::AwsStandIns(std::optional<AwsKeyPair> keys, std::string apertiumProgram,
    std::chrono::milliseconds translationLimit, PageReader& pageReader, ServiceClock serviceClock,
    std::chrono::milliseconds pageLimit)
    : check(std::move(keys))
    , apertium(std::move(apertiumProgram), translationLimit)
    , textract(pageReader)
    , clock(std::move(serviceClock))
    , recognitionLimit(pageLimit)
{
}

HttpAnswer AwsStandIns::Json11(const SignedRequest& request)
{
    constexpr AwsProtocol kJson = AwsProtocol::Json11;
    std::string target = HeaderOf(request, "x-amz-target");
    // The name found here is also what the signature is verified against, so the target has to be
    // resolved first. An unknown target is therefore answered with 400 before any signature check.
    const char* service = target == kTranslateTarget ? "translate"
        : target == kComprehendTarget                  ? "comprehend"
        : target == kTextractTarget                    ? "textract"
                                                       : nullptr;
    if (!service)
        return AwsErrorAnswer::Make(kJson, 400, "UnknownOperationException",
            target.empty() ? "X-Amz-Target is missing" : "Unknown operation " + target);
    SignatureVerdict verdict = check.Verify(request, service, std::chrono::system_clock::now());
    if (!verdict.valid)
        return AwsErrorAnswer::Make(kJson, 403, verdict.errorType, verdict.message);
    if (target == kTextractTarget) {
        // Made after the signature check, so the time limit is spent on reading the page.
        Deadline deadline(clock, recognitionLimit);
        return textract.DetectDocumentText(request.body, deadline);
    }
    // The target is one of the three known ones and not Textract by now, so whatever isn't
    // translation is language detection. A new target needs its own branch before this line.
    return target == kTranslateTarget ? translate.TranslateText(request.body)
                                      : ComprehendService::DetectDominantLanguage(request.body);
}

HttpAnswer AwsStandIns::Polly(const SignedRequest& request, PollyOperation operation)
{
    SignatureVerdict verdict = check.Verify(request, "polly", std::chrono::system_clock::now());
    if (!verdict.valid)
        return AwsErrorAnswer::Make(AwsProtocol::Rest, 403, verdict.errorType, verdict.message);
    // Listing voices takes its input from the query, speech from the body.
    return operation == PollyOperation::DescribeVoices ? polly.DescribeVoices(request.query)
                                                       : polly.SynthesizeSpeech(request.body);
}

}
