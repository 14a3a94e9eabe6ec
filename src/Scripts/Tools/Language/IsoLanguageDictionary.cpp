/*
 * Builds the table of languages and regional variants from which the supported languages are later
 * picked. BuildTable passes the rows through Add, which files each under its complete name, then
 * writes the closing "N/A" row directly. IsoLanguages keeps the result in a function-local static,
 * so the first caller triggers the build and later callers share the same object. GetLanguage
 * reads one row from it by key. LanguageStorageDictionnary names its rows by these same keys, so a
 * key changed here has to change there too.
 */
#include "Scripts/Tools/Language/IsoLanguageDictionary.h"

#include <utility>

namespace Corvane::Scripts::Tools::Language {

namespace {

// Named values for the last argument of Add. Where several rows share a Code, one of them is
// Default, except for "fa", where both rows are.
constexpr bool Default = true;
constexpr bool NotDefault = false;

// An empty name means the name is the complete name.
void Add(OrderedDictionary<ISOLanguage>& table, const std::string& completeName, const char* code, const char* alpha3,
    const char* name, const char* targetName, const char* codeIso, bool isDefault)
{
    ISOLanguage row;
    row.Code = code;
    row.CodeAlpha3 = alpha3;
    // Reads the first character, so name must point to a string, if only an empty one. "German
    // (AU)" passes "German" and gets that Name; "Afrikaans" passes "" and gets its complete name.
    row.Name = *name ? std::string(name) : completeName;
    row.CompleteName = completeName;
    row.TargetName = targetName;
    row.CodeISO = codeIso;
    row.IsDefault = isDefault;
    // A complete name used twice would raise no error: the later row would replace the earlier one
    // in the earlier position, leaving the table one row short.
    table.Add(completeName, std::move(row));
}

OrderedDictionary<ISOLanguage> BuildTable()
{
    OrderedDictionary<ISOLanguage> t;
    // Accents, letter case and the odd codes ("iw", Hindi's "en-IN", "fa-FA", the trailing blanks) are data.
    Add(t, "Afrikaans", "af", "afr", "", "", "af-ZA", Default);
    Add(t, "Amharic", "am", "amh", "", "", "am", Default);
    Add(t, "Arabic", "ar", "arb", "", "", "arb", Default);
    Add(t, "Azerbaijani", "az", "aze", "", "", "Cy-az-AZ ", Default);
    Add(t, "Belarusian", "be", "bel", "", "", "be-BY ", Default);
    Add(t, "Bulgarian", "bg", "bul", "", "", "bg-BG", Default);
    // The accent is part of the key, and keys are compared byte for byte, so code that asks for
    // this row must spell it the same way in the same encoding.
    Add(t, "Bengalî", "bn", "ben", "", "", "bn", Default);
    Add(t, "Bosnian", "bs", "bos", "", "", "bs", Default);
    Add(t, "Catalan", "ca", "cat", "", "", "ca-ES ", Default);
    Add(t, "Czech", "cs", "ces", "", "", "cs-CZ", Default);
    Add(t, "Welsh", "cy", "cym", "", "", "cy-GB", Default);
    Add(t, "Danish", "da", "dan", "", "", "da-DK", Default);
    Add(t, "German", "de", "deu", "", "", "de-DE", Default);
    Add(t, "German (AU)", "de", "deu", "German", "", "de-AT", NotDefault);
    Add(t, "Greek", "el", "ell", "", "", "el-GR", Default);
    // QuilboLanguage falls back on this row by its key when an input matches no feature language;
    // without the key that fallback would throw.
    Add(t, "English (GB)", "en", "eng", "English", "English", "en-GB", Default);
    Add(t, "English (US)", "en", "eng", "English", "English", "en-US", NotDefault);
    Add(t, "English (AU)", "en", "eng", "English", "English", "en-AU", NotDefault);
    Add(t, "English (Ireland)", "en", "eng", "English", "English", "en-IE", NotDefault);
    Add(t, "English (New Zealand)", "en", "eng", "English", "English", "en-NZ", NotDefault);
    Add(t, "English (South Africa)", "en", "eng", "English", "English", "en-ZA", NotDefault);
    Add(t, "English (Welsh)", "en", "eng", "English", "English", "en-GB-WLS", NotDefault);
    Add(t, "English (Indian)", "en", "eng", "English", "English", "en-IN", NotDefault);
    Add(t, "Spanish", "es", "spa", "", "", "es-ES", Default);
    // With no short name given, Name becomes "Spanish (Mexico)", so a search for the Name
    // "Spanish" does not match this row. The English and French variants share one Name instead.
    Add(t, "Spanish (Mexico)", "es", "spa", "", "", "es-MX", NotDefault);
    Add(t, "Spanish (US)", "es", "spa", "", "", "es-Us", NotDefault);
    Add(t, "Estonian", "et", "est", "", "", "et-EE", Default);
    Add(t, "Farsi (Persian)", "fa", "fas", "", "", "fa-FA", Default);
    // Shares the Code "fa" with Farsi; CodeAlpha3 "prs" and CodeISO "fa-AF" tell the two apart, a
    // search by Code alone does not.
    Add(t, "Dari", "fa", "prs", "", "", "fa-AF", Default);
    Add(t, "Finnish", "fi", "fin", "", "", "fi-FI", Default);
    Add(t, "French (FR)", "fr", "fra", "French", "Français", "fr-FR", Default);
    Add(t, "French (CA)", "fr", "fra", "French", "Français", "fr-CA", NotDefault);
    Add(t, "French (BE)", "fr", "fra", "French", "Français", "fr-BE", NotDefault);
    Add(t, "Irish", "ga", "gle", "", "", "ga", Default);
    Add(t, "Gujarâtî", "gu", "guj", "", "", "gu", Default);
    Add(t, "Hausa", "ha", "hau", "", "", "ha", Default);
    Add(t, "Hebrew", "iw", "heb", "", "", "iw", Default);
    Add(t, "Hindi", "hi", "hin", "", "", "en-IN", Default);
    Add(t, "Croatian", "hr", "hrv", "", "", "hr-HR", Default);
    Add(t, "Haitian Creole", "ht", "hat", "", "ht", "ht-HT", Default);
    Add(t, "Hungarian", "hu", "hun", "", "", "hu-HU", Default);
    Add(t, "Armenian", "hy", "hye", "", "", "hy-AM", Default);
    Add(t, "Indonesian", "id", "ind", "", "", "id-ID", Default);
    Add(t, "Icelandic", "is", "isl", "", "", "is-IS", Default);
    Add(t, "Italian", "it", "ita", "", "", "it-IT", Default);
    Add(t, "Japanese", "ja", "jpn", "", "日本語", "ja-JP", Default);
    Add(t, "Georgian", "ka", "kat", "", "", "ka-GE", Default);
    Add(t, "Kazakh", "kk", "kaz", "", "", "kk-KZ", Default);
    Add(t, "Khmer", "km", "khm", "", "", "km", Default);
    Add(t, "Kannada", "kn", "kan", "", "", "kn-IN", Default);
    Add(t, "Korean", "ko", "kor", "", "", "ko-KR", Default);
    Add(t, "Lao", "lo", "lao", "", "", "lo", Default);
    Add(t, "Lithuanian", "lt", "lit", "", "", "lt-LT", Default);
    Add(t, "Latvian", "lv", "lav", "", "", "lv-LV", Default);
    Add(t, "Macedonian", "mk", "mkd", "", "", "mk-MK", Default);
    Add(t, "Malayâlam", "ml", "mal", "", "", "ml", Default);
    Add(t, "Mongolian", "mn", "mon", "", "", "mn-MN", Default);
    Add(t, "Marathi", "mr", "mar", "", "", "mr-IN", Default);
    Add(t, "Malay", "ms", "msa", "", "", "ms-BN", Default);
    Add(t, "Maltese", "mt", "mlt", "", "", "mt", Default);
    Add(t, "Nepali", "ne", "nep", "", "", "ne", Default);
    Add(t, "Dutch", "nl", "nld", "", "", "nl-NL", Default);
    Add(t, "Dutch (Belgian)", "nl", "nld", "Dutch", "", "nl-BE", NotDefault);
    Add(t, "Norwegian", "no", "nob", "", "", "nb-NO", Default);
    Add(t, "Panjabi", "pa", "pan", "", "", "pa-IN", Default);
    Add(t, "Polish", "pl", "pol", "", "", "pl-PL", Default);
    Add(t, "Pashto", "ps", "pus", "", "", "ps", Default);
    Add(t, "Portuguese (Brazil)", "pt", "por", "", "", "pt-BR", Default);
    // The plain "pt" belongs to the Brazilian row, so this one carries its region in Code and in
    // CodeAlpha3, which keeps the two distinct under either field.
    Add(t, "Portuguese", "pt-PT", "por-PRT", "", "", "pt-PT", Default);
    Add(t, "Romanian", "ro", "ron", "", "", "ro-RO", Default);
    Add(t, "Russian", "ru", "rus", "", "", "ru-RU", Default);
    Add(t, "Sinhala", "si", "sin", "", "", "si", Default);
    Add(t, "Slovak", "sk", "slk", "", "", "sk-SK", Default);
    Add(t, "Slovenian", "sl", "slv", "", "", "sl-SI", Default);
    Add(t, "Somali", "so", "som", "", "", "so", Default);
    Add(t, "Albanian", "sq", "sqi", "", "", "sq-AL", Default);
    Add(t, "Serbian", "sr", "srp", "", "", "Cy-sr-SP", Default);
    Add(t, "Swedish", "sv", "swe", "", "", "sv-SE", Default);
    Add(t, "Swahili", "sw", "swa", "", "", "sw-KE", Default);
    Add(t, "Tamil", "ta", "tam", "", "", "ta-IN", Default);
    Add(t, "Telugu", "te", "tel", "", "", "te-IN", Default);
    Add(t, "Thai", "th", "tha", "", "", "th-TH", Default);
    Add(t, "Filipino, Tagalog", "tl", "tgl", "", "", "tl", Default);
    Add(t, "Turkish", "tr", "tur", "", "", "tr-TR", Default);
    Add(t, "Ukrainian", "uk", "ukr", "", "", "uk-UA", Default);
    Add(t, "Urdu", "ur", "urd", "", "", "ur-PK", Default);
    Add(t, "Uzbek", "uz", "uzb", "", "", "Cy-uz-UZ", Default);
    Add(t, "Vietnamese", "vi", "vie", "", "", "vi-VN", Default);
    Add(t, "Yiddish", "yi", "yid", "", "", "yi", Default);
    Add(t, "Chinese (Simplified)", "zh", "zho", "Chinese", "", "cmn-CN", Default);
    // Both Chinese rows have the Name "Chinese" and the CodeAlpha3 "zho". Code, CodeISO and
    // CompleteName are what separate them; a search by Name stops at whichever row it meets first.
    Add(t, "Chinese (Traditional)", "zh-TW", "zho", "Chinese", "", "zh-TW", Default);

    // The only row whose key is not its complete name.
    ISOLanguage none;
    none.Code = "N/A";
    none.CodeAlpha3 = "N/A";
    none.Name = "N/A";
    none.CompleteName = "NA";
    none.CodeISO = "N/A";
    none.IsDefault = true;
    // Goes straight to the table because the helper above would file the row under its
    // CompleteName, "NA". TargetName is left empty.
    t.Add("N/A", std::move(none));
    return t;
}

}

const OrderedDictionary<ISOLanguage>& IsoLanguageDictionary::IsoLanguages()
{
    // Initialised once, even if several threads arrive together. Should the build throw, nothing
    // is kept and the next call builds again. References to rows stay good until the program's
    // statics are destroyed.
    static const OrderedDictionary<ISOLanguage> table = BuildTable();
    return table;
}

const ISOLanguage& IsoLanguageDictionary::GetLanguage(const std::string& dictionaryKey) const
{
    // Uses no state of the instance, so even a temporary IsoLanguageDictionary can be asked and
    // the returned reference outlives it. The key is the complete name, not a code: "French (FR)"
    // finds a row, "fr" throws.
    return IsoLanguages().At(dictionaryKey);
}

}
