/*
 * Lists voices and turns text into speech, both through one AwsServiceClient. DescribeAllVoices
 * calls DescribeVoices repeatedly, feeding each page's token into the next call, while
 * SynthesizeSpeech makes a single POST and hands the answer's body over unparsed. A success status
 * with the wrong content is turned into a BadAnswer by the service client's Fail.
 */
#include "Platform/Aws/PollyClient.h"

#include "Platform/Aws/AwsJsonFields.h"

#include <set>

namespace Platform::Aws {

using namespace AwsJsonFields;

namespace {

// Bounds the loop even if new tokens keep coming; what 100 pages gave is then returned as a
// success.
constexpr size_t kMaxVoicePages = 100;

// Filled by position, so the order must follow PollyVoice's members. Missing fields read as empty.
PollyVoice ReadVoice(const Json& item)
{
    return { Text(item, "Id"), Text(item, "Name"), Text(item, "Gender"), Text(item, "LanguageCode"),
        Text(item, "LanguageName"), Texts(item, "AdditionalLanguageCodes"), Texts(item, "SupportedEngines") };
}

}

PollyClient::PollyClient(AwsClientConfig config)
    : m_service(std::move(config), "polly", "Amazon Polly")
{
}

AwsResult<PollyVoicePage> PollyClient::DescribeVoices(const std::string& nextToken) const
{
    SigV4Request request { "GET", "/v1/voices", {}, {}, "" };
    // An empty token asks for the first page and must not be sent as a parameter.
    if (!nextToken.empty())
        request.query.emplace_back("NextToken", nextToken);
    auto answer = m_service.Send("DescribeVoices", std::move(request));
    if (!answer)
        return answer.Error();

    auto parsed = ParseObject(answer.Value().body);
    const Json* voices = parsed ? Array(*parsed, "Voices") : nullptr;
    if (!voices)
        return m_service.Fail("DescribeVoices",
            { AwsErrorKind::BadAnswer, "BadAnswer", "the answer carries no Voices list", answer.Value().status });
    PollyVoicePage page;
    for (const auto& item : *voices) {
        PollyVoice voice = ReadVoice(item);
        // A voice without an id is dropped, as a synthesis request names its voice by id.
        if (!voice.id.empty())
            page.voices.push_back(std::move(voice));
    }
    // parsed holds a value here, since voices points into it. An absent token reads as empty,
    // which marks the last page.
    page.nextToken = Text(*parsed, "NextToken");
    return page;
}

// An error on a later page discards the voices gathered so far. onPage receives the whole list up
// to then, not just the new page.
AwsResult<std::vector<PollyVoice>> PollyClient::DescribeAllVoices(const PageGathered& onPage) const
{
    std::vector<PollyVoice> gathered;
    std::set<std::string> tokensSeen;
    std::string token;
    for (size_t pageCount = 0; pageCount < kMaxVoicePages; ++pageCount) {
        auto page = DescribeVoices(token);
        if (!page)
            return page.Error();
        for (auto& voice : page.Value().voices)
            gathered.push_back(std::move(voice));
        if (onPage)
            onPage(gathered);
        token = page.Value().nextToken;
        // insert reports false for a token seen before, which would otherwise loop: with tokens a,
        // b, a the walk stops after the third page, whose voices are kept.
        if (token.empty() || !tokensSeen.insert(token).second)
            return gathered;
    }
    return gathered;
}

AwsResult<PollySpeech> PollyClient::SynthesizeSpeech(const PollySynthesisRequest& synthesis) const
{
    // This one flag picks the requested format and, further down, the content type the answer must
    // have.
    const bool marks = synthesis.outputFormat == PollyOutputFormat::Json;
    Json body = Json::object();
    if (!synthesis.engine.empty())
        body["Engine"] = synthesis.engine;
    body["OutputFormat"] = marks ? "json" : "mp3";
    if (marks)
        body["SpeechMarkTypes"] = synthesis.speechMarkTypes;
    body["Text"] = synthesis.text;
    body["TextType"] = synthesis.textType == PollyTextType::Ssml ? "ssml" : "text";
    body["VoiceId"] = synthesis.voiceId;

    SigV4Request request { "POST", "/v1/speech", {}, { { "Content-Type", "application/json" } }, Dump(body) };
    auto answer = m_service.Send("SynthesizeSpeech", std::move(request));
    if (!answer)
        return answer.Error();

    PollySpeech speech;
    speech.contentType = answer.Value().Header("content-type");
    // Something in between (a captive portal, a proxy) can answer 200 with a page: that is no audio.
    bool audioType = speech.contentType.starts_with("audio/");
    bool marksType = speech.contentType.find("json") != std::string::npos;
    // An answer without a content type is accepted. "text/html" is refused in both modes, and
    // "audio/mpeg" is refused when marks were asked for.
    if (!speech.contentType.empty() && (marks ? !marksType : !audioType))
        return m_service.Fail("SynthesizeSpeech",
            { AwsErrorKind::BadAnswer, "BadAnswer", "the answer is of type " + speech.contentType,
                answer.Value().status });
    std::string characters = answer.Value().Header("x-amzn-requestcharacters");
    if (!characters.empty() && characters.find_first_not_of("0123456789") == std::string::npos && characters.size() < 12)
        speech.requestCharacters = std::stol(characters);
    speech.audio = std::move(answer.Value().body);
    return speech;
}

}
