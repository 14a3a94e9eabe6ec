#pragma once
// Holds the three recognition callbacks, decides and saves the detected source language, and watches a running
// translation for a lost connection.
//
// Each callback holds at most one handler: setting it replaces the previous one, firing an empty one does
// nothing. The speech synthesiser, when it exists, sets `setVoiceCode` to follow the detected language.
//
// Beside them, each run's outcome (text, language, confidence, run number) goes once to every outcome listener,
// after the single handler: the result page and the tutorial listen there without taking the processing page's
// handlers.
//
//   auto subscription = events->SubscribeToOutcome([](const RecognitionOutcome& outcome) { ... });

#include "Engine/Core/Component.h"
#include "Engine/Core/Task.h"
#include "Scripts/Tools/CloudService/RecognitionOutcomeListeners.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace Corvane::Scripts::Tools::Language {
class AWSLanguages;
}

namespace Corvane::Scripts::Managers {

class WebServiceManager : public Engine::Component {
public:
    using OnTextRecognized = std::function<void(const std::string& result)>;
    using OnTextRecognizedError = std::function<void()>;
    using OCROnTextRecognizedErrorConnection = std::function<void()>;

    static inline Engine::StaticInstance<WebServiceManager> instance;
    // Set by the speech synthesiser while it exists.
    static inline std::function<void(const std::string& code)> setVoiceCode;

    // The source language from the store's languages (the main one), else the UI language's default language,
    // else "en"; saved as "sourceLanguageCode".
    void LanguageIdentifierProcessing();
    // Empties the detected language and saves "sourceLanguageCode" = "en" (no write when both already are so:
    // the capture page calls it every frame).
    void ResetSourceTextDetectedLanguage();
    std::shared_ptr<Tools::Language::AWSLanguages> GetLanguages() const;
    // Once a frame until the task completes; each frame it still runs without internet fires onTextErrorConnection.
    Engine::Routine WaitForTaskCompletion(Engine::Task<void> task);

    // Each run takes a number when it starts and fires its outcome with it, so a page can tell the outcome of the
    // run it started from that of an earlier run still in flight. 0: fired outside a run.
    uint64_t BeginRun();
    uint64_t LastRun() const { return m_lastRun; }
    uint64_t FiringRun() const { return m_firingRun; }

    // Each also delivers the run's outcome to the outcome listeners, once per run begun (0: every time).
    void FireTextRecognized(const std::string& result, uint64_t run = 0);
    void FireTextError(uint64_t run = 0);
    void FireTextErrorConnection() const;

    // The listener hears every outcome delivered while the subscription lives.
    Tools::CloudService::RecognitionOutcomeSubscription SubscribeToOutcome(Tools::CloudService::RecognitionOutcomeListeners::Listener listener);

    // Settings access for the recognition road: a missing store reads as the fallback and saves nothing; a
    // failure is logged, never thrown.
    static std::string ReadSetting(const std::string& key, const std::string& fallback = {});
    static bool ReadBoolSetting(const std::string& key);
    static void SaveSetting(const std::string& key, const std::string& value);
    static void SaveBoolSetting(const std::string& key, bool value);

    OnTextRecognized onTextRecognized;
    OnTextRecognizedError onTextError;
    OCROnTextRecognizedErrorConnection onTextErrorConnection;
    std::string SourceTextDetectedLanguage;
    std::string lastLanguageDetected;

protected:
    void Awake() override { instance.Set(this); }

private:
    void DeliverOutcome(const Tools::CloudService::RecognitionOutcome& outcome);

    uint64_t m_lastRun = 0;
    uint64_t m_firingRun = 0;
    // Begun, outcome not delivered yet.
    std::set<uint64_t> m_runsAwaitingOutcome;
    Tools::CloudService::RecognitionOutcomeListeners m_outcomeListeners;
};

}
