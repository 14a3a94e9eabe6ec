#pragma once
// The script table and the font lookups built on it. The table is built once, on first use, and never changes;
// instances carry no state, callers make one where they need it.

#include "Scripts/Tools/Language/AlphabetLanguage.h"
#include "Scripts/Tools/Language/OrderedDictionary.h"

#include <functional>
#include <string>

namespace Corvane::Scripts::Tools::Language {

class AlphabetLanguageDictionary {
public:
    // What the active-font lookup reads from the settings: a string setting and an integer setting by key. Both may
    // throw for a key that no setting bears.
    struct SettingsReader {
        std::function<std::string(const std::string&)> GetString;
        std::function<int(const std::string&)> GetInt;
    };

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
    // The font in use: "actualFontScript" names the script's storage key, which holds the font index.
    std::string GetActiveFontCompleteName() const;

    // The settings store plugs itself in here; until then the active font is the fallback font.
    static void SetSettingsReader(SettingsReader reader);

    static constexpr const char* FallbackFont = "Comic Sans\\Comic Sans";
};

}
