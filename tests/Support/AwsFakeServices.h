#pragma once
// Loopback fakes of Amazon Translate, Comprehend, Textract and Polly on one LoopbackServer, so that a client
// whose endpoint override points at EndpointUrl() reaches all four. Every request's signature is checked with
// AwsSignatureCheck against Keys(); a bad one is refused the way the services refuse it (403 and the error type).
// Answers follow the services' wire formats; each service can be made to fail with a given error or to never
// answer (the connection is held until the fake stops).
//
//   Tests::AwsFakeServices aws;
//   aws.Start();
//   Platform::Aws::TranslateClient client(aws.ClientConfig());
//   auto result = client.TranslateText("Bonjour", "fr", "en"); // "[en] Bonjour" by default

#include "Platform/Aws/AwsClientConfig.h"
#include "Support/AwsSignatureCheck.h"
#include "Support/LoopbackServer.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tests {

enum class AwsFakeService { Translate, Comprehend, Textract, Polly };
// Whether Polly's speech-mark answers end with a line feed after their last mark.
enum class AwsFakeLastLineFeed { Kept, Dropped };

struct AwsFakeError {
    int status = 400;
    std::string type;    // "ValidationException"
    std::string message;
};

struct AwsFakeVoice {
    std::string id;
    std::string gender = "Female";
    std::string languageCode = "en-GB";
    std::string languageName = "British English";
    std::vector<std::string> supportedEngines { "neural", "standard" };
};

class AwsFakeServices {
public:
    using Translation = std::function<std::string(const std::string& text, const std::string& source,
        const std::string& target)>;

    static constexpr const char* kRegion = "eu-central-1";

    AwsFakeServices();
    ~AwsFakeServices();

    void Start();
    void Stop();

    std::string EndpointUrl() const;
    // Region, endpoint, the fake's keys, short time-outs and a fixed clock (2015-08-30 12:36:00 UTC).
    Platform::Aws::AwsClientConfig ClientConfig() const;
    static AwsTestKeys Keys();

    // Translate: the translated text for (text, source, target); "[target] text" unless set. The reported
    // SourceLanguageCode is the sent one, or detectedSource when "auto" was sent.
    void SetTranslation(Translation translation);
    void SetDetectedSource(std::string languageCode);
    // Comprehend: the Languages list answered, in order.
    void SetDominantLanguages(std::vector<std::pair<std::string, double>> languages);
    // Textract: the whole answer body; a page with one line of two words unless set.
    void SetTextractAnswer(std::string json);
    // Polly: the voice list, split into pages of pageSize joined by NextToken.
    void SetVoices(std::vector<AwsFakeVoice> voices, size_t pageSize);
    // The MP3 answered for every synthesis; unset, silent MP3 as long as the text's marks reach plus one word
    // (SpeechLengthMsFor), so audio and marks agree as the service's do.
    void SetSpeechAudio(std::string bytes);
    void SetSpeechMarksLastLineFeed(AwsFakeLastLineFeed lineFeed);

    // Requests to that service answer this error (until ClearFailures), after the first `answeredFirst` of them
    // from now on have been answered normally.
    void Fail(AwsFakeService service, AwsFakeError error, size_t answeredFirst = 0);
    void NeverAnswer(AwsFakeService service);
    void ClearFailures();
    // Answers a success status with this body for that service, whatever was asked (for unreadable answers).
    void AnswerRaw(AwsFakeService service, int status, std::string body, std::string contentType);

    std::vector<RecordedRequest> Requests() const { return m_server.Requests(); }
    std::vector<RecordedRequest> Requests(AwsFakeService service) const;
    // Reasons of every request refused for its signature, in order.
    std::vector<std::string> SignatureRefusals() const;
    // The document bytes of the last DetectDocumentText, decoded from base64.
    std::string LastDocument() const;
    LoopbackServer& Server() { return m_server; }

    // The speech marks the fake answers for a text (one JSON object per line): a word mark per word outside
    // tags, 250 ms apart, each followed by a viseme mark when visemes were asked for.
    static std::string SpeechMarksFor(const std::string& text, bool withWords, bool withVisemes);
    static constexpr int kWordMs = 250;
    // Milliseconds of the audio answered for a text when no audio is set: kWordMs per word, rounded up to whole
    // MP3 frames.
    static int SpeechLengthMsFor(const std::string& text);

private:
    struct Override {
        std::optional<AwsFakeError> error;
        size_t answeredFirst = 0;
        bool neverAnswer = false;
        std::optional<ScriptedResponse> raw;
    };

    ScriptedResponse HandleJson(const RecordedRequest& request);
    ScriptedResponse HandleVoices(const RecordedRequest& request);
    ScriptedResponse HandleSpeech(const RecordedRequest& request);
    std::optional<ScriptedResponse> Refusal(AwsFakeService service, const RecordedRequest& request);
    ScriptedResponse Translate(const std::string& body);
    ScriptedResponse Comprehend(const std::string& body);
    ScriptedResponse Textract(const std::string& body);

    LoopbackServer m_server;
    mutable std::mutex m_mutex;
    Translation m_translation;
    std::string m_detectedSource = "en";
    std::vector<std::pair<std::string, double>> m_languages { { "en", 0.98 } };
    std::string m_textractAnswer;
    std::vector<AwsFakeVoice> m_voices;
    size_t m_pageSize = 100;
    std::string m_speechAudio;
    AwsFakeLastLineFeed m_marksLineFeed = AwsFakeLastLineFeed::Kept;
    std::string m_lastDocument;
    std::vector<std::string> m_refusals;
    Override m_overrides[4];
};

}
