/*
 * Builds the table of writing systems and answers font questions from it. A font in use is stored
 * as two settings: one names a script's storage key, and the setting under that key holds an index
 * into the script's font list. GetActiveFontCompleteName reads both, and
 * GetAlphabetLanguageFromFontID turns the pair into a row, checking the index for the other
 * lookups. Pairs that match no row end in the fallback font, so callers still get a name.
 */
#include "Scripts/Tools/Language/AlphabetLanguageDictionary.h"

#include "Scripts/Tools/Storage/SettingsAccess.h"

#include <utility>

namespace Corvane::Scripts::Tools::Language {

namespace {

// A script whose fonts are downloaded: its one font is also its default, and its bundle is four files.
AlphabetLanguage Downloadable(std::string storageName, std::string font, const std::string& bundle, std::string size)
{
    AlphabetLanguage row;
    row.IsLatin = false;
    row.StorageName = std::move(storageName);
    // Copied here and moved on the next line; the other way round, the default would be taken from
    // a moved-from string.
    row.DefaultFont = font;
    row.FontAvailable = { std::move(font) };
    // For "notosansthai" the names are "notosansthai.manifest.meta", "notosansthai.meta",
    // "notosansthai" and "notosansthai.manifest".
    row.FontPathToDownload = { bundle + ".manifest.meta", bundle + ".meta", bundle, bundle + ".manifest" };
    row.IsFontDownloadable = true;
    row.FilesSize = std::move(size);
    return row;
}

OrderedDictionary<AlphabetLanguage> BuildTable()
{
    OrderedDictionary<AlphabetLanguage> table;

    AlphabetLanguage latin;
    latin.IsLatin = true;
    latin.StorageName = "fontID";
    latin.DefaultFont = "\\QuickSand";
    // Positions in this list are what the settings store, so add new fonts at the end: one put in
    // the middle would change the font of readers who chose a later one. The default font above is
    // not in the list, so no index reaches it.
    latin.FontAvailable = {
        "Andika\\Andika",
        "Atkinson Hyperlegible\\Atkinson Hyperlegible",
        "Comic Sans\\Comic Sans",
        "Luciole\\Luciole",
        "OpenDyslexic\\OpenDyslexic",
        "Poppins\\Poppins",
        "Sylexiad Sans\\Sylexiad Sans",
        "EcritureB\\EcritureB",
        "EcritureB-Line\\EcritureB-Line",
    };
    table.Add("Latn", std::move(latin));

    table.Add("Display", Downloadable("DisplayFontID", "NotoSans\\NotoSansDisplay-Regular", "notosansdisplay", "965 Ko"));

    // Filled in by hand because this font is built in: the download flag stays false and the file
    // list and size stay empty.
    AlphabetLanguage japanese;
    japanese.StorageName = "JapnFontID";
    japanese.DefaultFont = "NotoSans\\NotoSansJP-Regular";
    japanese.FontAvailable = { japanese.DefaultFont };
    table.Add("Jpan", std::move(japanese));

    table.Add("Arab", Downloadable("ArabFontID", "NotoSans\\NotoSansArabic-Regular", "notosansarabic", "635 Ko"));
    table.Add("Devanagari", Downloadable("DevanagariFontID", "NotoSans\\NotoSansDevanagari-Regular", "notosansdevanagari", "145 Ko"));
    table.Add("Ethiopic", Downloadable("EthiopicFontID", "NotoSans\\NotoSansEthiopic-Regular", "notosansethiopic", "235 Ko"));
    table.Add("Armenian", Downloadable("ArmenianFontID", "NotoSans\\NotoSansArmenian-Regular", "notosansarmenian", "72 Ko"));
    table.Add("Bengali", Downloadable("BengaliFontID", "NotoSans\\NotoSansBengali-Regular", "notosansbengali", "80 Ko"));
    table.Add("Simplified Chinese", Downloadable("SCFontID", "NotoSans\\NotoSansSC-Regular", "notosanssc", "29.8 Mo"));
    table.Add("Traditional Chinese", Downloadable("TCFontID", "NotoSans\\NotoSansTC-Regular", "notosanstc", "19.5 Mo"));
    table.Add("Korean", Downloadable("KoreanFontID", "NotoSans\\NotoSansKorean-Regular", "notosanskorean", "16.5 Mo"));
    table.Add("Georgian", Downloadable("GeorgianFontID", "NotoSans\\NotoSansGeorgian-Regular", "notosansgeorgian", "130 Ko"));
    table.Add("Gujarati", Downloadable("GujaratiFontID", "NotoSans\\NotoSansGujarati-Regular", "notosansgujarati", "123 Ko"));
    table.Add("Hebrew", Downloadable("HebrewFontID", "NotoSans\\NotoSansHebrew-Regular", "notosanshebrew", "53 Ko"));
    table.Add("Kannada", Downloadable("KannadaFontID", "NotoSans\\NotoSansKannada-Regular", "notosanskannada", "140 Ko"));
    table.Add("Malayalam", Downloadable("MalayalamFontID", "NotoSans\\NotoSansMalayalam-Regular", "notosansmalayalam", "160 Ko"));
    // The content host spells this bundle without the r.
    table.Add("Gurmukhi", Downloadable("GurmukhiFontID", "NotoSans\\NotoSansGurmukhi-Regular", "notosansgumukhi", "114 Ko"));
    table.Add("Sinhala", Downloadable("SinhalaFontID", "NotoSans\\NotoSansSinhala-Regular", "notosanssinhala", "167 Ko"));
    table.Add("Tamil", Downloadable("TamilFontID", "NotoSans\\NotoSansTamil-Regular", "notosanstamil", "129 Ko"));
    table.Add("Telugu", Downloadable("TeluguFontID", "NotoSans\\NotoSansTelugu-Regular", "notosanstelugu", "129 Ko"));
    table.Add("Thai", Downloadable("ThaiFontID", "NotoSans\\NotoSansThai-Regular", "notosansthai", "61 Ko"));
    table.Add("Lao", Downloadable("LaoFontID", "NotoSans\\NotoSansLao-Regular", "notosanslao", "59 Ko"));
    table.Add("Khmer", Downloadable("KhmerFontID", "NotoSans\\NotoSansKhmer-Regular", "notosanskhmer", "144 Ko"));
    return table;
}

}

const OrderedDictionary<AlphabetLanguage>& AlphabetLanguageDictionary::AlphabetLanguages()
{
    // Made on the first call and kept until the program ends, so references and row pointers
    // handed out by the lookups stay valid.
    static const OrderedDictionary<AlphabetLanguage> table = BuildTable();
    return table;
}

const AlphabetLanguage& AlphabetLanguageDictionary::GetAlphabet(const std::string& dictionaryKey) const
{
    if (const AlphabetLanguage* row = AlphabetLanguages().Find(dictionaryKey))
        return *row;
    // Relies on BuildTable adding "Latn"; renaming that key would break the fallback for unknown
    // scripts.
    return AlphabetLanguages().At("Latn");
}

std::string AlphabetLanguageDictionary::GetFontWithNameForAlphabet(const std::string& alphabet, const std::string& fontName) const
{
    for (const std::string& font : GetAlphabet(alphabet).FontAvailable) {
        // A part of the name is enough and list order decides: "EcritureB" gives
        // "EcritureB\EcritureB", while "EcritureB-Line" passes it and gives the ruled font. An
        // unknown script searches the Latin fonts.
        if (font.find(fontName) != std::string::npos)
            return font;
    }
    return "N/A";
}

const OrderedDictionary<AlphabetLanguage>& AlphabetLanguageDictionary::GetAlphabetLanguageDictionnary() const
{
    return AlphabetLanguages();
}

const AlphabetLanguage* AlphabetLanguageDictionary::GetAlphabetLanguageFromFontID(int fontId, const std::string& storage) const
{
    for (const auto& [key, row] : AlphabetLanguages()) {
        // The index must fit the matching row: with "fontID" 0 to 8 give the Latin row and 9 gives
        // null; with "ThaiFontID" only 0 is accepted. Negative values are refused before the cast
        // to an unsigned type.
        if (row.StorageName == storage && fontId >= 0 && static_cast<size_t>(fontId) < row.FontAvailable.size())
            return &row;
    }
    return nullptr;
}

std::string AlphabetLanguageDictionary::GetFontCompleteName(int fontId, const std::string& storage) const
{
    if (const AlphabetLanguage* row = GetAlphabetLanguageFromFontID(fontId, storage))
        return row->FontAvailable[static_cast<size_t>(fontId)];
    return FallbackFont;
}

bool AlphabetLanguageDictionary::IsLanguageDownloadable(int fontId, const std::string& storage) const
{
    const AlphabetLanguage* row = GetAlphabetLanguageFromFontID(fontId, storage);
    // An index outside the script's list also gives false, even when the script's fonts are
    // downloaded.
    return row && row->IsFontDownloadable;
}

std::string AlphabetLanguageDictionary::GetActiveFontCompleteName() const
{
    // Texts are styled from here every frame: a stored script key that names no setting must not stop them.
    const std::string storage = Storage::SettingsAccess::TryGetString("actualFontScript");
    if (storage.empty())
        return FallbackFont;
    // The default of -1 fits no row, so a missing index ends in the fallback font. With
    // "ArabFontID" as the stored key and 0 under it, the result is
    // "NotoSans\NotoSansArabic-Regular".
    return GetFontCompleteName(Storage::SettingsAccess::TryGetInt(storage, -1), storage);
}

}
