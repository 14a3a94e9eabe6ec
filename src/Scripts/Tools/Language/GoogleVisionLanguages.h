#pragma once
// Tally of the languages found word by word in a recognition answer; the most frequent is the text's main
// language. Main thread only.

#include "Engine/Core/StaticStores.h"
#include "Scripts/Tools/Language/WordLanguageTally.h"

#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::Language {

class GoogleVisionLanguages {
public:
    // Code -> count, in the order codes were first stored since the last Reset.
    static inline WordLanguageTally languageOccurences;

    static void Reset();
    static void StoreWordLanguage(const std::string& wordLanguage);
    // Codes by count, highest first; equal counts keep the order in which they were first stored.
    static std::vector<std::string> GetContentLanguages();

private:
    static inline const bool s_resetRegistered = Engine::StaticStores::Register(&Reset);
};

}
