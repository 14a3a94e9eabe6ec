#pragma once
// Where the speech files live: one place that both the speaker (its PATH) and the speech-mark reader
// (AWSPollySpeechMark::savedFilePath) take the folder from, set once at start, so neither can read or write
// elsewhere than the other.
//
//   SpeechFiles::SetFolder(PlatformServices::Folders().DataFolder());
//   SpeechFiles::PATH();   // "<data folder>/"

#include "Engine/Core/StaticStores.h"

#include <filesystem>
#include <string>

namespace Corvane::Scripts::Tools::Speech {

class SpeechFiles {
public:
    static constexpr const char* AUDIO_FILE_NAME = "speech.mp3";
    static constexpr const char* SPEECH_MARK_FILE_NAME = "speech.json";

    // Also points AWSPollySpeechMark::savedFilePath at the speech-mark file.
    static void SetFolder(const std::filesystem::path& folder);
    // The folder followed by "/"; empty until SetFolder.
    static const std::string& PATH() { return s_path; }

    static void Reset() { s_path.clear(); }

private:
    static inline std::string s_path;
    static inline const bool s_resetRegistered = Engine::StaticStores::Register(&Reset);
};

}
