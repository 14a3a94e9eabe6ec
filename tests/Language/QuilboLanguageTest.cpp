/*
 * Pins down how the language table answers lookups, by expected result rather than by internals.
 * InitLanguagesFromStorage turns the table's rows into static lists, and the name, code and
 * cloud-service lookups are then tried against them with hits, near misses and unknown inputs. The
 * lookups differ in what they match and in what a miss returns: the first row, an English value,
 * the text "Not found" or an empty optional. Because the lists are static, they must be built
 * before the lookups run and outlive each test. The last test covers a separate static tally of
 * word languages, which it resets itself.
 */
#include "Scripts/Tools/Language/AWSLanguages.h"
#include "Scripts/Tools/Language/AppLanguageCode.h"
#include "Scripts/Tools/Language/GoogleVisionLanguages.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"

#include <gtest/gtest.h>

#include <clocale>
#include <iterator>
#include <string>
#include <vector>

using namespace Corvane::Scripts::Tools::Language;

namespace {

// The lists belong to QuilboLanguage and not to the fixture object, so a change made by one test
// would be seen by the next.
class QuilboLanguageTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture, often on lists that are already built, so the call has
    // to replace their contents and not append to them.
    void SetUp() override { QuilboLanguage::InitLanguagesFromStorage(); }
};

// Reduces a list to strings so that a failed comparison prints readable names. Order and
// duplicates are kept, so comparing two results also checks the order of the rows.
std::vector<std::string> CompleteNames(const std::vector<ISOLanguage>& languages)
{
    std::vector<std::string> names;
    for (const ISOLanguage& language : languages)
        names.push_back(language.CompleteName);
    return names;
}

}

TEST_F(QuilboLanguageTest, InitBuildsTheFeatureAndUiLanguageLists)
{
    // With 78 feature rows out of 82, four rows are in the table but not in the feature list. A
    // lookup over the table can therefore succeed where one over the features falls back.
    EXPECT_EQ(QuilboLanguage::languageStorage.size(), 82u);
    EXPECT_EQ(CompleteNames(QuilboLanguage::availableAppLanguages),
        (std::vector<std::string> { "French (FR)", "Japanese", "English (GB)" }));

    // The 78 feature rows in table order, and every one of them is a default language.
    std::vector<std::string> featureRows;
    for (const LanguageStorage& row : QuilboLanguage::languageStorage) {
        if (row.languageFeatureFlag.IsForFeature)
            featureRows.push_back(row.isoLanguage.CompleteName);
    }
    // Fixes the count of the expected list first: if the flags were lost and both lists came out
    // empty, the comparisons below would pass without proving anything.
    ASSERT_EQ(featureRows.size(), 78u);
    EXPECT_EQ(CompleteNames(QuilboLanguage::availableLanguages), featureRows);
    EXPECT_EQ(CompleteNames(QuilboLanguage::GetDefaultLanguages()), featureRows);

    // A second start builds the same lists, not longer ones.
    QuilboLanguage::InitLanguagesFromStorage();
    // Appending instead of rebuilding would give 156 and 6 here, or more, since SetUp has already
    // built the lists once.
    EXPECT_EQ(QuilboLanguage::availableLanguages.size(), 78u);
    EXPECT_EQ(QuilboLanguage::availableAppLanguages.size(), 3u);
}

TEST_F(QuilboLanguageTest, StorageLookupAcceptsNameCodeCodeIsoOrCompleteName)
{
    struct Case { const char* input; const char* completeName; };
    // The expected value is the complete name because short names are shared: "pt-PT" and "pt"
    // lead to two different Portuguese rows, and "English" has to settle on the GB row although US
    // and AU rows exist. Matching is exact, so "FR" misses where "fr" hits, and "ca-ES" misses
    // without its blank. A miss gives no signal of its own; it returns the same row as a real
    // request for Afrikaans.
    const Case cases[] = {
        // Code
        { "iw", "Hebrew" },
        { "pt-PT", "Portuguese" },
        { "pt", "Portuguese (Brazil)" },
        { "zh-TW", "Chinese (Traditional)" },
        { "N/A", "NA" },
        { "fr", "French (FR)" },
        { "en", "English (GB)" },
        { "es", "Spanish" },
        // CodeISO, exact with its trailing blank
        { "en-US", "English (US)" },
        { "fr-CA", "French (CA)" },
        { "cmn-CN", "Chinese (Simplified)" },
        { "ca-ES ", "Catalan" },
        { "en-IN", "Hindi" },
        // Name
        { "English", "English (GB)" },
        { "French", "French (FR)" },
        { "Spanish", "Spanish" },
        { "Chinese", "Chinese (Simplified)" },
        { "Japanese", "Japanese" },
        // CompleteName
        { "English (AU)", "English (AU)" },
        { "Spanish (Mexico)", "Spanish (Mexico)" },
        { "NA", "NA" },
        // No row: the first row
        { "auto", "Afrikaans" },
        { "he", "Afrikaans" },
        { "", "Afrikaans" },
        { "ca-ES", "Afrikaans" },
        { "FR", "Afrikaans" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(QuilboLanguage::GetLanguageStorageFromIsoProperty(c.input).isoLanguage.CompleteName, c.completeName);
    }
    // The lookup returns the whole row, so the font storage name and the right-to-left flag come
    // along with the language.
    EXPECT_EQ(QuilboLanguage::GetLanguageStorageFromIsoProperty("N/A").alphabetLanguage.StorageName, "fontID");
    EXPECT_EQ(QuilboLanguage::GetLanguageStorageFromIsoProperty("iw").alphabetLanguage.StorageName, "HebrewFontID");
    EXPECT_TRUE(QuilboLanguage::GetLanguageStorageFromIsoProperty("iw").languageFeatureFlag.EnableTmpRtlForScriptLang);
}

TEST_F(QuilboLanguageTest, StorageLookupBeforeTheListsAreBuiltAnswersFromTheTable)
{
    // Puts the class in its state before the first Init. Callers may ask for a row that early, and
    // must get the same answers as later, including the first row for "auto".
    QuilboLanguage::languageStorage.clear();
    struct Case { const char* input; const char* completeName; const char* storageName; };
    const Case cases[] = {
        { "Japanese", "Japanese", "JapnFontID" },
        { "iw", "Hebrew", "HebrewFontID" },
        { "French", "French (FR)", "fontID" },
        { "auto", "Afrikaans", "fontID" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const LanguageStorage& row = QuilboLanguage::GetLanguageStorageFromIsoProperty(c.input);
        EXPECT_EQ(row.isoLanguage.CompleteName, c.completeName);
        EXPECT_EQ(row.alphabetLanguage.StorageName, c.storageName);
    }
    // Leaves the lists built for tests outside this fixture, which do not run its SetUp.
    QuilboLanguage::InitLanguagesFromStorage();
}

TEST_F(QuilboLanguageTest, EverySupportedLanguageIsFoundByItsCompleteName)
{
    // Complete names are unique, so each row finds itself; the last row also by its key "N/A".
    for (const LanguageStorage& row : QuilboLanguage::languageStorage) {
        SCOPED_TRACE(row.isoLanguage.CompleteName);
        // Comparing addresses proves that the very row is returned, not a copy or a similar one. A
        // miss would return the first row and so fail for every other row. Two rows with the same
        // complete name would fail too, since one lookup yields one address.
        EXPECT_EQ(&QuilboLanguage::GetLanguageStorageFromIsoProperty(row.isoLanguage.CompleteName), &row);
    }
    EXPECT_EQ(&QuilboLanguage::GetLanguageStorageFromIsoProperty("N/A"), &QuilboLanguage::languageStorage.back());
}

TEST_F(QuilboLanguageTest, NameLookupsOverTheFeatureLanguages)
{
    // Any of the row's identifiers leads to its short name, which drops the region: "English (GB)"
    // gives "English" and "zh-TW" gives "Chinese".
    EXPECT_EQ(QuilboLanguage::GetLanguageName("fr"), "French");
    EXPECT_EQ(QuilboLanguage::GetLanguageName("French"), "French");
    EXPECT_EQ(QuilboLanguage::GetLanguageName("ja-JP"), "Japanese");
    EXPECT_EQ(QuilboLanguage::GetLanguageName("English (GB)"), "English");
    EXPECT_EQ(QuilboLanguage::GetLanguageName("zh-TW"), "Chinese");
    EXPECT_EQ(QuilboLanguage::GetLanguageTargetName("ja"), "日本語");
    EXPECT_EQ(QuilboLanguage::GetLanguageTargetName("French"), "Français");
    EXPECT_EQ(QuilboLanguage::GetLanguageTargetName("ht"), "ht");
    EXPECT_EQ(QuilboLanguage::GetLanguageName("es"), "Spanish");
    // German is known but has no target name, and the empty string is returned as it is. The
    // English fallback is for inputs that match no language, so callers must be ready for an empty
    // result.
    EXPECT_EQ(QuilboLanguage::GetLanguageTargetName("de"), "");
}

TEST_F(QuilboLanguageTest, NameLookupsFallBackToEnglishForAnInputNoFeatureLanguageHas)
{
    // A stored UI language that matches nothing (an old or merged value) still names a language.
    for (const char* input : { "", "Klingon", "french", "en-US", "English (US)" }) {
        SCOPED_TRACE(input);
        EXPECT_EQ(QuilboLanguage::GetLanguageName(input), "English");
        EXPECT_EQ(QuilboLanguage::GetLanguageTargetName(input), "English");
    }
}

TEST_F(QuilboLanguageTest, CodeLookupsOverTheDefaultLanguagesWithTheirFallbacks)
{
    EXPECT_EQ(QuilboLanguage::GetCodeLanguage("Japanese"), "ja");
    EXPECT_EQ(QuilboLanguage::GetCodeLanguage("French"), "fr");
    EXPECT_EQ(QuilboLanguage::GetCodeLanguage("English"), "en");
    EXPECT_EQ(QuilboLanguage::GetCodeLanguage("Chinese"), "zh");
    EXPECT_EQ(QuilboLanguage::GetCodeLanguage("Portuguese"), "pt-PT");
    // An unknown name gives "en". "Spanish (Mexico)" does too, although the storage lookup accepts
    // that complete name.
    EXPECT_EQ(QuilboLanguage::GetCodeLanguage("Klingon"), "en");
    EXPECT_EQ(QuilboLanguage::GetCodeLanguage("Spanish (Mexico)"), "en");

    // The input is now a code. "iw" comes back unchanged because it is known, whereas "he" is not
    // and gets the English value, "en-GB". Each lookup falls back to English in its own format,
    // hence "eng" for the three-letter codes below.
    EXPECT_EQ(QuilboLanguage::GetIsoLanguage("de"), "de-DE");
    EXPECT_EQ(QuilboLanguage::GetIsoLanguage("es"), "es-ES");
    EXPECT_EQ(QuilboLanguage::GetIsoLanguage("iw"), "iw");
    EXPECT_EQ(QuilboLanguage::GetIsoLanguage("he"), "en-GB");

    EXPECT_EQ(QuilboLanguage::GetCodeAlpha3Language("pt-PT"), "por-PRT");
    EXPECT_EQ(QuilboLanguage::GetCodeAlpha3Language("xx"), "eng");
}

TEST_F(QuilboLanguageTest, AwsLanguagesCopyCodeAndName)
{
    std::vector<Language> aws = QuilboLanguage::GetAwsLanguage();
    ASSERT_EQ(aws.size(), 78u);
    EXPECT_EQ(aws.front().Code, "af");
    EXPECT_EQ(aws.front().Name, "Afrikaans");
    // The last row tells the fields apart: its name is "N/A" while its complete name is "NA", so
    // this shows that the short name is copied.
    EXPECT_EQ(aws.back().Code, "N/A");
    EXPECT_EQ(aws.back().Name, "N/A");
}

TEST_F(QuilboLanguageTest, CloudServiceCodeLookupIgnoresAsciiCaseAndComparesWholeCodes)
{
    const AWSLanguages aws;
    ASSERT_EQ(aws.availableLanguages.size(), 78u);
    // Unlike the storage lookup, this one accepts "FR". The role makes no difference to the answer
    // for this language, and "fr-FR" is not shortened to "fr" to find a match.
    EXPECT_EQ(aws.GetLanguageNameAvailableFromCode("FR", LanguageCodeRole::Source), "French");
    EXPECT_EQ(aws.GetLanguageNameAvailableFromCode("FR", LanguageCodeRole::Target), "French");
    EXPECT_EQ(aws.GetLanguageNameAvailableFromCode("fr-FR", LanguageCodeRole::Source), "Not found");
    EXPECT_EQ(aws.GetLanguageNameAvailableFromCode("PT-pt", LanguageCodeRole::Target), "Portuguese");
    EXPECT_EQ(aws.GetLanguageNameAvailableFromCode("ZH-tw", LanguageCodeRole::Target), "Chinese");
    EXPECT_FALSE(aws.FindLanguageFromAvailablesWithCode("").has_value());
    EXPECT_EQ(aws.FindLanguageFromAvailablesWithCode("IW")->CompleteName, "Hebrew");
}

TEST_F(QuilboLanguageTest, CloudServiceCodeLookupDoesNotFollowTheUserLocale)
{
    // Under a Turkish locale, locale-aware folding maps "I" to a dotless i and "IW" would miss Hebrew.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The name returned by setlocale can be overwritten by the next call, so it is copied before
    // the locale is switched.
    std::string saved = previous ? previous : "C";
    // A null result means the locale is not installed and the current one stays in force; the
    // checks below still run and must hold either way.
    bool turkish = std::setlocale(LC_ALL, "tr_TR.UTF-8") != nullptr;
    const AWSLanguages aws;
    EXPECT_EQ(aws.GetLanguageNameAvailableFromCode("IW", LanguageCodeRole::Source), "Hebrew");
    EXPECT_EQ(aws.GetLanguageNameAvailableFromCode("ID", LanguageCodeRole::Source), "Indonesian");
    // Non-ASCII letters are never folded onto ASCII ones.
    EXPECT_EQ(aws.GetLanguageNameAvailableFromCode("\xC4\xB0w", LanguageCodeRole::Source), "Not found");
    // The locale is shared by the whole process, so it must be put back for later tests. The
    // checks above are EXPECT and do not leave the function, so this line is reached even when one
    // fails.
    std::setlocale(LC_ALL, saved.c_str());
    if (!turkish)
        GTEST_LOG_(INFO) << "tr_TR.UTF-8 is not installed; checked under the current locale only";
}

TEST_F(QuilboLanguageTest, AutoCodesResolveForEachUiLanguage)
{
    struct Case { const char* uiLanguage; const char* targetName; const char* code; const char* storageName; };
    const Case cases[] = {
        { "French", "Français", "fr", "fontID" },
        { "English", "English", "en", "fontID" },
        { "Japanese", "日本語", "ja", "JapnFontID" },
    };
    // Ties the cases to the built list: adding a UI language without adding its case here stops
    // the test.
    ASSERT_EQ(QuilboLanguage::availableAppLanguages.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uiLanguage);
        EXPECT_EQ(QuilboLanguage::GetLanguageName(c.uiLanguage), c.uiLanguage);
        EXPECT_EQ(QuilboLanguage::GetLanguageTargetName(c.uiLanguage), c.targetName);
        // The translation run passes the UI language's code as the system language.
        const std::string systemLanguage = QuilboLanguage::GetCodeLanguage(c.uiLanguage);
        EXPECT_EQ(systemLanguage, c.code);
        // Only "auto" is replaced by the system language; an explicit "de" passes through whatever
        // the UI language is.
        EXPECT_EQ(AppLanguageCode::DetectTargetLanguageCode("auto", systemLanguage), c.code);
        EXPECT_EQ(AppLanguageCode::DetectTargetLanguageCode("de", systemLanguage), "de");
        // The UI language's script and fonts are built in: nothing to download before the first frame.
        const LanguageStorage& row = QuilboLanguage::GetLanguageStorageFromIsoProperty(c.uiLanguage);
        EXPECT_TRUE(row.languageFeatureFlag.IsForApp);
        EXPECT_EQ(row.alphabetLanguage.StorageName, c.storageName);
        EXPECT_TRUE(row.alphabetLanguage.FontPathToDownload.empty());
    }
    // The keyword is matched with its case, so "Auto" is treated as a code and returned unchanged.
    // For the source language, a missing value counts as "auto".
    EXPECT_EQ(AppLanguageCode::DetectTargetLanguageCode("Auto", "fr"), "Auto");
    EXPECT_EQ(AppLanguageCode::DetectSourceLanguageCode(std::nullopt, "en"), "en");
    EXPECT_EQ(AppLanguageCode::DetectSourceLanguageCode(std::string("auto"), "en"), "en");
    EXPECT_EQ(AppLanguageCode::DetectSourceLanguageCode(std::string("iw"), "en"), "iw");
}

TEST(GoogleVisionLanguages, TallyOrdersByCountThenByFirstSeen)
{
    // The tally is static, so counts left by earlier code would change the order.
    GoogleVisionLanguages::Reset();
    for (const char* code : { "fr", "en", "en", "de", "fr" })
        GoogleVisionLanguages::StoreWordLanguage(code);
    // fr and en both have two words and de has one; fr comes before en because it was seen first.
    EXPECT_EQ(GoogleVisionLanguages::GetContentLanguages(), (std::vector<std::string> { "fr", "en", "de" }));

    GoogleVisionLanguages::StoreWordLanguage("de");
    GoogleVisionLanguages::StoreWordLanguage("de");
    // Reading the list does not clear the counts: de rises from one to three and moves to the
    // front, while fr and en keep their order.
    EXPECT_EQ(GoogleVisionLanguages::GetContentLanguages(), (std::vector<std::string> { "de", "fr", "en" }));

    GoogleVisionLanguages::Reset();
    EXPECT_TRUE(GoogleVisionLanguages::GetContentLanguages().empty());
}
