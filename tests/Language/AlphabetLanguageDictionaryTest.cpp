/*
 * Checks how a script and a font index are turned into a font name, and what comes back when
 * either is unknown. The dictionary is not handed the storage manager that the fixture creates;
 * its active font follows the settings written there. That lookup takes two steps:
 * actualFontScript holds a storage key such as ArabFontID, and the setting of that name holds the
 * index into the script's font list. Misses are answered by a fallback font, the Latin row, "N/A"
 * or nullptr, depending on the method.
 */
#include "Scripts/Tools/Language/AlphabetLanguageDictionary.h"

#include "Engine/Core/GameObject.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Support/FrameDriver.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Corvane::Scripts::Tools::Language;
using Corvane::Scripts::Tools::Storage::AppDataValue;
using Corvane::Scripts::Tools::Storage::AppStorageManager;
using Corvane::Scripts::Tools::Storage::BuildModeEnum;

namespace {

class AlphabetLanguageDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Services are reset before the storage manager is created and again in TearDown, so Init
        // runs on fresh services in each test.
        Platform::PlatformServices::Reset();
        auto* object = Engine::GameObject::Create("Storage");
        store = object->AddComponent<AppStorageManager>();
        store->bm = BuildModeEnum::Testing;
        store->Init();
    }
    void TearDown() override { Platform::PlatformServices::Reset(); }

    // Declared first, so the driver exists before SetUp creates any game object and outlives the
    // other members.
    Tests::FrameDriver driver;
    // Not owned here: the component belongs to its game object, and a test that destroys that
    // object must not use this pointer afterwards.
    AppStorageManager* store = nullptr;
    AlphabetLanguageDictionary ald;
};

}

TEST_F(AlphabetLanguageDictionaryTest, FontCompleteNameByIndexAndStorageKey)
{
    struct Case { int fontId; const char* storage; const char* font; };
    // The index counts within the list of the row whose storage key matches exactly. The Latin
    // list has nine fonts, so 8 is the last valid index and 9 the first beyond it. "Latn" misses
    // because it is a script key and not a storage key, and "fontid" because case matters.
    const Case cases[] = {
        { 0, "fontID", "Andika\\Andika" },
        { 3, "fontID", "Luciole\\Luciole" },
        { 8, "fontID", "EcritureB-Line\\EcritureB-Line" },
        { 0, "ArabFontID", "NotoSans\\NotoSansArabic-Regular" },
        { 0, "JapnFontID", "NotoSans\\NotoSansJP-Regular" },
        { 0, "GurmukhiFontID", "NotoSans\\NotoSansGurmukhi-Regular" },
        // No such font: the fallback font, whatever the script.
        { 9, "fontID", "Comic Sans\\Comic Sans" },
        { -1, "fontID", "Comic Sans\\Comic Sans" },
        { 0, "Latn", "Comic Sans\\Comic Sans" },
        { 0, "fontid", "Comic Sans\\Comic Sans" },
        { 1, "ArabFontID", "Comic Sans\\Comic Sans" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.storage) + " " + std::to_string(c.fontId));
        EXPECT_EQ(ald.GetFontCompleteName(c.fontId, c.storage), c.font);
    }
    EXPECT_EQ(ald.GetAlphabetLanguageFromFontID(0, "HebrewFontID")->DefaultFont, "NotoSans\\NotoSansHebrew-Regular");
    // A known key is not enough: an index outside the row's list gives nullptr, so callers have to
    // check before using the row.
    EXPECT_EQ(ald.GetAlphabetLanguageFromFontID(1, "HebrewFontID"), nullptr);
}

TEST_F(AlphabetLanguageDictionaryTest, DownloadableOnlyForAnExistingFontOfADownloadedScript)
{
    EXPECT_TRUE(ald.IsLanguageDownloadable(0, "ArabFontID"));
    EXPECT_TRUE(ald.IsLanguageDownloadable(0, "KoreanFontID"));
    // The script is a downloaded one, but it has no font 1, and the missing font decides.
    EXPECT_FALSE(ald.IsLanguageDownloadable(1, "ArabFontID"));
    EXPECT_FALSE(ald.IsLanguageDownloadable(0, "fontID"));
    EXPECT_FALSE(ald.IsLanguageDownloadable(0, "JapnFontID"));
    EXPECT_FALSE(ald.IsLanguageDownloadable(0, "NoSuchFontID"));
}

TEST_F(AlphabetLanguageDictionaryTest, UnknownScriptKeysGiveTheLatinRow)
{
    // Unknown keys are not reported, so a caller cannot tell them from Latin by the result. Case
    // counts: "arab" gets the Latin row, "Arab" its own.
    EXPECT_EQ(ald.GetAlphabet("Cyrl").StorageName, "fontID");
    EXPECT_EQ(ald.GetAlphabet("").StorageName, "fontID");
    EXPECT_EQ(ald.GetAlphabet("arab").StorageName, "fontID");
    EXPECT_EQ(ald.GetAlphabet("Arab").StorageName, "ArabFontID");
    // Comparing addresses shows that the accessor gives the shared table itself and not a copy.
    EXPECT_EQ(&ald.GetAlphabetLanguageDictionnary(), &AlphabetLanguageDictionary::AlphabetLanguages());
}

TEST_F(AlphabetLanguageDictionaryTest, FontByNameIsTheFirstEntryContainingIt)
{
    // There is no row for this key, so the search runs through the Latin fonts.
    EXPECT_EQ(ald.GetFontWithNameForAlphabet("Cyrl", "Andika"), "Andika\\Andika");
    // "EcritureB" is also part of the "EcritureB-Line" name. The plain font is found because it
    // comes first in the list, so swapping the two in the table would change this result.
    EXPECT_EQ(ald.GetFontWithNameForAlphabet("Latn", "EcritureB"), "EcritureB\\EcritureB");
    EXPECT_EQ(ald.GetFontWithNameForAlphabet("Latn", "EcritureB-Line"), "EcritureB-Line\\EcritureB-Line");
    EXPECT_EQ(ald.GetFontWithNameForAlphabet("Latn", "andika"), "N/A");
    EXPECT_EQ(ald.GetFontWithNameForAlphabet("Latn", "QuickSand"), "N/A");
    // The text may match anywhere in the full name, here in the middle of the file part.
    EXPECT_EQ(ald.GetFontWithNameForAlphabet("Arab", "Arabic"), "NotoSans\\NotoSansArabic-Regular");
    EXPECT_EQ(ald.GetFontWithNameForAlphabet("Arab", "Andika"), "N/A");
}

TEST_F(AlphabetLanguageDictionaryTest, ActiveFontReadsTheScriptKeyThenItsIndex)
{
    // The defaults: the Latin script, its first font.
    EXPECT_EQ(ald.GetActiveFontCompleteName(), "Andika\\Andika");

    store->UpdateAppDataList("actualFontScript", "ArabFontID");
    store->UpdateAppDataList("ArabFontID", AppDataValue(int32_t { 0 }));
    EXPECT_EQ(ald.GetActiveFontCompleteName(), "NotoSans\\NotoSansArabic-Regular");
    // Index 4 is beyond the Arabic list and gives the fallback font, while the same index is valid
    // for Latin below.
    store->UpdateAppDataList("ArabFontID", AppDataValue(int32_t { 4 }));
    EXPECT_EQ(ald.GetActiveFontCompleteName(), "Comic Sans\\Comic Sans");

    store->UpdateAppDataList("actualFontScript", "fontID");
    store->UpdateAppDataList("fontID", AppDataValue(int32_t { 4 }));
    EXPECT_EQ(ald.GetActiveFontCompleteName(), "OpenDyslexic\\OpenDyslexic");
}

TEST_F(AlphabetLanguageDictionaryTest, EveryScriptStoresItsFontIndexUnderADeclaredSetting)
{
    // A script key that names no setting would make every font lookup in that script fall back.
    for (const auto& [key, row] : AlphabetLanguageDictionary::AlphabetLanguages()) {
        SCOPED_TRACE(key);
        // The index has to start at 0 for each script, because the check below compares the active
        // font with the first one of the row.
        EXPECT_EQ(store->GetIntAppDataValueFromKey(row.StorageName), 0);
        store->UpdateAppDataList("actualFontScript", row.StorageName);
        EXPECT_EQ(ald.GetActiveFontCompleteName(), row.FontAvailable.front());
    }
}

TEST_F(AlphabetLanguageDictionaryTest, ActiveFontFallsBackWhenTheStoredScriptKeyNamesNoSetting)
{
    // The capture has to exist before the lookup, or the message would be missed.
    Tests::LogCapture log;
    store->UpdateAppDataList("actualFontScript", "CyrlFontID");
    EXPECT_EQ(ald.GetActiveFontCompleteName(), "Comic Sans\\Comic Sans");
    EXPECT_TRUE(log.Contains("No data found with key : CyrlFontID"));

    Engine::GameObject::Destroy(store->gameObject());
    // The step lets the destruction take place before the instance is checked.
    driver.Step();
    ASSERT_FALSE(AppStorageManager::instance);
    // Without any storage manager the lookup must still return the fallback font and not follow
    // the empty instance.
    EXPECT_EQ(ald.GetActiveFontCompleteName(), "Comic Sans\\Comic Sans");
}
