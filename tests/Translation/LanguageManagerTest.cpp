/*
 * Checks how LanguageManager reads .po texts, chooses a language and answers GetText, and how
 * JapaneseTextAdjuster swaps blanks. A fixture case starts with a temporary folder, a settings
 * store in Testing mode and a manager that is not initialised yet. It writes its own .po resources
 * and then loads them through InitTranslation, SwitchTranslationTo or LoadLanguage, so whatever a
 * load should find has to be written first. Results are read back from the manager's table, the
 * saved "language" setting, the log and the labels.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Scripts/Tools/Translation/JapaneseTextAdjuster.h"
#include "Scripts/Tools/Translation/LanguageManager.h"
#include "Scripts/Tools/Translation/UILocalizeText.h"
#include "Support/FrameDriver.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

using Corvane::Scripts::Tools::Storage::AppStorageManager;
using Corvane::Scripts::Tools::Storage::BuildModeEnum;
using Corvane::Scripts::Tools::Translation::JapaneseTextAdjuster;
using Corvane::Scripts::Tools::Translation::LanguageManager;
using Table = std::map<std::string, std::string>;

namespace {

// The ideographic space in UTF-8: one character, three bytes.
const std::string U3000 = "\xE3\x80\x80";

struct LanguageManagerTest : testing::Test {
    Tests::FrameDriver driver;
    Tests::LogCapture log;
    // Borrowed: PlatformServices owns the object, so this must not be used after the Reset in
    // TearDown.
    Platform::TemporaryFolders* folders = nullptr;
    AppStorageManager* store = nullptr;
    LanguageManager* manager = nullptr;

    void SetUp() override
    {
        Platform::PlatformServices::Reset();
        auto owned = std::make_unique<Platform::TemporaryFolders>();
        // Taken before the move below, which leaves owned empty.
        folders = owned.get();
        Platform::PlatformServices::SetFolders(std::move(owned));
        auto* init = Engine::GameObject::Create("AppInit");
        store = init->AddComponent<AppStorageManager>();
        // Set before Init, so that the store starts up in Testing mode.
        store->bm = BuildModeEnum::Testing;
        store->Init();
        manager = init->AddComponent<LanguageManager>();
    }
    void TearDown() override { Platform::PlatformServices::Reset(); }

    void WritePo(const std::string& language, const std::string& text)
    {
        auto folder = folders->ResourcesFolder() / "Languages";
        std::filesystem::create_directories(folder);
        // Binary mode keeps "\r\n" and a byte order mark exactly as the case wrote them. The
        // temporary stream closes at the end of the statement, so the file is complete before a
        // load reads it.
        std::ofstream(folder / (language + ".po"), std::ios::binary) << text;
    }
    // Overwrites the same French resource each time and calls LoadLanguage directly.
    // SwitchTranslationTo would not do here: for the language already loaded it saves the setting
    // but does not read the file again.
    Table Loaded(const std::string& text)
    {
        WritePo("French", text);
        manager->LoadLanguage("French", LanguageManager::LANGUAGES_FOLDER);
        return TableOf(*manager);
    }
    // A manager without a table counts as an empty one. The copy into a sorted map makes the
    // comparison independent of the order in the manager's container.
    static Table TableOf(const LanguageManager& m) { return m.textTable ? Table(m.textTable->begin(), m.textTable->end()) : Table {}; }
};

}

TEST_F(LanguageManagerTest, ReadsTheEdgeCasesOfTheLineReader)
{
    struct Case {
        // Printed when the row fails, to tell the rows apart.
        const char* what;
        std::string po;
        Table table;
    };
    // A line that starts with a marker opens a key or a translation; other non-empty lines are
    // joined to the open one with "\n" before them, even a "#" line. So an empty msgid followed by
    // "first" and "second" gives "\nfirst\nsecond". The marker text is removed wherever it occurs
    // in a marker line, and the closing quote is cut, twice if two stand there: say """ becomes
    // say ". A continued line loses its closing quote too, but keeps a marker that stands after a
    // blank.
    const std::vector<Case> cases {
        { "pairs split by an empty line", "msgid \"Hello\"\nmsgstr \"Bonjour\"\n\nmsgid \"Yes\"\nmsgstr \"Oui\"\n",
            { { "Hello", "Bonjour" }, { "Yes", "Oui" } } },
        { "continued key", "msgid \"\"\n\"first\"\n\"second\"\nmsgstr \"deux\"\n", { { "\nfirst\nsecond", "deux" } } },
        { "comment after a translation", "msgid \"Hello\"\nmsgstr \"Bonjour\"\n# note\nmsgid \"Yes\"\nmsgstr \"Oui\"\n",
            { { "Hello", "Bonjour\n# note" }, { "Yes", "Oui" } } },
        { "lines before the first marker", "# header\n\nmsgid \"A\"\nmsgstr \"B\"", { { "A", "B" } } },
        { "escapes stay as written", "msgid \"Tab\\there\"\nmsgstr \"Tab\\tici\"\n", { { "Tab\\there", "Tab\\tici" } } },
        { "Windows line ends", "msgid \"Hello\"\r\nmsgstr \"Bonjour\"\r\n\r\nmsgid \"Yes\"\r\nmsgstr \"Oui\"\r\n",
            { { "Hello", "Bonjour" }, { "Yes", "Oui" } } },
        { "a key without translation is not kept", "msgid \"A\"\nmsgstr \"B\"\nmsgid \"Lonely\"\n", { { "A", "B" } } },
        { "a quoted end is cut once more", "msgid \"say \"\"\"\nmsgstr \"dis\"\n", { { "say \"", "dis" } } },
        { "a byte order mark", "\xEF\xBB\xBFmsgid \"A\"\nmsgstr \"B\"\n", { { "A", "B" } } },
        { "every marker in a line is removed", "msgid \"a msgid \"b\"\nmsgstr \"c msgstr \"d\"\n", { { "a b", "c d" } } },
        { "a second key line replaces the pending key", "msgid \"A\"\nmsgid \"B\"\nmsgstr \"b\"\n", { { "B", "b" } } },
        { "a second translation line replaces the first", "msgid \"A\"\nmsgstr \"1\"\nmsgstr \"2\"\n", { { "A", "2" } } },
        { "a translation before any key", "msgstr \"orphan\"\nmsgid \"A\"\nmsgstr \"a\"\n", { { "A", "a" } } },
        { "continued translation", "msgid \"A\"\nmsgstr \"\"\n\"one\"\n\"two\"\n", { { "A", "\none\ntwo" } } },
        { "an empty translation", "msgid \"A\"\nmsgstr \"\"\n", { { "A", "" } } },
        { "a marker after a blank continues the key", "msgid \"A\"\n msgid \"x\"\nmsgstr \"a\"\n", { { "A\n msgid \"x", "a" } } },
    };
    // EXPECT rather than ASSERT, so one failing row does not hide the rows after it. Each load
    // replaces the table, so nothing carries over between rows.
    for (auto& c : cases)
        EXPECT_EQ(Loaded(c.po), c.table) << c.what;
}

TEST_F(LanguageManagerTest, TheFirstOfTwoEqualKeysWinsAndEmptyKeysAreSkipped)
{
    // Four pairs go in and two come out: "header" has an empty key, and "Si" comes after "Oui" for
    // the same key. "No" follows the repeated key and is still read, so a skipped pair does not
    // end the load.
    const Table table = Loaded("msgid \"\"\nmsgstr \"header\"\nmsgid \"Yes\"\nmsgstr \"Oui\"\nmsgid \"Yes\"\nmsgstr \"Si\"\nmsgid \"No\"\nmsgstr \"Non\"\n");
    EXPECT_EQ(table, (Table { { "Yes", "Oui" }, { "No", "Non" } }));
    EXPECT_TRUE(log.Contains("[textTable] key already added : Yes"));
    EXPECT_TRUE(log.Contains("[textTable] key already added : "));
}

TEST_F(LanguageManagerTest, EachLoadReplacesTheTableAndAMissingResourceKeepsIt)
{
    WritePo("French", "msgid \"Yes\"\nmsgstr \"Oui\"\n");
    WritePo("Japanese", "msgid \"No\"\nmsgstr \"いいえ\"\n");
    // Nothing has been saved yet, so the store's default language, French, is loaded.
    manager->InitTranslation();
    EXPECT_EQ(manager->currentLanguage, "French");
    EXPECT_EQ(TableOf(*manager), (Table { { "Yes", "Oui" } }));
    // "Yes" is gone afterwards: tables are not merged, and a key found only in the former language
    // is lost.
    manager->SwitchTranslationTo("Japanese");
    EXPECT_EQ(TableOf(*manager), (Table { { "No", "いいえ" } }));
    // No English resource: the Japanese texts stay, under the new name.
    manager->SwitchTranslationTo("English");
    EXPECT_EQ(manager->currentLanguage, "English");
    EXPECT_EQ(TableOf(*manager), (Table { { "No", "いいえ" } }));
    // The setting is saved even though no resource was found.
    EXPECT_EQ(store->GetStringAppDataValueFromKey("language"), "English");
}

TEST_F(LanguageManagerTest, SwitchingToTheLoadedLanguageOnlySavesTheSetting)
{
    WritePo("French", "msgid \"Yes\"\nmsgstr \"Oui\"\n");
    manager->InitTranslation();
    // The changed file shows whether a load happens: "Ouais" would mean that it was read again,
    // "Oui" that the table was kept.
    WritePo("French", "msgid \"Yes\"\nmsgstr \"Ouais\"\n");
    // Puts another value in the store behind the manager's back, so the "French" found below can
    // only come from the switch.
    store->UpdateAppDataList("language", "Japanese");
    manager->SwitchTranslationTo("French");
    EXPECT_EQ(store->GetStringAppDataValueFromKey("language"), "French");
    EXPECT_EQ(LanguageManager::GetText("Yes"), "Oui");
}

TEST_F(LanguageManagerTest, OnlyTheThreeUILanguagesNameAResource)
{
    WritePo("English", "msgid \"Yes\"\nmsgstr \"Yes\"\n");
    WritePo("French", "msgid \"Yes\"\nmsgstr \"Oui\"\n");
    std::ofstream(folders->Root() / "Secret.po") << "msgid \"Yes\"\nmsgstr \"leaked\"\n";
    // Names must match exactly: "french" fails on its case, and "French/../French" fails although
    // as a path it would lead to the French resource. Each one ends up as English.
    for (const std::string name : { "../../Secret", "../Secret", "french", "Spanish", "", "French/../French" }) {
        // Leaves English before each name; otherwise, from the second round on, the manager would
        // already be there and the check would show nothing.
        manager->SwitchTranslationTo("French");
        manager->SwitchTranslationTo(name);
        EXPECT_EQ(manager->currentLanguage, "English") << name;
        EXPECT_EQ(store->GetStringAppDataValueFromKey("language"), "English") << name;
        EXPECT_EQ(LanguageManager::GetText("Yes"), "Yes") << name;
    }
    // LoadLanguage maps unknown names by itself, without going through the switch. English is
    // current already and has to stay so.
    manager->LoadLanguage("../Secret", LanguageManager::LANGUAGES_FOLDER);
    EXPECT_EQ(manager->currentLanguage, "English");
    EXPECT_EQ(LanguageManager::GetText("Yes"), "Yes");
    EXPECT_TRUE(log.Contains("Unknown UI language \"Spanish\": using English"));
}

TEST_F(LanguageManagerTest, GetTextGivesTheKeyWithoutATranslationAndIdeographicSpacesInJapanese)
{
    EXPECT_EQ(LanguageManager::GetText("Take a photo"), "Take a photo"); // no instance yet
    WritePo("French", "msgid \"Take a photo\"\nmsgstr \"Prendre une photo\"\n");
    WritePo("Japanese", "msgid \"Take a photo\"\nmsgstr \"写真 を撮る\"\n");
    manager->InitTranslation();
    EXPECT_EQ(LanguageManager::GetText("Take a photo"), "Prendre une photo");
    // The lookup is exact: a different case or one trailing blank misses the entry, and the key
    // comes back unchanged.
    EXPECT_EQ(LanguageManager::GetText("take a photo"), "take a photo");
    EXPECT_EQ(LanguageManager::GetText("Take a photo "), "Take a photo ");
    manager->SwitchTranslationTo("Japanese");
    // The blank written in the resource is replaced when the text is fetched.
    EXPECT_EQ(LanguageManager::GetText("Take a photo"), "写真" + U3000 + "を撮る");
    // A key that stands in for a missing translation has its blanks replaced too.
    EXPECT_EQ(LanguageManager::GetText("No such text here"), "No" + U3000 + "such" + U3000 + "text" + U3000 + "here");
}

TEST_F(LanguageManagerTest, AnEmptyTranslationLeavesALabelsTextAsItIs)
{
    WritePo("French", "msgid \"Empty\"\nmsgstr \"\"\nmsgid \"Full\"\nmsgstr \"Plein\"\n");
    // The text is set before UILocalizeText is added, and it serves as the label's key. Both
    // labels are made before InitTranslation, which registers the labels it finds.
    auto label = [](const std::string& text) {
        auto* object = Engine::GameObject::Create(text);
        object->AddComponent<Engine::TextElement>()->SetText(text);
        return object->AddComponent<Corvane::Scripts::Tools::Translation::UILocalizeText>();
    };
    auto* empty = label("Empty");
    auto* full = label("Full");
    manager->InitTranslation();
    // The entry exists, so GetText returns its empty text and not the key. The label stores that
    // in TranslatedText but keeps showing "Empty", so it does not go blank.
    EXPECT_EQ(LanguageManager::GetText("Empty"), "");
    EXPECT_EQ(empty->textElement()->text(), "Empty");
    EXPECT_EQ(empty->TranslatedText, "");
    EXPECT_EQ(full->textElement()->text(), "Plein");
    EXPECT_EQ(full->TranslatedText, "Plein");
}

TEST_F(LanguageManagerTest, ALoadSetsTheUILanguagesConfusableGroups)
{
    // Has to exist before the switch, because the load writes the groups into it.
    auto* app = Engine::GameObject::Create("App")->AddComponent<Corvane::Scripts::Managers::AppManager>();
    WritePo("English", "msgid \"Yes\"\nmsgstr \"Yes\"\n");
    manager->SwitchTranslationTo("English");
    // ASSERT, because the next line reads index 4.
    ASSERT_EQ(app->confusionCellList.size(), 8u);
    EXPECT_EQ(app->confusionCellList[4], "v f");
    // Without a resource nothing is loaded, and the groups stay.
    manager->SwitchTranslationTo("Japanese");
    EXPECT_EQ(app->confusionCellList.size(), 8u);
}

TEST_F(LanguageManagerTest, InitTranslationWithoutASettingsStoreStillBecomesTheInstance)
{
    // Takes the manager from SetUp away as well, since both sit on the same object. Neither store
    // nor manager may be used after this.
    Engine::GameObject::Destroy(store->gameObject());
    driver.Step();
    auto* lonely = Engine::GameObject::Create("Lonely")->AddComponent<LanguageManager>();
    // The instance is set before the missing store makes the call throw, so GetText has an
    // instance even after a failed start.
    EXPECT_THROW(lonely->InitTranslation(), std::runtime_error);
    EXPECT_EQ(LanguageManager::instance.get(), lonely);
}

TEST(JapaneseTextAdjuster, PutsInAndTakesOutIdeographicSpaces)
{
    // Blanks are replaced one for one, at the ends and in a row: four go in, four ideographic
    // spaces come out.
    EXPECT_EQ(JapaneseTextAdjuster::ApplyFullWidthSpace(" a  b "), U3000 + "a" + U3000 + U3000 + "b" + U3000);
    // The way back gives ordinary blanks and does not delete them.
    EXPECT_EQ(JapaneseTextAdjuster::RemoveFullWidthSpace(U3000 + "い" + U3000 + "り"), " い り");
    EXPECT_EQ(JapaneseTextAdjuster::ApplyFullWidthSpace(""), "");
    EXPECT_EQ(JapaneseTextAdjuster::RemoveFullWidthSpace("no spaces"), "no spaces");
}
