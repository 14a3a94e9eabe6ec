/*
 * Validates a TranslateText request, settles both language codes, translates and wraps the result
 * as JSON 1.1. Each refusal returns at once, so the translator runs only on text within the size
 * limit and between two different languages. The normalised codes go into the answer, while only
 * their language part goes to the translator.
 */
#include "TranslateService.h"

#include "AmazonLanguageCode.h"
#include "AwsErrorAnswer.h"
#include "AwsRequestBody.h"
#include "LanguageIdentifier.h"

#include <cctype>

namespace QuilboServices {

namespace {

using Json = nlohmann::ordered_json;

constexpr AwsProtocol kJson = AwsProtocol::Json11;

// Tests the shape only, not whether the language exists: "auto" and "pt-PT" pass, while "zh-Hant"
// is too long at seven characters.
bool IsCode(const std::string& code)
{
    if (code.size() < 2 || code.size() > 5)
        return false;
    for (char c : code) {
        // The cast keeps bytes above 127 from reaching isalpha as negative values, which is
        // undefined.
        if (!std::isalpha(static_cast<unsigned char>(c)) && c != '-')
            return false;
    }
    return true;
}

}

TranslateService::TranslateService(ApertiumTranslator& apertium)
    : translator(apertium)
{
}

HttpAnswer TranslateService::TranslateText(const std::string& bodyText)
{
    HttpAnswer refusal;
    auto body = AwsRequestBody::Read(bodyText, kJson, refusal);
    if (!body)
        return refusal;
    auto text = AwsRequestBody::Text(*body, "Text");
    auto sourceGiven = AwsRequestBody::Text(*body, "SourceLanguageCode");
    auto targetGiven = AwsRequestBody::Text(*body, "TargetLanguageCode");
    if (!text || text->empty() || !sourceGiven || !targetGiven)
        return AwsRequestBody::Invalid(kJson, "Text, SourceLanguageCode and TargetLanguageCode are required");
    if (!IsCode(*sourceGiven) || !IsCode(*targetGiven))
        return AwsRequestBody::Invalid(kJson, "Language codes are 2 to 5 letters or hyphens");
    // size() counts bytes, so an accented letter in UTF-8 weighs more than one; exactly 10,000
    // still pass.
    if (text->size() > kMaxTextBytes)
        return AwsErrorAnswer::Make(kJson, 400, "TextSizeLimitExceededException",
            "Input text size exceeds limit. Max length of request text allowed is 10000 bytes while in this request "
            "the text size is " + std::to_string(text->size()) + " bytes");

    std::string source = AmazonLanguageCode::Normalise(*sourceGiven);
    std::string target = AmazonLanguageCode::Normalise(*targetGiven);
    if (target == "auto")
        return AwsRequestBody::Invalid(kJson, "TargetLanguageCode cannot be auto");
    if (source == "auto") {
        LanguageCounts counts = LanguageIdentifier::Identify(*text);
        if (counts.empty())
            return AwsErrorAnswer::Make(kJson, 400, "DetectedLanguageLowConfidenceException",
                "Amazon Translate cannot detect the language of the text");
        // The last entry is taken as the detected language, so this relies on the order in which
        // Identify returns them.
        source = AmazonLanguageCode::Normalise(counts.back().first);
    }

    std::string translated;
    std::string from = AmazonLanguageCode::Language(source);
    std::string to = AmazonLanguageCode::Language(target);
    // Compares languages, not full codes: "pt-PT" to "pt" gives the text back without calling the
    // translator.
    if (from == to) {
        translated = *text;
    } else {
        TranslationOutcome outcome = translator.Translate(*text, from, to);
        // Only None leaves the switch; the faults each return their own error, so translated is
        // set by the time the answer is built.
        switch (outcome.fault) {
        case TranslationFault::None:
            translated = std::move(outcome.text);
            break;
        case TranslationFault::UnsupportedPair:
            return AwsErrorAnswer::Make(kJson, 400, "UnsupportedLanguagePairException",
                "Unsupported language pair: " + source + " to " + target + ".",
                { { "SourceLanguageCode", source }, { "TargetLanguageCode", target } });
        case TranslationFault::TimedOut:
            return AwsErrorAnswer::Make(kJson, 503, "ServiceUnavailableException", "The translation took too long");
        case TranslationFault::Failed:
            return AwsErrorAnswer::Make(kJson, 500, "InternalServerException", "The translation failed");
        }
    }
    Json answer = { { "SourceLanguageCode", source }, { "TargetLanguageCode", target },
        { "TranslatedText", translated } };
    // With replace, bytes that are not valid UTF-8 become U+FFFD; the default handler would throw
    // and lose the answer.
    HttpAnswer ok = HttpAnswer::Json(answer.dump(-1, ' ', false, Json::error_handler_t::replace));
    ok.contentType = "application/x-amz-json-1.1";
    return ok;
}

}
