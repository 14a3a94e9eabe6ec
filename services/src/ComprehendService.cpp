/*
 * Answers a language detection request in three steps: the body is read and checked, the text is
 * handed to the identifier, and the word counts it returns become fractions of their sum. Refusals
 * at each check are built in the JSON 1.1 error shape and returned at once.
 */
#include "ComprehendService.h"

#include "AmazonLanguageCode.h"
#include "AwsErrorAnswer.h"
#include "AwsRequestBody.h"
#include "LanguageIdentifier.h"

#include <algorithm>

namespace QuilboServices {

HttpAnswer ComprehendService::DetectDominantLanguage(const std::string& bodyText)
{
    using Json = nlohmann::ordered_json;
    constexpr AwsProtocol kJson = AwsProtocol::Json11;
    HttpAnswer refusal;
    auto body = AwsRequestBody::Read(bodyText, kJson, refusal);
    if (!body)
        return refusal;
    auto text = AwsRequestBody::Text(*body, "Text");
    if (!text || text->empty())
        return AwsRequestBody::Invalid(kJson, "Text is required and may not be empty");
    // size() counts UTF-8 bytes, not characters, so accented text reaches the limit with fewer
    // letters.
    if (text->size() > kMaxTextBytes)
        return AwsErrorAnswer::Make(kJson, 400, "TextSizeLimitExceededException",
            "Input text size exceeds limit. Max length of request text allowed is 100000 bytes while in this request "
            "the text size is " + std::to_string(text->size()) + " bytes");

    LanguageCounts counts = LanguageIdentifier::Identify(*text);
    int total = 0;
    for (const auto& [code, count] : counts)
        total += count;
    // Languages with equal counts keep the identifier's order, so the same text gives the same
    // answer.
    std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // Counts of 3 and 1 give scores 0.75 and 0.25. With no language found the loop does not run,
    // so nothing is divided by a zero total and the list is empty.
    Json languages = Json::array();
    for (const auto& [code, count] : counts)
        languages.push_back({ { "LanguageCode", AmazonLanguageCode::Normalise(code) },
            { "Score", static_cast<double>(count) / total } });
    HttpAnswer answer = HttpAnswer::Json(Json { { "Languages", languages } }.dump());
    answer.contentType = "application/x-amz-json-1.1";
    return answer;
}

}
