#pragma once
// The script table and the font lookups built on it. The table is built once, on first use, and never changes;
// instances carry no state, callers make one where they need it.

#include "Scripts/Tools/Language/AlphabetLanguage.h"
#include "Scripts/Tools/Language/OrderedDictionary.h"

#include <string>

namespace Corvane::Scripts::Tools::Language {

class AlphabetLanguageDictionary {
public:
    // The 23 scripts by key ("Latn", "Arab", ...), in table order.
    static const OrderedDictionary<AlphabetLanguage>& AlphabetLanguages();

    // The row under the key; an unknown key gives the "Latn" row.
    const AlphabetLanguage& GetAlphabet(const std::string& dictionaryKey) const;
    // The first font of the script that contains fontName (case-sensitive), or "N/A".
    std::string GetFontWithNameForAlphabet(const std::string& alphabet, const std::string& fontName) const;
    const OrderedDictionary<AlphabetLanguage>& GetAlphabetLanguageDictionnary() const;
    // The first row whose StorageName is storage and which has a font at fontId; null when none does.
    const AlphabetLanguage* GetAlphabetLanguageFromFontID(int fontId, const std::string& storage) const;
    // Font fontId of that row; "Comic Sans\Comic Sans" when there is no such row.
    std::string GetFontCompleteName(int fontId, const std::string& storage) const;
    bool IsLanguageDownloadable(int fontId, const std::string& storage) const;
    // The font in use: the setting "actualFontScript" names the script's storage key, which holds the font index.
    // Without the settings store, or when the stored key names no setting, the fallback font.
    std::string GetActiveFontCompleteName() const;

    static constexpr const char* FallbackFont = "Comic Sans\\Comic Sans";
};

}
