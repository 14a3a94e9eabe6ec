/*
 * Pins the content of three static tables: scripts with their fonts, ISO languages, and the
 * supported languages that join one of each with feature flags. Counts and order are checked over
 * whole tables, while chosen rows are compared field by field. The totals, the sample rows and the
 * list of unused languages depend on one another, so adding or moving a row usually means changing
 * several tests.
 */
#include "Scripts/Tools/Language/AlphabetLanguageDictionary.h"
#include "Scripts/Tools/Language/IsoLanguageDictionary.h"
#include "Scripts/Tools/Language/LanguageStorageDictionnary.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Corvane::Scripts::Tools::Language;

namespace {

// Keeps the table's own order, which lets the test compare positions as well as names.
std::vector<std::string> Keys(const OrderedDictionary<AlphabetLanguage>& table)
{
    std::vector<std::string> keys;
    for (const auto& entry : table)
        keys.push_back(entry.first);
    return keys;
}

}

TEST(AlphabetLanguageTable, HoldsTheTwentyThreeScriptsInOrder)
{
    const std::vector<std::string> expected = { "Latn", "Display", "Jpan", "Arab", "Devanagari", "Ethiopic", "Armenian",
        "Bengali", "Simplified Chinese", "Traditional Chinese", "Korean", "Georgian", "Gujarati", "Hebrew", "Kannada",
        "Malayalam", "Gurmukhi", "Sinhala", "Tamil", "Telugu", "Thai", "Lao", "Khmer" };
    EXPECT_EQ(Keys(AlphabetLanguageDictionary::AlphabetLanguages()), expected);
}

TEST(AlphabetLanguageTable, LatinAndJapaneseAreBuiltInAndEveryOtherScriptIsOneDownloadedFont)
{
    int downloadable = 0;
    // A set, so that its final size of 23 proves that no two scripts share a storage name.
    std::set<std::string> storageNames;
    for (const auto& [key, row] : AlphabetLanguageDictionary::AlphabetLanguages()) {
        SCOPED_TRACE(key);
        storageNames.insert(row.StorageName);
        EXPECT_EQ(row.IsLatin, key == "Latn");
        // These two ship with the application and have no files or size to show. The 23 scripts
        // less these 2 give the 21 downloadable ones counted below.
        if (key == "Latn" || key == "Jpan") {
            EXPECT_FALSE(row.IsFontDownloadable);
            EXPECT_TRUE(row.FontPathToDownload.empty());
            EXPECT_EQ(row.FilesSize, "");
            continue;
        }
        ++downloadable;
        EXPECT_TRUE(row.IsFontDownloadable);
        // Asserted, not just expected, because the next line reads the first element. The four
        // paths below are guarded in the same way.
        ASSERT_EQ(row.FontAvailable.size(), 1u);
        EXPECT_EQ(row.FontAvailable[0], row.DefaultFont);
        ASSERT_EQ(row.FontPathToDownload.size(), 4u);
        // The bundle itself is third in the list and the other names are built from it:
        // "notosansarabic" gives "notosansarabic.manifest.meta", "notosansarabic.meta" and
        // "notosansarabic.manifest".
        const std::string& base = row.FontPathToDownload[2];
        EXPECT_EQ(row.FontPathToDownload[0], base + ".manifest.meta");
        EXPECT_EQ(row.FontPathToDownload[1], base + ".meta");
        EXPECT_EQ(row.FontPathToDownload[3], base + ".manifest");
        EXPECT_FALSE(row.FilesSize.empty());
    }
    EXPECT_EQ(downloadable, 21);
    EXPECT_EQ(storageNames.size(), 23u);
}

TEST(AlphabetLanguageTable, RowsReadBackAsWritten)
{
    struct Case { const char* key; const char* storage; const char* font; const char* bundle; const char* size; };
    // The Gurmukhi bundle is spelled "notosansgumukhi", the same name that
    // FontLoader::BundleFileOf must give for that font.
    const Case cases[] = {
        { "Display", "DisplayFontID", "NotoSans\\NotoSansDisplay-Regular", "notosansdisplay", "965 Ko" },
        { "Arab", "ArabFontID", "NotoSans\\NotoSansArabic-Regular", "notosansarabic", "635 Ko" },
        { "Simplified Chinese", "SCFontID", "NotoSans\\NotoSansSC-Regular", "notosanssc", "29.8 Mo" },
        { "Korean", "KoreanFontID", "NotoSans\\NotoSansKorean-Regular", "notosanskorean", "16.5 Mo" },
        { "Gurmukhi", "GurmukhiFontID", "NotoSans\\NotoSansGurmukhi-Regular", "notosansgumukhi", "114 Ko" },
        { "Khmer", "KhmerFontID", "NotoSans\\NotoSansKhmer-Regular", "notosanskhmer", "144 Ko" },
    };
    const AlphabetLanguageDictionary ald;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const AlphabetLanguage& row = ald.GetAlphabet(c.key);
        EXPECT_EQ(row.StorageName, c.storage);
        EXPECT_EQ(row.DefaultFont, c.font);
        EXPECT_EQ(row.FontPathToDownload[2], c.bundle);
        EXPECT_EQ(row.FilesSize, c.size);
    }

    const AlphabetLanguage& latin = ald.GetAlphabet("Latn");
    EXPECT_EQ(latin.StorageName, "fontID");
    // The default font is not one of the nine in FontAvailable, unlike the downloaded scripts,
    // whose single available font is the default.
    EXPECT_EQ(latin.DefaultFont, "\\QuickSand");
    const std::vector<std::string> latinFonts = { "Andika\\Andika", "Atkinson Hyperlegible\\Atkinson Hyperlegible",
        "Comic Sans\\Comic Sans", "Luciole\\Luciole", "OpenDyslexic\\OpenDyslexic", "Poppins\\Poppins",
        "Sylexiad Sans\\Sylexiad Sans", "EcritureB\\EcritureB", "EcritureB-Line\\EcritureB-Line" };
    EXPECT_EQ(latin.FontAvailable, latinFonts);

    const AlphabetLanguage& japanese = ald.GetAlphabet("Jpan");
    EXPECT_EQ(japanese.StorageName, "JapnFontID");
    EXPECT_EQ(japanese.FontAvailable, std::vector<std::string> { "NotoSans\\NotoSansJP-Regular" });
}

TEST(IsoLanguageTable, HoldsNinetyTwoRowsKeyedByCompleteNameButTheLast)
{
    const auto& table = IsoLanguageDictionary::IsoLanguages();
    // The row count is asserted first, because the loop recognises the last row by its position,
    // 92.
    ASSERT_EQ(table.Count(), 92u);
    int defaults = 0;
    size_t position = 0;
    for (const auto& [key, row] : table) {
        ++position;
        // Adds one for each default row; with 13 rows that are not, the total is 92 - 13 = 79.
        defaults += row.IsDefault ? 1 : 0;
        if (position == 92) {
            // The one row whose key differs from its complete name, so code that looks rows up
            // must not treat the two as interchangeable.
            EXPECT_EQ(key, "N/A");
            EXPECT_EQ(row.CompleteName, "NA");
        } else {
            EXPECT_EQ(key, row.CompleteName);
        }
    }
    // Not default: German (AU), seven English variants, two Spanish, French (CA) and (BE), Dutch (Belgian).
    EXPECT_EQ(defaults, 92 - 13);
    EXPECT_EQ(table.begin()->first, "Afrikaans");
}

TEST(IsoLanguageTable, RowsReadBackAsWritten)
{
    struct Case { const char* key; ISOLanguage row; };
    // The values follow the field order Code, CodeAlpha3, Name, CompleteName, TargetName, CodeISO,
    // IsDefault. They are compared exactly, so the trailing space in "Cy-az-AZ ", the accents in
    // "Bengalî" and the lower-case s in "es-Us" are part of the expected data. Tidying the table
    // means changing them here too.
    const Case cases[] = {
        { "Azerbaijani", { "az", "aze", "Azerbaijani", "Azerbaijani", "", "Cy-az-AZ ", true } },
        { "Belarusian", { "be", "bel", "Belarusian", "Belarusian", "", "be-BY ", true } },
        { "Catalan", { "ca", "cat", "Catalan", "Catalan", "", "ca-ES ", true } },
        { "Bengalî", { "bn", "ben", "Bengalî", "Bengalî", "", "bn", true } },
        { "German (AU)", { "de", "deu", "German", "German (AU)", "", "de-AT", false } },
        { "English (GB)", { "en", "eng", "English", "English (GB)", "English", "en-GB", true } },
        { "English (Welsh)", { "en", "eng", "English", "English (Welsh)", "English", "en-GB-WLS", false } },
        { "Spanish (Mexico)", { "es", "spa", "Spanish (Mexico)", "Spanish (Mexico)", "", "es-MX", false } },
        { "Spanish (US)", { "es", "spa", "Spanish (US)", "Spanish (US)", "", "es-Us", false } },
        { "Farsi (Persian)", { "fa", "fas", "Farsi (Persian)", "Farsi (Persian)", "", "fa-FA", true } },
        { "Dari", { "fa", "prs", "Dari", "Dari", "", "fa-AF", true } },
        { "French (FR)", { "fr", "fra", "French", "French (FR)", "Français", "fr-FR", true } },
        { "French (BE)", { "fr", "fra", "French", "French (BE)", "Français", "fr-BE", false } },
        { "Gujarâtî", { "gu", "guj", "Gujarâtî", "Gujarâtî", "", "gu", true } },
        { "Hebrew", { "iw", "heb", "Hebrew", "Hebrew", "", "iw", true } },
        { "Hindi", { "hi", "hin", "Hindi", "Hindi", "", "en-IN", true } },
        { "Haitian Creole", { "ht", "hat", "Haitian Creole", "Haitian Creole", "ht", "ht-HT", true } },
        { "Japanese", { "ja", "jpn", "Japanese", "Japanese", "日本語", "ja-JP", true } },
        { "Malayâlam", { "ml", "mal", "Malayâlam", "Malayâlam", "", "ml", true } },
        { "Malay", { "ms", "msa", "Malay", "Malay", "", "ms-BN", true } },
        { "Norwegian", { "no", "nob", "Norwegian", "Norwegian", "", "nb-NO", true } },
        { "Portuguese", { "pt-PT", "por-PRT", "Portuguese", "Portuguese", "", "pt-PT", true } },
        { "Serbian", { "sr", "srp", "Serbian", "Serbian", "", "Cy-sr-SP", true } },
        { "Filipino, Tagalog", { "tl", "tgl", "Filipino, Tagalog", "Filipino, Tagalog", "", "tl", true } },
        { "Chinese (Simplified)", { "zh", "zho", "Chinese", "Chinese (Simplified)", "", "cmn-CN", true } },
        { "Chinese (Traditional)", { "zh-TW", "zho", "Chinese", "Chinese (Traditional)", "", "zh-TW", true } },
        { "N/A", { "N/A", "N/A", "N/A", "NA", "", "N/A", true } },
    };
    const IsoLanguageDictionary ild;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const ISOLanguage& row = ild.GetLanguage(c.key);
        EXPECT_EQ(row.Code, c.row.Code);
        EXPECT_EQ(row.CodeAlpha3, c.row.CodeAlpha3);
        EXPECT_EQ(row.Name, c.row.Name);
        EXPECT_EQ(row.CompleteName, c.row.CompleteName);
        EXPECT_EQ(row.TargetName, c.row.TargetName);
        EXPECT_EQ(row.CodeISO, c.row.CodeISO);
        EXPECT_EQ(row.IsDefault, c.row.IsDefault);
    }
}

TEST(IsoLanguageTable, AKeyOutsideTheTableIsAnError)
{
    const IsoLanguageDictionary ild;
    EXPECT_EQ(ild.GetLanguage("N/A").CompleteName, "NA");
    // Lookup goes by key and not by complete name, so "NA" is not found although a row carries it.
    // It is also case-sensitive, as the next line shows.
    EXPECT_THROW(ild.GetLanguage("NA"), std::out_of_range);
    EXPECT_THROW(ild.GetLanguage("english (gb)"), std::out_of_range);
}

TEST(LanguageStorageTable, HoldsEightyTwoRowsWithTheStatedFlagTotals)
{
    const auto& ls = LanguageStorageDictionnary::GetLanguageStorages();
    // Stops on a wrong count, since all the totals below are for 82 rows.
    ASSERT_EQ(ls.size(), 82u);
    // Compares addresses: both calls must give the same table, not an equal copy.
    EXPECT_EQ(&LanguageStorage::GetDefaultLanguageStorage(), &ls);

    // One counter per flag, plus the rows that have none of the seven; a bool adds 1 or 0.
    int f = 0, a = 0, o = 0, t = 0, r = 0, l = 0, g = 0, none = 0;
    for (const LanguageStorage& row : ls) {
        const LanguageFeatureFlag& flags = row.languageFeatureFlag;
        SCOPED_TRACE(row.isoLanguage.CompleteName);
        f += flags.IsForFeature;
        a += flags.IsForApp;
        o += flags.IsForOcr;
        t += flags.IsForTrad;
        r += flags.IsForAudioReader;
        l += flags.EnableTmpRtlForScriptLang;
        g += flags.EnableTmpRightAlignForScriptLang;
        // Syllable division is left out of this test because it is set on every row, and counting
        // it would make the number zero.
        none += !(flags.IsForFeature || flags.IsForApp || flags.IsForOcr || flags.IsForTrad || flags.IsForAudioReader
            || flags.EnableTmpRtlForScriptLang || flags.EnableTmpRightAlignForScriptLang);
        EXPECT_TRUE(flags.IsForSyllableDivision);
        EXPECT_EQ(flags.FeaturePriority, 1);
        // Only English (GB) has a different application priority, 2 instead of 1.
        EXPECT_EQ(flags.AppPriority, row.isoLanguage.CompleteName == "English (GB)" ? 2 : 1);
    }
    EXPECT_EQ(f, 78);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(o, 58);
    EXPECT_EQ(t, 71);
    EXPECT_EQ(r, 21);
    EXPECT_EQ(l, 3);
    EXPECT_EQ(g, 3);
    // 82 rows less the 78 feature rows leave 4, the same 4 that have no flag. So a row with any of
    // the other six flags is also a feature row.
    EXPECT_EQ(none, 4);
}

TEST(LanguageStorageTable, RowsJoinTheirIsoRowAndScript)
{
    // The index fixes the row's place in the table, so inserting a language shifts the expected
    // index of the rows after it.
    struct Case { size_t index; const char* completeName; const char* storageName; const char* flags; };
    // Flags as letters: F feature, A app, O recognition, T translation, R read-aloud, L right to left, G right-aligned.
    const Case cases[] = {
        { 0, "Afrikaans", "fontID", "FOT" },
        { 2, "Arabic", "ArabFontID", "FOTRLG" },
        { 4, "Belarusian", "DisplayFontID", "FO" },
        { 14, "English (GB)", "fontID", "FAOTR" },
        { 15, "English (US)", "fontID", "" },
        { 20, "Farsi (Persian)", "ArabFontID", "FOTLG" },
        { 22, "French (FR)", "fontID", "FAOTR" },
        { 27, "Hebrew", "HebrewFontID", "FOLG" },
        { 36, "Japanese", "JapnFontID", "FAOTR" },
        { 54, "Panjabi", "GurmukhiFontID", "FOT" },
        { 58, "Portuguese", "fontID", "FTR" },
        { 78, "Yiddish", "HebrewFontID", "FO" },
        { 79, "Chinese (Simplified)", "SCFontID", "FOT" },
        { 80, "Chinese (Traditional)", "TCFontID", "FT" },
        { 81, "NA", "fontID", "FO" },
    };
    // The cases with A are rows 14, 22 and 36, which are all three application languages of the
    // totals above. Likewise the three rows with L and G are Arabic, Farsi and Hebrew. Yiddish
    // uses the Hebrew font but has neither flag.
    const auto& ls = LanguageStorageDictionnary::GetLanguageStorages();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.completeName);
        // at() throws on an index past the end, so a table that has become shorter fails the test
        // instead of being read out of bounds.
        const LanguageStorage& row = ls.at(c.index);
        EXPECT_EQ(row.isoLanguage.CompleteName, c.completeName);
        EXPECT_EQ(row.alphabetLanguage.StorageName, c.storageName);
        const LanguageFeatureFlag& flags = row.languageFeatureFlag;
        // Letters are added in the fixed order F, A, O, T, R, L, G, and the expected strings must
        // be written in that order too. English (GB) gives "FAOTR", and English (US), with no
        // flag, an empty string.
        std::string letters;
        letters += flags.IsForFeature ? "F" : "";
        letters += flags.IsForApp ? "A" : "";
        letters += flags.IsForOcr ? "O" : "";
        letters += flags.IsForTrad ? "T" : "";
        letters += flags.IsForAudioReader ? "R" : "";
        letters += flags.EnableTmpRtlForScriptLang ? "L" : "";
        letters += flags.EnableTmpRightAlignForScriptLang ? "G" : "";
        EXPECT_EQ(letters, c.flags);
    }
}

TEST(LanguageStorageTable, TenIsoRowsAreInNoSupportedRow)
{
    // Collects the complete names in use; what the ISO table has beyond them is unused. Of 92
    // rows, 10 are left over, so the 82 supported rows name 82 different languages.
    std::set<std::string> used;
    for (const LanguageStorage& row : LanguageStorageDictionnary::GetLanguageStorages())
        used.insert(row.isoLanguage.CompleteName);
    std::set<std::string> unused;
    for (const auto& [key, row] : IsoLanguageDictionary::IsoLanguages()) {
        // Compares complete names, not keys: the last row has the key "N/A" but is stored as "NA",
        // and by its key it would wrongly appear unused.
        if (!used.count(row.CompleteName))
            unused.insert(row.CompleteName);
    }
    // A language that becomes supported has to leave this list, and the row count and flag totals
    // above change with it.
    const std::set<std::string> expected = { "German (AU)", "English (Ireland)", "English (New Zealand)",
        "English (South Africa)", "English (Welsh)", "English (Indian)", "Spanish (US)", "Dari", "French (BE)",
        "Dutch (Belgian)" };
    EXPECT_EQ(unused, expected);
}

TEST(LanguageFeatureFlag, TenArgumentConstructorTakesTheValuesInDeclarationOrder)
{
    // The flags alternate between true and false and the priorities differ, so swapping two
    // neighbouring flags or the two priorities in the constructor fails a check below.
    const LanguageFeatureFlag flags(true, 3, false, 4, true, false, true, false, true, false);
    EXPECT_TRUE(flags.IsForFeature);
    EXPECT_EQ(flags.FeaturePriority, 3);
    EXPECT_FALSE(flags.IsForApp);
    EXPECT_EQ(flags.AppPriority, 4);
    EXPECT_TRUE(flags.IsForOcr);
    EXPECT_FALSE(flags.IsForTrad);
    EXPECT_TRUE(flags.IsForAudioReader);
    EXPECT_FALSE(flags.IsForSyllableDivision);
    EXPECT_TRUE(flags.EnableTmpRtlForScriptLang);
    EXPECT_FALSE(flags.EnableTmpRightAlignForScriptLang);
}
