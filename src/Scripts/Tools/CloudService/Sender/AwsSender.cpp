/*
 * Sends blocking requests through a client built for each call, and turns failed answers into
 * exceptions through Fail, except an unreadable language answer, which gives an empty code.
 * Translation cleans the text, splits it, sends the pieces one after another and joins the
 * results. The calls also leave results in plain members, which is why one sender must not serve
 * two calls at once.
 */
#include "Scripts/Tools/CloudService/Sender/AwsSender.h"

#include "Platform/Aws/AwsClientConfigFrom.h"
#include "Platform/Aws/ComprehendClient.h"
#include "Platform/Aws/TextractClient.h"
#include "Platform/Aws/TranslateClient.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/CloudService/Sender/TextPieces.h"

#include <stdexcept>
#include <string_view>

namespace Corvane::Scripts::Tools::CloudService::Sender {

namespace {

using Platform::Aws::AwsClientConfig;
using Platform::Aws::AwsError;
using Platform::Aws::AwsErrorKind;

// Folds ASCII letters only, whatever the locale: "IW" matches "iw", while other bytes must be
// identical.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The app names Hebrew "iw"; Amazon's services name it "he". Only this boundary knows.
std::string ToServiceCode(const std::string& code) { return EqualsIgnoringCase(code, "iw") ? "he" : code; }
// The way back: "he" or "HE" becomes "iw", and any other code, an empty one included, passes
// unchanged.
std::string FromServiceCode(const std::string& code) { return EqualsIgnoringCase(code, "he") ? "iw" : code; }

// Being noreturn, it lets callers read the answer's value right after their error check.
[[noreturn]] void Fail(const std::string& operation, const AwsError& error)
{
    throw std::runtime_error(operation + " failed: " + error.Describe());
}

}

// AWSRegion is copied from clientConfig, so clientConfig must stay declared before it in the
// class.
AwsSender::AwsSender()
    : clientConfig(clientConfigSource ? clientConfigSource() : ConfiguredClientConfig())
    , AWSRegion(clientConfig.region)
{
}

AwsClientConfig AwsSender::ConfiguredClientConfig() { return Platform::Aws::AwsClientConfigFrom(Platform::PlatformServices::Config()); }

AwsClientConfig AwsSender::CallConfig() const
{
    // AWSRegion can be changed after construction and overrides the region in clientConfig; the
    // other settings are kept.
    AwsClientConfig config = clientConfig;
    config.region = AWSRegion;
    return config;
}

Platform::Aws::TextractDocument AwsSender::SendToTextract(const std::string& contentToSend)
{
    Platform::Aws::TextractClient client(CallConfig());
    auto answer = client.DetectDocumentText(contentToSend);
    if (!answer)
        Fail("Amazon Textract DetectDocumentText", answer.Error());
    // Copied before the return below moves the value out.
    content = answer.Value().answer;
    return std::move(answer.Value());
}

std::string AwsSender::SendToComprehend(const std::string& text)
{
    Platform::Aws::ComprehendClient client(CallConfig());
    auto answer = client.DetectDominantLanguage(text);
    if (!answer) {
        // An answer without a readable language list names no language, as an empty list does.
        if (answer.Error().kind == AwsErrorKind::BadAnswer)
            return {};
        Fail("Amazon Comprehend DetectDominantLanguage", answer.Error());
    }
    if (answer.Value().empty())
        return {};
    return FromServiceCode(answer.Value().front().languageCode);
}

std::string AwsSender::SendToTranslate(const std::string& sourceLangCode, const std::string& targetLangCode, const std::string& textToTranslate)
{
    constexpr const char* kOperation = "Amazon Translate TranslateText";
    // Pieces are measured in the bytes that leave: invalid UTF-8 would grow into U+FFFD on the way.
    const std::string text = TextPieces::Normalised(textToTranslate);
    if (text.find_first_not_of(TextPieces::kWhiteSpace) == std::string::npos)
        throw std::runtime_error(std::string(kOperation) + ": there is no text to translate");

    const std::string source = ToServiceCode(sourceLangCode);
    const std::string target = ToServiceCode(targetLangCode);
    Platform::Aws::TranslateClient client(CallConfig());
    // The pieces are views into text, which must therefore live until the loop ends. A text of
    // 10,000 bytes stays one piece; 10,001 bytes give at least two.
    const auto pieces = TextPieces::Split(text, kTranslateTextBytes);
    std::string translated;
    std::string detected;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // The blanks around a piece stay as they were: the service would drop them.
        const std::string_view piece = pieces[i];
        const size_t begin = piece.find_first_not_of(TextPieces::kWhiteSpace);
        // A piece of white space alone is copied across without a request. The check above ensures
        // that at least one piece has something to send.
        if (begin == std::string_view::npos) {
            translated += piece;
            continue;
        }
        // One past the last byte that is not white space. For " Le chat\n", begin is 1 and end is
        // 8: "Le chat" is sent, and the space and line break are put back around its translation.
        const size_t end = piece.find_last_not_of(TextPieces::kWhiteSpace) + 1;
        auto answer = client.TranslateText(std::string(piece.substr(begin, end - begin)), source, target);
        if (!answer) {
            // A failure in one piece drops the translations of the earlier ones, and
            // lastLanguageDetected keeps its former value.
            Fail(pieces.size() == 1 ? kOperation
                                    : std::string(kOperation) + " (piece " + std::to_string(i + 1) + " of " + std::to_string(pieces.size()) + ")",
                answer.Error());
        }
        // The first code that is not empty wins, so later pieces cannot change the reported
        // language.
        if (detected.empty())
            detected = answer.Value().sourceLanguageCode;
        translated.append(piece.substr(0, begin));
        translated += answer.Value().translatedText;
        translated.append(piece.substr(end));
    }
    lastLanguageDetected = FromServiceCode(detected);
    return translated;
}

}
