/*
 * Checks that reading or saving a setting through SettingsAccess never throws at its caller: a
 * failed access gives the fallback, or false for a save. With a store running, each failing key is
 * logged once however often it is asked for; with no store there is no log line at all. The tests
 * start a real AppStorageManager inside a frame driver, call the static accessors, and count the
 * captured log lines. Platform services are reset before and after each test, so no saved value
 * passes from one to the next.
 */
#include "Engine/Core/GameObject.h"
#include "Platform/Preferences/IPreferences.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/Language/AlphabetLanguageDictionary.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"
#include "Support/FrameDriver.h"
#include "Support/LogCapture.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace Corvane::Scripts::Tools::Storage;
using Corvane::Scripts::Tools::Language::AlphabetLanguageDictionary;

namespace {

struct SettingsAccessTest : testing::Test {
    Tests::FrameDriver driver;

    void SetUp() override { Platform::PlatformServices::Reset(); }
    void TearDown() override { Platform::PlatformServices::Reset(); }

    AppStorageManager* Start()
    {
        auto* store = Engine::GameObject::Create("Storage")->AddComponent<AppStorageManager>();
        store->Init();
        return store;
    }

    // Counts lines that contain the text, not occurrences: a line holding it twice counts once.
    static size_t LinesWith(const Tests::LogCapture& log, const std::string& text)
    {
        auto lines = log.Lines();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
};

}

TEST_F(SettingsAccessTest, AFailedAccessGivesTheFallbackAndIsLoggedOnceWithItsKey)
{
    // One failing access, with the key its log line must name.
    struct Case {
        const char* what;
        std::string key;
        std::function<bool()> access; // true when the fallback came back
    };
    const Case cases[] = {
        { "text of an unknown key", "noSuchText", [] { return SettingsAccess::TryGetString("noSuchText", "fallback") == "fallback"; } },
        { "bool of an unknown key", "noSuchFlag", [] { return SettingsAccess::TryGetBool("noSuchFlag", true); } },
        { "int of an unknown key", "noSuchNumber", [] { return SettingsAccess::TryGetInt("noSuchNumber", -7) == -7; } },
        { "int of a text that is no number", "confusion", [] { return SettingsAccess::TryGetInt("confusion", -7) == -7; } },
        { "save under an unknown key", "noSuchSetting", [] { return !SettingsAccess::TrySave("noSuchSetting", "x"); } },
    };
    // One store serves all five cases. Their keys differ, so a line logged for one case can't use
    // up the single line of another.
    auto* store = Start();
    store->UpdateAppDataList("confusion", "b d");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps the count to that case's own three calls.
        Tests::LogCapture log;
        for (int i = 0; i < 3; ++i) // as a caller run every frame
            EXPECT_TRUE(c.access());
        // The searched text stops after "not ", so the same check fits reads and saves whatever
        // word follows, as in "Setting noSuchText not read".
        EXPECT_EQ(LinesWith(log, "Setting " + c.key + " not "), 1u);
    }
    // A store of a new run reports again.
    Engine::GameObject::Destroy(store->gameObject());
    driver.Step();
    Start();
    Tests::LogCapture log;
    // The first store already logged this key, so a line here shows that the memory of logged keys
    // ended with that store.
    EXPECT_EQ(SettingsAccess::TryGetInt("noSuchNumber", -7), -7);
    EXPECT_TRUE(log.Contains("Setting noSuchNumber not read -> No data found with key : noSuchNumber"));
}

TEST_F(SettingsAccessTest, ReadsAndSavesThroughTheStoreAndWithoutOneGivesTheFallbackQuietly)
{
    {
        // Nothing has called Start yet, so these accesses find no store.
        Tests::LogCapture log;
        EXPECT_EQ(SettingsAccess::TryGetString("language", "none"), "none");
        EXPECT_FALSE(SettingsAccess::TrySave("language", "English"));
        EXPECT_EQ(AlphabetLanguageDictionary().GetActiveFontCompleteName(), AlphabetLanguageDictionary::FallbackFont);
        EXPECT_TRUE(log.Lines().empty());
    }
    Start();
    EXPECT_TRUE(SettingsAccess::TrySave("language", "English"));
    EXPECT_TRUE(SettingsAccess::TrySave("autoSpeak", true));
    EXPECT_EQ(SettingsAccess::TryGetString("language"), "English");
    EXPECT_TRUE(SettingsAccess::TryGetBool("autoSpeak"));
    // Nothing here saved fontSize; 30 is the value the store has after Init.
    EXPECT_EQ(SettingsAccess::TryGetInt("fontSize"), 30);
    // Reads past the store to show that the save also reached the platform preferences.
    EXPECT_EQ(Platform::PlatformServices::Preferences().GetString("language"), "English");
}

TEST_F(SettingsAccessTest, TheActiveFontOfAScriptKeyNamingNoSettingIsTheFallbackLoggedOnce)
{
    auto* store = Start();
    // The value of actualFontScript is itself used as the key of a font setting, and this one
    // names none.
    store->UpdateAppDataList("actualFontScript", "noSuchFontID");
    Tests::LogCapture log;
    // Each round builds a new dictionary object, so logging once can't depend on that object's own
    // fields.
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_EQ(AlphabetLanguageDictionary().GetActiveFontCompleteName(), AlphabetLanguageDictionary::FallbackFont);
    EXPECT_EQ(LinesWith(log, "noSuchFontID"), 1u);
}
