/*
 * Joins three sources into one row per supported language: the codes and names from ild, the
 * script from ald, and the feature flags decoded from a short string of letters. BuildTable writes
 * the rows in order through its add helper, and GetLanguageStorages builds them on the first call
 * and then returns the same vector. The order matters to readers: QuilboLanguage searches from the
 * top and takes the first match, and its sorts leave rows of equal priority as they stand here.
 */
#include "Scripts/Tools/Language/LanguageStorageDictionnary.h"

#include <string_view>

namespace Corvane::Scripts::Tools::Language {

namespace {

// Flags as letters: F feature lists, A UI language (A2: second in order), O recognition, T translation,
// R read-aloud, L right to left, G right-aligned. Every row offers syllable division and has priority 1.
LanguageFeatureFlag Flags(std::string_view letters)
{
    LanguageFeatureFlag flags;
    // Set before the letters are read, so that '2' can override AppPriority. An empty string still
    // yields both priorities and syllable division, with the other flags false.
    flags.FeaturePriority = 1;
    flags.AppPriority = 1;
    flags.IsForSyllableDivision = true;
    for (size_t i = 0; i < letters.size(); ++i) {
        switch (letters[i]) {
        case 'F': flags.IsForFeature = true; break;
        case 'A': flags.IsForApp = true; break;
        // Read as a letter of its own: "FA2OTR" sets IsForApp at 'A', then AppPriority to 2 here.
        case '2': flags.AppPriority = 2; break;
        case 'O': flags.IsForOcr = true; break;
        case 'T': flags.IsForTrad = true; break;
        case 'R': flags.IsForAudioReader = true; break;
        case 'L': flags.EnableTmpRtlForScriptLang = true; break;
        case 'G': flags.EnableTmpRightAlignForScriptLang = true; break;
        // An unknown or lower-case letter is skipped silently, so a typing slip leaves its flag
        // false.
        default: break;
        }
    }
    return flags;
}

std::vector<LanguageStorage> BuildTable()
{
    const auto& ild = LanguageStorageDictionnary::ild;
    const auto& ald = LanguageStorageDictionnary::ald;
    std::vector<LanguageStorage> ls;
    auto add = [&](const char* isoKey, const char* scriptKey, std::string_view flags) {
        LanguageStorage row;
        row.languageFeatureFlag = Flags(flags);
        // Copies the ISO row. A key the ISO table lacks throws std::out_of_range, which ends the
        // whole build, not just this row.
        row.isoLanguage = ild.GetLanguage(isoKey);
        row.alphabetLanguage = ald.GetAlphabet(scriptKey);
        ls.push_back(std::move(row));
    };
    // The first row is also the answer of GetLanguageStorageFromIsoProperty when nothing matches,
    // so putting another row on top changes that fallback.
    add("Afrikaans", "Latn", "FOT");
    add("Amharic", "Ethiopic", "FT");
    // Layout direction comes from L and G, not from the script key, so naming the script "Arab"
    // alone would leave both flags false.
    add("Arabic", "Arab", "FOTRLG");
    add("Azerbaijani", "Latn", "FT");
    add("Belarusian", "Display", "FO");
    add("Bulgarian", "Display", "FOT");
    add("Bengalî", "Bengali", "FOT");
    add("Bosnian", "Latn", "FT");
    add("Catalan", "Latn", "FOT");
    add("Czech", "Latn", "FOT");
    add("Welsh", "Latn", "FTR");
    add("Danish", "Latn", "FOTR");
    add("German", "Latn", "FOTR");
    add("Greek", "Display", "FOT");
    // Priority 2 puts English after French (FR) and Japanese, both 1, in the UI list. Standing
    // before the other English rows, it is also the one that "en" or "English" finds.
    add("English (GB)", "Latn", "FA2OTR");
    // No letters keeps a variant out of the feature and UI lists, yet it can still be found:
    // "en-US" reaches this row and its script through GetLanguageStorageFromIsoProperty.
    add("English (US)", "Latn", "");
    add("English (AU)", "Latn", "");
    add("Spanish", "Latn", "FOTR");
    add("Spanish (Mexico)", "Latn", "");
    add("Estonian", "Latn", "FOT");
    add("Farsi (Persian)", "Arab", "FOTLG");
    add("Finnish", "Latn", "FOT");
    add("French (FR)", "Latn", "FAOTR");
    add("French (CA)", "Latn", "");
    add("Irish", "Latn", "FT");
    add("Gujarâtî", "Gujarati", "FOT");
    add("Hausa", "Latn", "FT");
    add("Hebrew", "Hebrew", "FOLG");
    add("Hindi", "Devanagari", "FOTR");
    add("Croatian", "Latn", "FOT");
    add("Haitian Creole", "Latn", "FT");
    add("Hungarian", "Latn", "FOT");
    add("Armenian", "Armenian", "FOT");
    add("Indonesian", "Latn", "FOT");
    add("Icelandic", "Latn", "FOTR");
    add("Italian", "Latn", "FOTR");
    add("Japanese", "Jpan", "FAOTR");
    add("Georgian", "Georgian", "FT");
    add("Kazakh", "Latn", "FT");
    add("Khmer", "Khmer", "FO");
    add("Kannada", "Kannada", "FOT");
    add("Korean", "Korean", "FOTR");
    add("Lao", "Lao", "FO");
    add("Lithuanian", "Latn", "FOT");
    add("Latvian", "Latn", "FOT");
    add("Macedonian", "Display", "FOT");
    add("Malayâlam", "Malayalam", "FOT");
    add("Mongolian", "Latn", "FT");
    add("Marathi", "Devanagari", "FOT");
    add("Malay", "Latn", "FOT");
    add("Maltese", "Latn", "FT");
    add("Nepali", "Devanagari", "FO");
    add("Dutch", "Latn", "FOTR");
    add("Norwegian", "Latn", "FOTR");
    add("Panjabi", "Gurmukhi", "FOT");
    add("Polish", "Latn", "FOTR");
    add("Pashto", "Arab", "FT");
    add("Portuguese (Brazil)", "Latn", "FOTR");
    add("Portuguese", "Latn", "FTR");
    add("Romanian", "Latn", "FOTR");
    add("Russian", "Display", "FOTR");
    add("Sinhala", "Sinhala", "FT");
    add("Slovak", "Latn", "FOT");
    add("Slovenian", "Latn", "FOT");
    add("Somali", "Latn", "FT");
    add("Albanian", "Latn", "FOT");
    add("Serbian", "Display", "FOT");
    add("Swedish", "Latn", "FOTR");
    add("Swahili", "Latn", "FT");
    add("Tamil", "Tamil", "FOT");
    add("Telugu", "Telugu", "FOT");
    add("Thai", "Thai", "FOT");
    add("Filipino, Tagalog", "Latn", "FT");
    add("Turkish", "Latn", "FOTR");
    add("Ukrainian", "Display", "FOT");
    add("Urdu", "Arab", "FT");
    add("Uzbek", "Latn", "FT");
    add("Vietnamese", "Latn", "FOT");
    add("Yiddish", "Hebrew", "FO");
    add("Chinese (Simplified)", "Simplified Chinese", "FOT");
    add("Chinese (Traditional)", "Traditional Chinese", "FT");
    // No script bears this key: the lookup gives the Latin row.
    add("N/A", "N/A", "FO");
    return ls;
}

}

const std::vector<LanguageStorage>& LanguageStorageDictionnary::GetLanguageStorages()
{
    // Built once, on the first call; an exception from BuildTable leaves it unbuilt, and the next
    // call tries again.
    static const std::vector<LanguageStorage> ls = BuildTable();
    return ls;
}

}
