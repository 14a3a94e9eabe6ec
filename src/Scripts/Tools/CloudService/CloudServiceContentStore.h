#pragma once
// The one process-wide record of the last recognition and the last translation. Values only: no logic, no events,
// nothing kept across restarts. Written and read on the main thread.

#include "Engine/Core/StaticStores.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::CloudService {

class CloudServiceContentStore {
public:
    CloudServiceContentStore() = delete;

    static void SaveToHuminazeContent(const std::string& text) { humanContent = text; }
    static void SaveLanguages(const std::vector<std::string>& detectedLanguages) { languages = detectedLanguages; }
    static void SaveSourceLanguage(const std::string& language) { sourceLanguage = language; }
    static void SaveTargetLanguage(const std::string& language) { targetLanguage = language; }
    static void SaveTranslatedHumanContent(const std::string& content) { translatedHumanContent = content; }
    static void SaveLineAndWordCount(int32_t line, int32_t word)
    {
        lineCount = line;
        wordCount = word;
    }
    static void SaveGlobalConfidence(float confidence) { globalConfidence = confidence; }
    static void SaveIntersectingPerBlock(const std::vector<int32_t>& intersections) { numberOfIntersectionsPerBlock = intersections; }

    // The main language, or an empty text when none was found (readers must not index an empty list).
    static std::string MainLanguage() { return languages.empty() ? std::string() : languages.front(); }

    static inline std::string humanContent;
    // Main language first.
    static inline std::vector<std::string> languages;
    static inline std::string sourceLanguage;
    static inline std::string targetLanguage;
    static inline std::string translatedHumanContent;
    static inline int32_t lineCount = 0;
    static inline int32_t wordCount = 0;
    // 0 to 1; 0 stands for none.
    static inline float globalConfidence = 0;
    static inline std::vector<int32_t> numberOfIntersectionsPerBlock;

    // Back to no recognition and no translation (scene reload, teardown, between tests).
    static void Reset()
    {
        humanContent.clear();
        languages.clear();
        sourceLanguage.clear();
        targetLanguage.clear();
        translatedHumanContent.clear();
        lineCount = 0;
        wordCount = 0;
        globalConfidence = 0;
        numberOfIntersectionsPerBlock.clear();
    }

private:
    static inline const bool s_resetRegistered = Engine::StaticStores::Register(&Reset);
};

}
