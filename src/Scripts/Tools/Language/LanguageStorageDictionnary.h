#pragma once
// The table of supported languages: each row joins an ISO row and a script row to its feature flags. Built once,
// on first use.

#include "Scripts/Tools/Language/AlphabetLanguageDictionary.h"
#include "Scripts/Tools/Language/IsoLanguageDictionary.h"
#include "Scripts/Tools/Language/LanguageStorage.h"

#include <vector>

namespace Corvane::Scripts::Tools::Language {

class LanguageStorageDictionnary {
public:
    static inline const IsoLanguageDictionary ild {};
    static inline const AlphabetLanguageDictionary ald {};

    static const std::vector<LanguageStorage>& GetLanguageStorages();
};

}
