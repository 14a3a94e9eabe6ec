#pragma once
// One supported language: what the app offers in it, its codes and names, and its script.

#include "Scripts/Tools/Language/AlphabetLanguage.h"
#include "Scripts/Tools/Language/ISOLanguage.h"
#include "Scripts/Tools/Language/LanguageFeatureFlag.h"

#include <vector>

namespace Corvane::Scripts::Tools::Language {

class LanguageStorage {
public:
    // The 82 supported languages, in table order.
    static const std::vector<LanguageStorage>& GetDefaultLanguageStorage();

    LanguageFeatureFlag languageFeatureFlag;
    ISOLanguage isoLanguage;
    AlphabetLanguage alphabetLanguage;
};

}
