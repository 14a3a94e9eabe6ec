/*
 * Sends a text to the service and turns the JSON answer into a list of language codes with scores.
 * Signing, sending and logging are left to the AwsServiceClient it holds.
 */
#include "Platform/Aws/ComprehendClient.h"

#include "Platform/Aws/AwsJsonFields.h"

namespace Platform::Aws {

using namespace AwsJsonFields;

ComprehendClient::ComprehendClient(AwsClientConfig config)
    : m_service(std::move(config), "comprehend", "Amazon Comprehend")
{
}

AwsResult<std::vector<DominantLanguage>> ComprehendClient::DetectDominantLanguage(const std::string& text) const
{
    Json body = Json::object();
    body["Text"] = text;
    auto answer = m_service.SendJson("DetectDominantLanguage", "Comprehend_20171127.DetectDominantLanguage", Dump(body));
    if (!answer)
        return answer.Error();

    auto parsed = ParseObject(answer.Value().body);
    const Json* languages = parsed ? Array(*parsed, "Languages") : nullptr;
    // Reached when the body is no JSON object or has no Languages array; an empty array passes.
    if (!languages)
        return m_service.Fail("DetectDominantLanguage",
            { AwsErrorKind::BadAnswer, "BadAnswer", "the answer carries no Languages list", answer.Value().status });
    std::vector<DominantLanguage> result;
    for (const auto& language : *languages) {
        // Entries without a code are skipped, and a missing score reads as 0.
        if (auto code = OptionalText(language, "LanguageCode"); code && !code->empty())
            result.push_back({ *code, Number(language, "Score") });
    }
    return result;
}

}
