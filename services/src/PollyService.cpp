/*
 * Answers two Polly operations. DescribeVoices filters the voice table and cuts one page out of
 * it; the next offset travels in the token, so no paging state is kept between calls.
 * SynthesizeSpeech checks the request step by step and returns at the first fault, then has the
 * text spoken once and turns the samples into either speech marks or an MP3. Both methods are
 * const and read one member, the page size set at construction; voices and synthesizer are shared
 * by the whole process.
 */
#include "PollyService.h"

#include "AwsErrorAnswer.h"
#include "AwsRequestBody.h"
#include "EspeakSynthesizer.h"
#include "Mp3Encoder.h"
#include "PollyVoiceTable.h"
#include "SpeechMarkWriter.h"

#include <charconv>
#include <cstdio>

namespace QuilboServices {

namespace {

using Json = nlohmann::ordered_json;

constexpr AwsProtocol kRest = AwsProtocol::Rest;
constexpr std::size_t kMaxBilledCharacters = 3000;
constexpr std::size_t kMaxInputCharacters = 6000;
constexpr const char* kTokenPrefix = "voices-from-";

HttpAnswer Fail(int status, const std::string& type, const std::string& message)
{
    return AwsErrorAnswer::Make(kRest, status, type, message);
}

// Counts code points, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx). "é" is C3 A9: C3
// counts, A9 does not, so the result is 1.
std::size_t CountCharacters(const std::string& utf8)
{
    std::size_t count = 0;
    for (unsigned char c : utf8)
        count += (c & 0xC0) != 0x80;
    return count;
}

// Id and Name both carry the voice's id. The ordered JSON type keeps the members in the order
// written here.
Json Describe(const StandInVoice& voice)
{
    return { { "Gender", voice.gender }, { "Id", voice.id }, { "LanguageCode", voice.languageCode },
        { "LanguageName", voice.languageName }, { "Name", voice.id }, { "SupportedEngines", { "standard" } } };
}

// Reads back the token DescribeVoices hands out: "voices-from-10" gives 10. The digits must run to
// the end of the token, so "voices-from-10x", a bare prefix, a sign or a number too big for size_t
// gives nullopt. Whether the offset fits the list is for the caller to check.
std::optional<std::size_t> TokenOffset(const std::string& token)
{
    if (!token.starts_with(kTokenPrefix))
        return std::nullopt;
    std::string_view digits = std::string_view(token).substr(std::string_view(kTokenPrefix).size());
    std::size_t offset = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), offset);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return offset;
}

}

// With a page size of 0 every page would be empty and its token would be "voices-from-0", which
// DescribeVoices refuses; 0 therefore falls back to the default.
PollyService::PollyService(std::size_t voicesPerPage)
    : pageSize(voicesPerPage > 0 ? voicesPerPage : kDefaultPageSize)
{
}

HttpAnswer PollyService::DescribeVoices(const std::vector<std::pair<std::string, std::string>>& query) const
{
    std::string languageCode;
    std::string token;
    std::string engine = "standard";
    // When a parameter is repeated the last one wins, and names not listed here are ignored.
    for (const auto& [name, value] : query) {
        if (name == "LanguageCode")
            languageCode = value;
        else if (name == "NextToken")
            token = value;
        else if (name == "Engine")
            engine = value;
    }
    if (engine != "standard" && engine != "neural" && engine != "long-form" && engine != "generative")
        return Fail(400, "ValidationException", "Engine must be one of standard, neural, long-form, generative");
    if (!languageCode.empty() && !PollyVoiceTable::IsPollyLanguageCode(languageCode))
        return Fail(400, "ValidationException", "Value '" + languageCode
                + "' at 'languageCode' failed to satisfy constraint: Member must satisfy enum value set");

    // Every voice here is a standard one.
    std::vector<const StandInVoice*> voices;
    // A known engine other than standard leaves the list empty, which is answered as a success
    // without voices rather than as an error.
    for (const StandInVoice& voice : PollyVoiceTable::All()) {
        if (engine == "standard" && (languageCode.empty() || voice.languageCode == languageCode))
            voices.push_back(&voice);
    }

    std::size_t offset = 0;
    if (!token.empty()) {
        auto parsed = TokenOffset(token);
        // The offset counts within the filtered list, so a token has to come back with the filter
        // it was issued under: "voices-from-10" is refused with LanguageCode da-DK, which has two
        // voices. Offset 0 is refused because no page ever hands it out.
        if (!parsed || *parsed == 0 || *parsed >= voices.size())
            return Fail(400, "InvalidNextTokenException", "The NextToken is invalid.");
        offset = *parsed;
    }
    Json answer = { { "Voices", Json::array() } };
    // With the 36 voices of the table and pages of 10, the tokens are 10, 20 and 30; the last page
    // holds 6 voices and carries no token.
    std::size_t end = std::min(voices.size(), offset + pageSize);
    for (std::size_t i = offset; i < end; ++i)
        answer["Voices"].push_back(Describe(*voices[i]));
    if (end < voices.size())
        answer["NextToken"] = kTokenPrefix + std::to_string(end);
    return HttpAnswer::Json(answer.dump());
}

// The order of the checks decides which error a request with several faults gets. Everything that
// can be refused without parsing the text comes first, and synthesis, the costly part, comes after
// the last refusal.
HttpAnswer PollyService::SynthesizeSpeech(const std::string& bodyText) const
{
    HttpAnswer refusal;
    // On failure Read leaves the answer to send in refusal, which is why it is returned untouched.
    auto body = AwsRequestBody::Read(bodyText, kRest, refusal);
    if (!body)
        return refusal;
    auto text = AwsRequestBody::Text(*body, "Text");
    auto voiceId = AwsRequestBody::Text(*body, "VoiceId");
    auto format = AwsRequestBody::Text(*body, "OutputFormat");
    std::string textType = AwsRequestBody::Text(*body, "TextType").value_or("text");
    std::string engine = AwsRequestBody::Text(*body, "Engine").value_or("standard");
    if (!text || !voiceId || !format)
        return AwsRequestBody::Invalid(kRest, "Text, VoiceId and OutputFormat are required strings");
    if (textType != "text" && textType != "ssml")
        return AwsRequestBody::Invalid(kRest, "TextType must be text or ssml");
    if (*format != "mp3" && *format != "json" && *format != "ogg_vorbis" && *format != "pcm")
        return AwsRequestBody::Invalid(kRest, "OutputFormat must be one of json, mp3, ogg_vorbis, pcm");
    // The check above turns away names that are no format at all; this one turns away ogg_vorbis
    // and pcm, which are valid names but cannot be produced here. Engines are split the same way
    // below, with a different error type for the known ones.
    if (*format != "mp3" && *format != "json")
        return AwsRequestBody::Invalid(kRest, "OutputFormat " + *format + " is not offered by this speech service; "
                                                                          "ask for mp3 or json");
    if (engine != "standard") {
        if (engine == "neural" || engine == "long-form" || engine == "generative")
            return Fail(400, "EngineNotSupportedException",
                "This voice does not support the selected engine: " + engine);
        return AwsRequestBody::Invalid(kRest, "Engine must be one of standard, neural, long-form, generative");
    }
    // An absent, empty or non-array LexiconNames counts as no lexicons and lets the request
    // through.
    if (auto lexicons = body->find("LexiconNames"); lexicons != body->end() && lexicons->is_array()
        && !lexicons->empty())
        return Fail(404, "LexiconNotFoundException", "Lexicons are not offered by this speech service");

    SpeechMarkTypes marks;
    auto markTypes = body->find("SpeechMarkTypes");
    // An empty SpeechMarkTypes array counts as not given, so it is accepted with mp3 and refused
    // with json.
    bool marksGiven = markTypes != body->end() && markTypes->is_array() && !markTypes->empty();
    if (marksGiven) {
        bool ssmlMarks = false;
        for (const auto& type : *markTypes) {
            // A member that is not a string falls through to the last branch and is refused like
            // an unknown name.
            std::string name = type.is_string() ? type.get<std::string>() : "";
            if (name == "word")
                marks.words = true;
            else if (name == "sentence")
                marks.sentences = true;
            else if (name == "viseme")
                marks.visemes = true;
            else if (name == "ssml")
                ssmlMarks = true;
            else
                return AwsRequestBody::Invalid(kRest, "SpeechMarkTypes members must be sentence, ssml, viseme or word");
        }
        // The ssml type is remembered only for this check and is not passed on in marks. A request
        // for ssml marks alone on SSML input therefore passes with all three mark flags unset by
        // this loop.
        if (ssmlMarks && textType != "ssml")
            return Fail(400, "SsmlMarksNotSupportedForTextTypeException",
                "SSML speech marks are only available for SSML input");
    }
    if (*format == "json" && !marksGiven)
        return AwsRequestBody::Invalid(kRest, "Speech marks must be asked for with SpeechMarkTypes for json output");
    if (*format != "json" && marksGiven)
        return Fail(400, "MarksNotSupportedForFormatException", "Speech marks are only available for json output");

    int sampleRate = 22050;
    // The rate matters for mp3 only; a json request may carry any rate, and it is ignored. The
    // list of accepted strings also keeps std::stoi from ever seeing text it would throw on.
    if (auto rate = AwsRequestBody::Text(*body, "SampleRate"); rate && *format == "mp3") {
        if (*rate != "8000" && *rate != "16000" && *rate != "22050" && *rate != "24000")
            return Fail(400, "InvalidSampleRateException", "The sample rate " + *rate + " is not valid for mp3");
        sampleRate = std::stoi(*rate);
    }

    // The pointer refers into the static voice table, so it stays valid for the rest of the call
    // and beyond.
    const StandInVoice* voice = PollyVoiceTable::Find(*voiceId);
    if (!voice)
        return AwsRequestBody::Invalid(kRest, "The voice " + *voiceId
                + " is not offered by this speech service; DescribeVoices lists those it has");

    // The raw input, SSML tags included, is measured before parsing, so an overlong text is never
    // parsed. The billed count is known only after parsing and has its own, lower limit further
    // down.
    if (CountCharacters(*text) > kMaxInputCharacters)
        return Fail(400, "TextLengthExceededException", "Maximum text length has been exceeded");
    SpeechText speechText = SpeechText::Read(*text, textType == "ssml" ? SpeechTextType::Ssml : SpeechTextType::Text);
    if (!speechText.fault.empty()) {
        if (textType == "ssml")
            return Fail(400, "InvalidSsmlException", "Invalid SSML request: " + speechText.fault);
        return AwsRequestBody::Invalid(kRest, speechText.fault);
    }
    if (speechText.billedCharacters > kMaxBilledCharacters)
        return Fail(400, "TextLengthExceededException", "Maximum text length has been exceeded");

    // Both the synthesizer and the encoder report their reason here. It goes to stderr, while the
    // client gets a general message with status 500.
    std::string error;
    auto speech = EspeakSynthesizer::Instance().Speak(voice->espeakVoice, speechText, error);
    if (!speech) {
        std::fprintf(stderr, "quilbo-services: SynthesizeSpeech with %s: %s\n", voice->id.c_str(), error.c_str());
        return Fail(500, "ServiceFailureException", "The speech could not be synthesised");
    }

    HttpAnswer answer;
    // Set before the formats part ways, so speech marks and MP3 answers both carry the billed
    // count.
    answer.headers.emplace_back("x-amzn-RequestCharacters", std::to_string(speechText.billedCharacters));
    if (*format == "json") {
        // Timed on the MP3 at Polly's default rate, the one the app plays.
        int lead = Mp3Encoder::LeadMilliseconds(speech->sampleRate, 22050);
        answer.body = SpeechMarkWriter::Write(*text, speechText, *speech, marks, lead);
        answer.contentType = "application/x-json-stream";
        return answer;
    }
    auto mp3 = Mp3Encoder::Encode(speech->samples, speech->sampleRate, sampleRate, error);
    if (!mp3) {
        std::fprintf(stderr, "quilbo-services: SynthesizeSpeech with %s: %s\n", voice->id.c_str(), error.c_str());
        return Fail(500, "ServiceFailureException", "The speech could not be encoded");
    }
    answer.body = std::move(*mp3);
    answer.contentType = "audio/mpeg";
    return answer;
}

}
