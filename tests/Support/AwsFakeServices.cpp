/*
 * Answers Translate, Comprehend, Textract and Polly requests from a loopback HTTP server, so that
 * AWS client code can be tested without the network. The three JSON services share one POST route
 * and are told apart by their X-Amz-Target header, while Polly has its own REST paths. Every
 * request for a known service passes through Refusal first, which checks the signature and then
 * applies the failures a test has set; only then is a normal answer built. The scripted answers,
 * failures and recorded refusals are shared between test and handlers under `m_mutex`.
 */
#include "Support/AwsFakeServices.h"

#include "Support/SilentMp3.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include <cctype>

namespace Tests {

namespace {

using Json = nlohmann::ordered_json;

// Used in both directions: HandleJson demands exactly this Content-Type from the client and the
// JSON answers carry it.
constexpr const char* kJsonType = "application/x-amz-json-1.1";

// The service name that goes into the signature check. A client that signs for another service is
// refused even when its keys are right.
const char* SigningName(AwsFakeService service)
{
    switch (service) {
    case AwsFakeService::Translate:
        return "translate";
    case AwsFakeService::Comprehend:
        return "comprehend";
    case AwsFakeService::Textract:
        return "textract";
    case AwsFakeService::Polly:
        return "polly";
    }
    return "";
}

// Matches only the prefix up to the dot, so the operation after it is not checked:
// "Textract.DetectDocumentText" gives Textract. Polly is never returned, and an empty or unknown
// target gives nullopt.
std::optional<AwsFakeService> JsonServiceOf(const std::string& target)
{
    if (target.rfind("AWSShineFrontendService_20170701.", 0) == 0)
        return AwsFakeService::Translate;
    if (target.rfind("Comprehend_20171127.", 0) == 0)
        return AwsFakeService::Comprehend;
    if (target.rfind("Textract.", 0) == 0)
        return AwsFakeService::Textract;
    return std::nullopt;
}

ScriptedResponse JsonAnswer(const Json& body, int status = 200)
{
    return { status, body.dump(), kJsonType };
}

// JSON 1.1 services name the error in the body; Polly (REST) in a header.
ScriptedResponse ErrorAnswer(AwsFakeService service, const AwsFakeError& error)
{
    if (service == AwsFakeService::Polly) {
        ScriptedResponse answer { error.status, Json { { "message", error.message } }.dump(), "application/json" };
        // The type is followed by a colon and a URI, so a client that compares error types has to
        // cut the value at the first colon.
        answer.headers.emplace("x-amzn-ErrorType", error.type + ":http://internal.amazon.com/coral/com.amazonaws.tts/");
        return answer;
    }
    return JsonAnswer(Json { { "__type", error.type }, { "message", error.message } }, error.status);
}

// Strict decoder: a wrong length, a foreign character or misplaced padding gives nullopt. Empty
// text decodes to an empty string, not nullopt, so the caller has to test for that itself.
std::optional<std::string> DecodeBase64(const std::string& text)
{
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 26;
        if (c >= '0' && c <= '9')
            return c - '0' + 52;
        if (c == '+')
            return 62;
        if (c == '/')
            return 63;
        return -1;
    };
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string out;
    for (size_t i = 0; i < text.size(); i += 4) {
        int quad[4];
        int padding = 0;
        for (int j = 0; j < 4; ++j) {
            char c = text[i + size_t(j)];
            // Padding is accepted only in the last group, as its third or fourth character. Once
            // it has begun, nothing but more padding may follow, so "TQ=A" is refused.
            if (c == '=' && i + 4 == text.size() && j >= 2) {
                quad[j] = 0;
                ++padding;
            } else if (padding > 0 || (quad[j] = value(c)) < 0) {
                return std::nullopt;
            }
        }
        // Four 6-bit values make 24 bits, cut into three bytes, less one for each padding sign.
        // "TWE=" gives 19, 22, 4, 0, which is 0x4D6100; with one padding sign the last byte is
        // dropped, leaving "Ma".
        unsigned bits = unsigned(quad[0] << 18 | quad[1] << 12 | quad[2] << 6 | quad[3]);
        out += char(bits >> 16 & 0xFF);
        if (padding < 2)
            out += char(bits >> 8 & 0xFF);
        if (padding < 1)
            out += char(bits & 0xFF);
    }
    return out;
}

// Gives "" for a missing field and for one that is not a string. A body that failed to parse also
// ends here, since find on a non-object returns end(), so malformed JSON is answered like a
// request with missing fields.
std::string TextOf(const Json& object, const char* name)
{
    auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

AwsFakeError Validation(const std::string& message) { return { 400, "ValidationException", message }; }

// Coordinates are fractions of the page. The polygon lists the same rectangle's corners from the
// top left, then top right, bottom right and bottom left: Box(0.1, 0.2, 0.5, 0.05) runs from (0.1,
// 0.2) to (0.6, 0.25).
Json Box(double left, double top, double width, double height)
{
    Json polygon = Json::array();
    for (auto [x, y] : { std::pair { left, top }, { left + width, top }, { left + width, top + height },
             { left, top + height } })
        polygon.push_back({ { "X", x }, { "Y", y } });
    return { { "BoundingBox", { { "Width", width }, { "Height", height }, { "Left", left }, { "Top", top } } },
        { "Polygon", polygon } };
}

// One page with one line of two words, linked by Id: the page names line-1 as its child, and the
// line names word-1 and word-2. When changing it, keep the Ids matched and the word boxes inside
// the line's box, here 0.1 to 0.6 across.
std::string DefaultTextractAnswer()
{
    Json blocks = Json::array();
    blocks.push_back({ { "BlockType", "PAGE" }, { "Geometry", Box(0, 0, 1, 1) }, { "Id", "page-1" },
        { "Relationships", Json::array({ { { "Type", "CHILD" }, { "Ids", { "line-1" } } } }) } });
    blocks.push_back({ { "BlockType", "LINE" }, { "Confidence", 99.5 }, { "Text", "Hello world" },
        { "Geometry", Box(0.1, 0.2, 0.5, 0.05) }, { "Id", "line-1" },
        { "Relationships", Json::array({ { { "Type", "CHILD" }, { "Ids", { "word-1", "word-2" } } } }) } });
    blocks.push_back({ { "BlockType", "WORD" }, { "Confidence", 99.7 }, { "Text", "Hello" }, { "TextType", "PRINTED" },
        { "Geometry", Box(0.1, 0.2, 0.22, 0.05) }, { "Id", "word-1" } });
    blocks.push_back({ { "BlockType", "WORD" }, { "Confidence", 99.3 }, { "Text", "world" }, { "TextType", "PRINTED" },
        { "Geometry", Box(0.35, 0.2, 0.25, 0.05) }, { "Id", "word-2" } });
    return Json { { "DocumentMetadata", { { "Pages", 1 } } }, { "Blocks", blocks },
        { "DetectDocumentTextModelVersion", "1.0" } }
        .dump();
}

// Hans and Mizuki offer only the standard engine, and two voices share en-GB, so choosing by
// engine or by language gives different lists.
std::vector<AwsFakeVoice> DefaultVoices()
{
    return {
        { "Joanna", "Female", "en-US", "US English", { "neural", "standard" } },
        { "Amy", "Female", "en-GB", "British English", { "neural", "standard" } },
        { "Brian", "Male", "en-GB", "British English", { "neural", "standard" } },
        { "Lea", "Female", "fr-FR", "French", { "neural", "standard" } },
        { "Hans", "Male", "de-DE", "German", { "standard" } },
        { "Mizuki", "Female", "ja-JP", "Japanese", { "standard" } },
    };
}

// Ends in characters that have a meaning of their own in a query string, so a client has to encode
// the token when sending it back. Page 1 has the token "page-1/+==".
std::string PageToken(size_t page) { return "page-" + std::to_string(page) + "/+=="; }

}

AwsFakeServices::AwsFakeServices()
    : m_textractAnswer(DefaultTextractAnswer())
    , m_voices(DefaultVoices())
{
    // The handlers capture `this` and use its members, which is why the destructor stops the
    // server before the members are destroyed.
    m_server.On("POST", "/", [this](const RecordedRequest& request) { return HandleJson(request); });
    m_server.On("GET", "/v1/voices", [this](const RecordedRequest& request) { return HandleVoices(request); });
    m_server.On("POST", "/v1/speech", [this](const RecordedRequest& request) { return HandleSpeech(request); });
}

AwsFakeServices::~AwsFakeServices() { Stop(); }

void AwsFakeServices::Start() { m_server.Start(); }
void AwsFakeServices::Stop() { m_server.Stop(); }

std::string AwsFakeServices::EndpointUrl() const { return m_server.BaseUrl(); }

AwsTestKeys AwsFakeServices::Keys()
{
    return { "AKIDQUILBOFAKE", "fakeSecretKey/7Hq+Zs0QuilboLoopback", "fakeSessionToken//QuilboLoopback+Only==" };
}

// The result holds copies only, with no reference back to this object. The address in it is the
// one the server has at the time of the call.
Platform::Aws::AwsClientConfig AwsFakeServices::ClientConfig() const
{
    Platform::Aws::AwsClientConfig config;
    config.region = kRegion;
    config.endpointUrl = EndpointUrl();
    config.connectTimeout = std::chrono::milliseconds(2000);
    config.totalTimeout = std::chrono::milliseconds(5000);
    AwsTestKeys keys = Keys();
    config.credentials = [keys] {
        return std::optional<Platform::Aws::AwsCredentials>({ keys.accessKeyId, keys.secretAccessKey, keys.sessionToken });
    };
    // A fixed clock gives every request the same signing time, so signatures do not depend on when
    // the test runs.
    config.clock = [] { return std::chrono::system_clock::from_time_t(1440938160); };
    return config;
}

// Like the other setters, this takes the mutex that the handlers take, so answers can be changed
// while the server is running. The function given here is later called with that mutex held, so it
// should not call back into this object.
void AwsFakeServices::SetTranslation(Translation translation)
{
    std::lock_guard lock(m_mutex);
    m_translation = std::move(translation);
}

void AwsFakeServices::SetDetectedSource(std::string languageCode)
{
    std::lock_guard lock(m_mutex);
    m_detectedSource = std::move(languageCode);
}

void AwsFakeServices::SetDominantLanguages(std::vector<std::pair<std::string, double>> languages)
{
    std::lock_guard lock(m_mutex);
    m_languages = std::move(languages);
}

void AwsFakeServices::SetTextractAnswer(std::string json)
{
    std::lock_guard lock(m_mutex);
    m_textractAnswer = std::move(json);
}

void AwsFakeServices::SetVoices(std::vector<AwsFakeVoice> voices, size_t pageSize)
{
    std::lock_guard lock(m_mutex);
    m_voices = std::move(voices);
    // At least 1, because HandleVoices divides by the page size.
    m_pageSize = std::max<size_t>(pageSize, 1);
}

// An empty string brings back the generated silence, whose length follows the text.
void AwsFakeServices::SetSpeechAudio(std::string bytes)
{
    std::lock_guard lock(m_mutex);
    m_speechAudio = std::move(bytes);
}

void AwsFakeServices::SetSpeechMarksLastLineFeed(AwsFakeLastLineFeed lineFeed)
{
    std::lock_guard lock(m_mutex);
    m_marksLineFeed = lineFeed;
}

// Counts words by the line feeds in their speech marks, one for each word, and takes at least two.
// The sum is rounded up to whole MP3 frames; a length that is already a multiple of the frame
// stays as it is. It takes no lock, so HandleSpeech can call it while holding the mutex.
int AwsFakeServices::SpeechLengthMsFor(const std::string& text)
{
    const std::string marks = SpeechMarksFor(text, true, false);
    const int words = static_cast<int>(std::count(marks.begin(), marks.end(), '\n'));
    const int ms = std::max(words, 2) * kWordMs;
    return (ms + kSilentMp3FrameMs - 1) / kSilentMp3FrameMs * kSilentMp3FrameMs;
}

// Lets `answeredFirst` correctly signed requests through and fails all later ones until
// ClearFailures. With 2, the first and second are answered and the third gets the error.
void AwsFakeServices::Fail(AwsFakeService service, AwsFakeError error, size_t answeredFirst)
{
    std::lock_guard lock(m_mutex);
    m_overrides[int(service)].error = std::move(error);
    m_overrides[int(service)].answeredFirst = answeredFirst;
}

void AwsFakeServices::NeverAnswer(AwsFakeService service)
{
    std::lock_guard lock(m_mutex);
    m_overrides[int(service)].neverAnswer = true;
}

void AwsFakeServices::AnswerRaw(AwsFakeService service, int status, std::string body, std::string contentType)
{
    std::lock_guard lock(m_mutex);
    m_overrides[int(service)].raw = ScriptedResponse { status, std::move(body), std::move(contentType) };
}

// Clears only the overrides. Scripted answers, voices and the list of signature refusals stay.
void AwsFakeServices::ClearFailures()
{
    std::lock_guard lock(m_mutex);
    for (auto& entry : m_overrides)
        entry = {};
}

// Filters by path and target alone, whatever the answer was, so requests that were refused or made
// to fail are included. A request with an unknown target belongs to no service.
std::vector<RecordedRequest> AwsFakeServices::Requests(AwsFakeService service) const
{
    std::vector<RecordedRequest> out;
    for (auto& request : m_server.Requests()) {
        bool polly = request.path.rfind("/v1/", 0) == 0;
        auto jsonService = JsonServiceOf(request.Header("X-Amz-Target"));
        if ((service == AwsFakeService::Polly && polly) || (!polly && jsonService == service))
            out.push_back(request);
    }
    return out;
}

std::vector<std::string> AwsFakeServices::SignatureRefusals() const
{
    std::lock_guard lock(m_mutex);
    return m_refusals;
}

std::string AwsFakeServices::LastDocument() const
{
    std::lock_guard lock(m_mutex);
    return m_lastDocument;
}

// Decides whether a request gets something other than its normal answer; nullopt means go on. The
// order is fixed: a bad signature first, then silence, then the scripted error, then the raw
// answer. A badly signed request is therefore refused whatever else is set, and does not use up an
// `answeredFirst` count.
std::optional<ScriptedResponse> AwsFakeServices::Refusal(AwsFakeService service, const RecordedRequest& request)
{
    auto verdict = AwsSignatureCheck::Verify(request, Keys(), kRegion, SigningName(service));
    std::lock_guard lock(m_mutex);
    if (!verdict.valid) {
        m_refusals.push_back(verdict.errorType + ": " + verdict.reason);
        return ErrorAnswer(service, { 403, verdict.errorType, verdict.reason });
    }
    Override& entry = m_overrides[int(service)];
    if (entry.neverAnswer) {
        ScriptedResponse hold;
        hold.neverAnswer = true;
        return hold;
    }
    if (entry.error) {
        if (entry.answeredFirst == 0)
            return ErrorAnswer(service, *entry.error);
        // A request let through here can still get the raw answer below, so Fail and AnswerRaw may
        // be combined: raw answers first, then the error.
        --entry.answeredFirst;
    }
    if (entry.raw)
        return entry.raw;
    return std::nullopt;
}

ScriptedResponse AwsFakeServices::HandleJson(const RecordedRequest& request)
{
    auto service = JsonServiceOf(request.Header("X-Amz-Target"));
    if (!service)
        return JsonAnswer({ { "__type", "UnknownOperationException" }, { "message", "unknown X-Amz-Target" } }, 400);
    // Comes before the checks on content type and body, so a scripted failure shows even for a
    // request that would be invalid anyway.
    if (auto refusal = Refusal(*service, request))
        return *refusal;
    if (request.Header("Content-Type") != kJsonType)
        return ErrorAnswer(*service, { 400, "SerializationException", "expected " + std::string(kJsonType) });
    switch (*service) {
    case AwsFakeService::Translate:
        return Translate(request.body);
    case AwsFakeService::Comprehend:
        return Comprehend(request.body);
    case AwsFakeService::Textract:
        return Textract(request.body);
    // JsonServiceOf does not return Polly; the case is there so that the switch names every
    // service.
    case AwsFakeService::Polly:
        break;
    }
    return ErrorAnswer(*service, Validation("unexpected"));
}

ScriptedResponse AwsFakeServices::Translate(const std::string& body)
{
    Json request = Json::parse(body, nullptr, false);
    std::string text = TextOf(request, "Text");
    std::string source = TextOf(request, "SourceLanguageCode");
    std::string target = TextOf(request, "TargetLanguageCode");
    if (text.empty() || source.empty() || target.empty())
        return ErrorAnswer(AwsFakeService::Translate,
            Validation("1 validation error detected: Text, SourceLanguageCode and TargetLanguageCode are required"));
    std::lock_guard lock(m_mutex);
    // Without a scripted function the text is marked with its target: "Hello" to "fr" becomes
    // "[fr] Hello".
    std::string translated = m_translation ? m_translation(text, source, target) : "[" + target + "] " + text;
    return JsonAnswer({ { "TranslatedText", translated },
        { "SourceLanguageCode", source == "auto" ? m_detectedSource : source }, { "TargetLanguageCode", target } });
}

// The text only has to be present: the answer is the list set by the test, in its order, whatever
// the text says.
ScriptedResponse AwsFakeServices::Comprehend(const std::string& body)
{
    Json request = Json::parse(body, nullptr, false);
    if (TextOf(request, "Text").empty())
        return ErrorAnswer(AwsFakeService::Comprehend, Validation("1 validation error detected: Text is required"));
    std::lock_guard lock(m_mutex);
    Json languages = Json::array();
    for (auto& [code, score] : m_languages)
        languages.push_back({ { "LanguageCode", code }, { "Score", score } });
    return JsonAnswer({ { "Languages", languages } });
}

ScriptedResponse AwsFakeServices::Textract(const std::string& body)
{
    Json request = Json::parse(body, nullptr, false);
    std::string encoded;
    if (request.is_object() && request.contains("Document") && request["Document"].is_object())
        encoded = TextOf(request["Document"], "Bytes");
    // A missing document, bytes that are not a string and bad Base64 all lead to the same error.
    // The empty case needs its own test because it decodes without failing.
    auto bytes = DecodeBase64(encoded);
    if (encoded.empty() || !bytes)
        return ErrorAnswer(AwsFakeService::Textract,
            { 400, "InvalidParameterException", "Request has invalid parameters" });
    std::lock_guard lock(m_mutex);
    // Stored only for an accepted request, so LastDocument keeps the previous document after a
    // refused one.
    m_lastDocument = *bytes;
    return { 200, m_textractAnswer, kJsonType };
}

ScriptedResponse AwsFakeServices::HandleVoices(const RecordedRequest& request)
{
    if (auto refusal = Refusal(AwsFakeService::Polly, request))
        return *refusal;
    std::string token;
    auto at = request.query.find("NextToken=");
    // 10 is the length of "NextToken=". For "NextToken=abc&x=1" the '&' is at 13, so 13 - 10 = 3
    // characters are taken. With no '&' the count becomes huge and substr stops at the end of the
    // query.
    if (at != std::string::npos)
        token = request.query.substr(at + 10, request.query.find('&', at) - (at + 10));
    std::lock_guard lock(m_mutex);
    // Rounds up: six voices in pages of four give (6 + 4 - 1) / 4 = 2 pages. An empty list still
    // counts as one page, so the first request gets an empty answer rather than an error.
    size_t pageCount = std::max<size_t>(1, (m_voices.size() + m_pageSize - 1) / m_pageSize);
    size_t page = 0;
    if (!token.empty()) {
        // Finds the page by making each page's token and comparing, so only exact tokens of
        // existing pages are accepted.
        while (page < pageCount && PageToken(page) != token)
            ++page;
        if (page == pageCount)
            return ErrorAnswer(AwsFakeService::Polly, { 400, "InvalidNextTokenException", "The NextToken is invalid." });
    }
    Json voices = Json::array();
    // The last page may be short: page 1 of six voices in fours covers indexes 4 and 5.
    for (size_t i = page * m_pageSize; i < std::min(m_voices.size(), (page + 1) * m_pageSize); ++i) {
        const auto& voice = m_voices[i];
        voices.push_back({ { "Gender", voice.gender }, { "Id", voice.id }, { "LanguageCode", voice.languageCode },
            { "LanguageName", voice.languageName }, { "Name", voice.id }, { "SupportedEngines", voice.supportedEngines } });
    }
    Json answer { { "Voices", voices } };
    // The last page carries no NextToken, which tells the client to stop asking.
    if (page + 1 < pageCount)
        answer["NextToken"] = PageToken(page + 1);
    return { 200, answer.dump(), "application/json" };
}

// One route serves both kinds of output: "mp3" gives audio and "json" gives speech marks, so a
// client that wants both sends two requests. Both are derived from the same text, which keeps the
// default audio's length in step with the number of words.
ScriptedResponse AwsFakeServices::HandleSpeech(const RecordedRequest& request)
{
    if (auto refusal = Refusal(AwsFakeService::Polly, request))
        return *refusal;
    Json body = Json::parse(request.body, nullptr, false);
    std::string text = TextOf(body, "Text");
    std::string format = TextOf(body, "OutputFormat");
    if (text.empty() || TextOf(body, "VoiceId").empty() || (format != "mp3" && format != "json"))
        return ErrorAnswer(AwsFakeService::Polly, Validation("Text, VoiceId and OutputFormat are required"));
    // Only the opening tag is checked; the rest of the markup is not parsed.
    if (TextOf(body, "TextType") == "ssml" && text.rfind("<speak>", 0) != 0)
        return ErrorAnswer(AwsFakeService::Polly, { 400, "InvalidSsmlException", "Invalid SSML request" });

    ScriptedResponse answer;
    if (format == "json") {
        bool words = false, visemes = false;
        if (body.contains("SpeechMarkTypes") && body["SpeechMarkTypes"].is_array()) {
            for (auto& type : body["SpeechMarkTypes"]) {
                words = words || type == "word";
                visemes = visemes || type == "viseme";
            }
        }
        if (!words && !visemes)
            return ErrorAnswer(AwsFakeService::Polly, Validation("SpeechMarkTypes are required for json output"));
        std::string marks = SpeechMarksFor(text, words, visemes);
        std::lock_guard lock(m_mutex);
        // Leaves the last mark without its line feed, to exercise a client that reads line by
        // line. Text made only of tags or spaces has no marks, and pop_back on an empty string is
        // undefined, hence the second test.
        if (m_marksLineFeed == AwsFakeLastLineFeed::Dropped && !marks.empty())
            marks.pop_back();
        answer = { 200, std::move(marks), "application/x-json-stream" };
    } else {
        std::lock_guard lock(m_mutex);
        answer = { 200, m_speechAudio.empty() ? SilentMp3(SpeechLengthMsFor(text)) : m_speechAudio, "audio/mpeg" };
    }
    answer.headers.emplace("x-amzn-RequestCharacters", std::to_string(text.size()));
    return answer;
}

// Gives one JSON line per mark, with offsets that are byte positions in the whole text, tags
// included. "<speak>Hi you</speak>" gives "Hi" at time 0 from 7 to 9 and "you" at time 250 from 10
// to 13.
std::string AwsFakeServices::SpeechMarksFor(const std::string& text, bool withWords, bool withVisemes)
{
    std::string out;
    int time = 0;
    size_t i = 0;
    while (i < text.size()) {
        // Tags are skipped without a mark and without advancing the time. A '<' that is never
        // closed swallows the rest of the text.
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            i = close == std::string::npos ? text.size() : close + 1;
            continue;
        }
        // The cast is needed because isspace is undefined for negative values, which bytes of
        // UTF-8 text can be where char is signed.
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        size_t start = i;
        // A word ends at white space or at a tag, so punctuation stays with it: "Hello, world"
        // gives "Hello," and "world".
        while (i < text.size() && text[i] != '<' && !std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        if (withWords)
            out += Json { { "time", time }, { "type", "word" }, { "start", start }, { "end", i },
                { "value", text.substr(start, i - start) } }
                       .dump()
                + "\n";
        // One viseme for each word, at the word's own time and after its word mark when both are
        // asked for.
        if (withVisemes)
            out += Json { { "time", time }, { "type", "viseme" }, { "value", "p" } }.dump() + "\n";
        // Advances for each word whichever marks were asked for, so words and visemes fetched in
        // separate requests have matching times.
        time += 250;
    }
    return out;
}

}
