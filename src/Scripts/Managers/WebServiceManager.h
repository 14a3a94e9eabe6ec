#pragma once
// Holds the three recognition callbacks, decides and saves the detected source language, and watches a running
// translation for a lost connection.
//
// Each callback holds at most one handler: setting it replaces the previous one, firing an empty one does
// nothing. The speech synthesiser, when it exists, sets `setVoiceCode` to follow the detected language.

#include "Engine/Core/Component.h"
#include "Engine/Core/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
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
    uint64_t BeginRun() { return ++m_lastRun; }
    uint64_t LastRun() const { return m_lastRun; }
    uint64_t FiringRun() const { return m_firingRun; }

    void FireTextRecognized(const std::string& result, uint64_t run = 0);
    void FireTextError(uint64_t run = 0);
    void FireTextErrorConnection() const;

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
    uint64_t m_lastRun = 0;
    uint64_t m_firingRun = 0;
};

}
