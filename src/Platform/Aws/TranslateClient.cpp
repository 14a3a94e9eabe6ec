/*
 * Sends one text to Amazon Translate and reads the translation from the JSON answer. A failed call
 * keeps its own error; an answer without the translation becomes a BadAnswer error.
 */
#include "Platform/Aws/TranslateClient.h"

#include "Platform/Aws/AwsJsonFields.h"

namespace Platform::Aws {

using namespace AwsJsonFields;

TranslateClient::TranslateClient(AwsClientConfig config)
    : m_service(std::move(config), "translate", "Amazon Translate")
{
}

AwsResult<TranslateTextResult> TranslateClient::TranslateText(const std::string& text,
    const std::string& sourceLanguageCode, const std::string& targetLanguageCode) const
{
    Json body = Json::object();
    body["Text"] = text;
    body["SourceLanguageCode"] = sourceLanguageCode;
    body["TargetLanguageCode"] = targetLanguageCode;
    // The second name is the target by which the service selects the operation; its prefix is part
    // of the protocol and must stay exactly so.
    auto answer = m_service.SendJson("TranslateText", "AWSShineFrontendService_20170701.TranslateText", Dump(body));
    if (!answer)
        return answer.Error();

    auto parsed = ParseObject(answer.Value().body);
    auto translated = parsed ? OptionalText(*parsed, "TranslatedText") : std::nullopt;
    if (!translated)
        return m_service.Fail("TranslateText",
            { AwsErrorKind::BadAnswer, "BadAnswer", "the answer carries no TranslatedText", answer.Value().status });
    // Here translated holds a value, which implies that parsed does too.
    return TranslateTextResult { *translated, Text(*parsed, "SourceLanguageCode"),
        Text(*parsed, "TargetLanguageCode") };
}

}
