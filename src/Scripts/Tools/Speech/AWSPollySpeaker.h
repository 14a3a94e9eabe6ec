#pragma once
// The app's one speaker: holds the service's voice list, chooses the voice of the speech language, synthesises the
// shown text into the speech files (marks, then audio), plays the audio and publishes, frame by frame, the
// displayed words being spoken (currentWordSpeaking).
//
// Threads: the service is called on workers (RunOnWorker); every result, the voice list's pages included, is
// handed to the main thread, where all of the state below lives. Nothing here is touched from a worker.
//
// Generations: every Speak and every Stop starts a new generation; a synthesis or load that finishes for an older
// one writes no flag, keeps no file and plays nothing, so a stop during preparation stays a stop.
//
//   AWSPollySpeaker::instance->setVoiceCode("fr");
//   auto speaking = AWSPollySpeaker::instance->Speak(text, SpeechState::ToGenerate);   // Task<void>, raises on failure
//   ... each frame: AWSPollySpeaker::currentWordSpeaking
//
// Failures of the service, of the files or of an empty text end Speak with std::runtime_error (or
// std::invalid_argument for an empty text), logged by the caller; the cache keys are set only once both files are
// whole, so a failed synthesis is never replayed as if it were complete.

#include "Engine/Core/Component.h"
#include "Engine/Core/StaticStores.h"
#include "Engine/Core/Task.h"
#include "Platform/Aws/AwsClientConfig.h"
#include "Scripts/Tools/Speech/SpeechPacket.h"
#include "Scripts/Tools/Speech/Voice.h"
#include "Scripts/Tools/SpeechToText/WordTextHighlight.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Aws {
class PollyClient;
}

namespace Corvane::Scripts::Tools::Speech {

// Whether the speech files already hold the audio of the text to speak.
enum class SpeechState { ToGenerate, AlreadyGenerated };

class AWSPollySpeaker : public Engine::Component {
public:
    using WordList = std::shared_ptr<const std::vector<int>>;
    using ClientConfigSource = std::function<Platform::Aws::AwsClientConfig()>;

    static constexpr int PACKET_LENGTH = 3000;
    static constexpr const char* FALLBACK_VOICE = "Joanna";
    static constexpr double HEALTHY_FRAME_LIMIT_MS = 100;

    static inline Engine::StaticInstance<AWSPollySpeaker> instance;

    // The service's voices in its order; an index into it is the stored voice choice. Main thread only.
    static inline std::vector<Voice> allVoices;
    static inline std::string voiceIsoCode = "en-GB";
    static inline std::string actualVoiceID;
    // The displayed words being spoken: [-1] before any reading, [0] when playback begins, the current group's
    // words while speaking, [-2] after a stop. A new list object is published only when the group changes.
    static inline WordList currentWordSpeaking = std::make_shared<const std::vector<int>>(std::vector<int> { -1 });
    static inline bool isTimerRunning = false;
    // Seconds on the speech's time line; -1 when stopped. Double: a float clock drifts from the audio by frames
    // within a long reading.
    static inline double timer = -1;
    static inline std::string currentTextSaved;
    static inline std::string lastVoiceID;
    static inline std::string lastVoiceVelocity;
    static inline std::vector<std::string> textpackets;
    // The packets of the speech files as last written whole.
    static inline std::vector<SpeechPacket> savedPackets;
    static inline std::unique_ptr<SpeechToText::WordTextHighlight> wth;
    static inline bool hasWaitForHealthyFrame = true;
    static inline bool languageChanged = false;
    static inline bool voiceChanged = false;
    // Where the client's region, endpoint and credentials come from; by default the configuration ("awsRegion",
    // "awsEndpointUrl") and the credentials of the environment or the owner-only credentials file.
    static inline ClientConfigSource clientConfigSource;

    std::string voiceCulture = "en";

    static Platform::Aws::AwsClientConfig ConfiguredClientConfig();

    // "N/A" switches the speaker off (stopping what plays); an unknown name selects English.
    void setVoiceCode(const std::string& vCulture);
    bool isSwitchedOn() const { return m_switchedOn; }

    // The member of "speechVoiceID" for the speech language: voiceIsoCode before its first "-" ("en" for "en-GB").
    static std::string VoiceLanguageKey();
    // The voice is offered for a language key: its code holds the key (so "en" takes "en-GB" and "en-US") and it
    // speaks with the standard engine.
    static bool SpeaksLanguage(const Voice& voice, const std::string& languageKey);
    static void UpdateVoiceFromAppStorage();
    static void setVoiceFromId(int id);
    static std::string GetVoiceIdFromIso();
    static int GetVoiceIndexIfFound();
    static std::string GetVoiceVelocity();
    static std::string CleanWordForPolly(const std::string& txt);
    // The SSML packets of an escaped text: PACKET_LENGTH code points each (the last the rest), a cut never inside
    // an entity; raises std::invalid_argument for an empty text.
    static std::vector<std::string> MakePackets(const std::string& escaped, const std::string& rate);

    Engine::Task<void> Speak(std::string text, SpeechState speechAlreadyGenerated);
    // The voice list again, when it is empty and no fetch runs; completes when that fetch ends.
    Engine::Task<void> getAvailableVoices();

    static double GetWordSelectedTimer(int ocrWordId);
    static WordList GetCurrentWords(double ms);
    static void Pause();
    static void UnPause();
    static void Stop();
    static void ResetTimer();
    static bool IsPlaying();
    // The speech audio holds a clip: a reading was loaded and not stopped since.
    static bool HasClip();

    // Every process-wide field back to its start value (scene reload, teardown, between tests).
    static void Reset();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct GeneratedFile {
        std::string temporaryPath;
        std::vector<SpeechPacket> packets;
    };

    using Client = std::shared_ptr<const Platform::Aws::PollyClient>;

    // Writes one speech file (format "json" or "mp3") from every packet on a worker, into a temporary file.
    // Static, like everything Speak does after its first wait: the speaker may be gone by then.
    static Engine::Task<GeneratedFile> GenerateFile(Client client, std::vector<std::string> packets, std::string fileName, std::string format);
    static Engine::Task<void> LoadClip(uint64_t generation);
    static void StartTimer();
    static void FrameStep();
    static void Publish(std::vector<int> words);
    static bool IsCurrent(uint64_t generation) { return generation == s_generation; }

    Client m_client;
    bool m_switchedOn = true;

    static inline uint64_t s_generation = 0;
    static inline bool s_fetchingVoices = false;
    static inline const bool s_resetRegistered = Engine::StaticStores::Register(&Reset);
};

}
