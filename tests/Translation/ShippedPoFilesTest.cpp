// The shipped translation files, read by the app's own reader. The reader joins continued lines, appends comment
// lines to the text before them, removes quotes twice and leaves escapes as written, so every entry must be one
// msgid line and one msgstr line of plain text; this test fails on any entry it would join, cut or corrupt.

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Screen.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/CanvasUpdateRegistry.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Services/PlatformServices.h"
#include "Scene/PagesLayout.h"
#include "Scripts/Screens/FirstConnectionScreen.h"
#include "Scripts/Screens/PrivacyPolicyManager.h"
#include "Scripts/Screens/TermsAndConditionsManager.h"
#include "Scripts/UI/VoiceSpeedSliderValueToText.h"
#include "Scripts/Tools/Language/AWSLanguages.h"
#include "Scripts/Tools/Language/ResultTranslationManager.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Scripts/Tools/Translation/LanguageManager.h"
#include "Scripts/Tools/Translation/UILocalizeText.h"
#include "Support/FrameDriver.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using Corvane::Scripts::Tools::Storage::AppStorageManager;
using Corvane::Scripts::Tools::Storage::BuildModeEnum;
using Corvane::Scripts::Tools::Translation::LanguageManager;
using Corvane::Scripts::Tools::Translation::UILocalizeText;
using Table = std::map<std::string, std::string>;

namespace {

// QUILBO_SOURCE_DIR is a macro set by the build, so the tests read the Resources folder of the
// source tree and not an installed copy.
const std::filesystem::path kResources = std::filesystem::path(QUILBO_SOURCE_DIR) / "Resources";
// Each name serves twice, as the stem of a .po file and as the argument of LoadLanguage. The tests
// also compare against "English" and "Japanese" literally, and the first one lists the file names
// itself, so a new language means editing both places.
const std::vector<std::string> kUILanguages { "French", "English", "Japanese" };

// `line` is the 1-based number of the msgid line, ready to print after the file name in a failure.
struct Entry {
    int line = 0;
    std::string id, text;
};

// A file that can't be opened gives an empty list and no error. The first test catches that case
// by expecting at least one entry for each language.
std::vector<std::string> Lines(const std::filesystem::path& path)
{
    // Binary mode keeps a carriage return in the line on platforms whose text mode would drop it,
    // so that StrictEntries can report it.
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// The text between `prefix"` and the closing quote of a line that must be exactly that.
std::optional<std::string> Quoted(const std::string& line, const std::string& prefix)
{
    // The blank and the opening quote belong to the prefix, so `msgid"x"` or two blanks before the
    // quote are refused.
    const std::string open = prefix + " \"";
    // The extra character in the size check makes the closing quote a different one from the
    // opening quote. `msgid ""` passes and gives an empty text; a lone `msgid "` is refused, where
    // otherwise the length computed below would wrap around.
    if (line.size() < open.size() + 1 || line.compare(0, open.size(), open) != 0 || line.back() != '"')
        return std::nullopt;
    // Quotes between the outer two stay in the result: `msgid "a"b"` gives a"b, which
    // StrictEntries then reports.
    return line.substr(open.size(), line.size() - open.size() - 1);
}

// Upper-case words joined by underscores ("LANG_AUTO"): a key that is no English text.
bool IdentifierKey(const std::string& id)
{
    // The underscore is required so that a short upper-case label such as "OK" still counts as
    // English text. A digit or a lower-case letter also rules a key out: "LANG_2" is not an
    // identifier here.
    return id.find('_') != std::string::npos
        && std::all_of(id.begin(), id.end(), [](char c) { return (c >= 'A' && c <= 'Z') || c == '_'; });
}

// Reads a file the strict way, reporting every line that is not part of a one-line entry.
std::vector<Entry> StrictEntries(const std::filesystem::path& path, std::vector<std::string>& problems)
{
    // Works in two passes: the first pairs the lines into entries, the second inspects the texts
    // of the pairs it found. Problems are appended to the caller's list, which is not cleared
    // first.
    std::vector<Entry> entries;
    auto lines = Lines(path);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string where = path.filename().string() + ":" + std::to_string(i + 1) + ": ";
        // Blank lines may stand anywhere between entries. A line holding just a carriage return is
        // not empty and goes on to be reported.
        if (line.empty())
            continue;
        // There is no `continue` here, so a msgid line with a Windows ending is reported twice:
        // once for the carriage return and once because its last character is no longer the quote.
        if (line.find('\r') != std::string::npos)
            problems.push_back(where + "carriage return");
        auto id = Quoted(line, "msgid");
        if (!id) {
            problems.push_back(where + "expected a one-line msgid, found: " + line);
            continue;
        }
        if (i + 1 >= lines.size()) {
            problems.push_back(where + "msgid without msgstr");
            break;
        }
        // On failure the index stays on the msgid, so the loop looks at the following line again
        // as a possible msgid. Two msgid lines in a row thus report the first and still read the
        // second with its msgstr.
        auto text = Quoted(lines[i + 1], "msgstr");
        if (!text) {
            problems.push_back(where + "the msgid is not followed by a one-line msgstr");
            continue;
        }
        ++i;
        entries.push_back({ static_cast<int>(i), *id, *text });
    }
    for (auto& e : entries) {
        const std::string where = path.filename().string() + ":" + std::to_string(e.line) + ": ";
        for (const std::string* part : { &e.id, &e.text }) {
            if (part->empty())
                problems.push_back(where + "empty text");
            if (part->find('\\') != std::string::npos)
                problems.push_back(where + "escape sequence (shown as written): " + *part);
            // Quoted checks the outer quotes alone, so inner ones get this far.
            if (part->find('"') != std::string::npos)
                problems.push_back(where + "double quote inside a text: " + *part);
            // Both markers contain a double quote, so a text holding one is also reported by the
            // check above.
            if (part->find("msgid \"") != std::string::npos || part->find("msgstr \"") != std::string::npos)
                problems.push_back(where + "a marker inside a text: " + *part);
            // The test for empty must come first, because front() and back() are undefined on an
            // empty string.
            if (!part->empty() && (part->front() == ' ' || part->back() == ' '))
                problems.push_back(where + "blank at an end of a text: " + *part);
        }
    }
    return entries;
}

// Points the app's folder service at the shipped resources and creates a LanguageManager by hand,
// so that a test chooses which table is loaded and when. No table is loaded by the set-up itself.
struct ShippedPoFiles : testing::Test {
    Tests::FrameDriver driver;
    Tests::LogCapture log;
    LanguageManager* manager = nullptr;

    void SetUp() override
    {
        Platform::PlatformServices::Reset();
        auto folders = std::make_unique<Platform::TemporaryFolders>();
        // Has to happen before the folders are moved into PlatformServices, since the local
        // pointer is empty afterwards.
        folders->SetResourcesFolder(kResources);
        Platform::PlatformServices::SetFolders(std::move(folders));
        auto* init = Engine::GameObject::Create("AppInit");
        auto* store = init->AddComponent<AppStorageManager>();
        store->bm = BuildModeEnum::Testing;
        store->Init();
        manager = init->AddComponent<LanguageManager>();
    }
    void TearDown() override
    {
        // The third test builds a whole canvas, so the registry is emptied here along with the
        // platform services, and nothing carries over to the next test.
        Engine::UI::CanvasUpdateRegistry::Reset();
        Platform::PlatformServices::Reset();
    }
};

}

// Reads each file twice, once with StrictEntries and once with the app's LoadLanguage, and expects
// equal tables. The strict reading thereby serves as the expected value for the app's reader.
TEST_F(ShippedPoFiles, EveryEntryReadsBackWholeAndTheThreeFilesHoldTheSameKeys)
{
    // Compared as a whole set, so an extra file in the folder fails as surely as a missing one.
    std::set<std::string> shipped;
    for (auto& file : std::filesystem::directory_iterator(kResources / "Languages"))
        shipped.insert(file.path().filename().string());
    EXPECT_EQ(shipped, (std::set<std::string> { "English.po", "French.po", "Japanese.po" }));

    std::map<std::string, std::set<std::string>> keysOf;
    for (const auto& language : kUILanguages) {
        std::vector<std::string> problems;
        auto entries = StrictEntries(kResources / "Languages" / (language + ".po"), problems);
        // These failures don't stop the test, so one run lists the problems of all three files.
        for (auto& p : problems)
            ADD_FAILURE() << p;
        EXPECT_FALSE(entries.empty()) << language;

        Table expected;
        for (auto& e : entries) {
            // emplace leaves the first text in place when a key comes again, and the later entry
            // is reported with its line.
            if (!expected.emplace(e.id, e.text).second)
                ADD_FAILURE() << language << ".po:" << e.line << ": duplicate key " << e.id;
            keysOf[language].insert(e.id);
            // A key is its English text, except a key written as an identifier ("LANG_AUTO"), which needs one.
            if (language == "English" && !IdentifierKey(e.id)) {
                EXPECT_EQ(e.text, e.id) << "English.po:" << e.line;
            } else if (language == "English") {
                EXPECT_NE(e.text, e.id) << "English.po:" << e.line;
            }
        }

        manager->LoadLanguage(language, LanguageManager::LANGUAGES_FOLDER);
        // Fatal, because the next line dereferences the table.
        ASSERT_TRUE(manager->textTable) << language;
        EXPECT_EQ(Table(manager->textTable->begin(), manager->textTable->end()), expected) << language;
    }
    EXPECT_FALSE(log.Contains("[textTable] key already added"));
    // English is the reference for both comparisons, which together make the three key sets equal.
    EXPECT_EQ(keysOf["French"], keysOf["English"]);
    EXPECT_EQ(keysOf["Japanese"], keysOf["English"]);
}

TEST_F(ShippedPoFiles, JapaneseTextsSurviveTheIdeographicSpaces)
{
    // Under the Japanese UI every blank becomes U+3000, tags included: a tag must hold no blank.
    std::vector<std::string> problems;
    for (auto& e : StrictEntries(kResources / "Languages" / "Japanese.po", problems)) {
        // The search resumes just after the last '<' and not after its '>', so a '<' inside a tag
        // is examined too. "<b>" passes, "<b >" fails, and a '<' that is never closed ends the
        // test.
        for (size_t open = e.text.find('<'); open != std::string::npos; open = e.text.find('<', open + 1)) {
            const size_t close = e.text.find('>', open);
            ASSERT_NE(close, std::string::npos) << e.text;
            EXPECT_EQ(e.text.substr(open, close - open).find(' '), std::string::npos) << "Japanese.po:" << e.line << ": " << e.text;
        }
    }
    // Lines that StrictEntries refused are not among the entries checked above, so they must fail
    // here.
    EXPECT_TRUE(problems.empty());
}

// Collects the keys first, from the built pages and from code, and then looks them up in each
// language's table. The set merges a key used in several places.
TEST_F(ShippedPoFiles, EveryTextTheAppLooksUpHasAnEntryInEachUILanguage)
{
    Engine::UI::CanvasUpdateRegistry::Reset();
    Engine::Screen::SetSize(540, 960);
    std::set<std::string> keys;
    auto* canvas = Scene::BuildPagesLayout();
    // Inactive objects are included because labels on hidden pages need their entries as well.
    for (auto* label : canvas->GetComponentsInChildren<UILocalizeText>(Engine::GameObject::Inactive::Include))
        keys.insert(label->TranslationKey);
    // With no keys the loops below would pass without checking anything.
    ASSERT_FALSE(keys.empty());
    // Texts looked up from code: with no table loaded yet, a lookup gives its key.
    auto* speedObject = Engine::GameObject::Create("Speed");
    speedObject->AddComponent<Engine::TextElement>();
    auto* speed = speedObject->AddComponent<Corvane::Scripts::UI::VoiceSpeedSliderValueToText>();
    ASSERT_FALSE(LanguageManager::instance);
    for (int value = 1; value <= 5; ++value)
        keys.insert(speed->GetTextFromValue(value));
    // The translation label: its texts, and every language name a provider can give it.
    using Corvane::Scripts::Tools::Language::ResultTranslationManager;
    for (const char* text : { ResultTranslationManager::kAlreadyIn, ResultTranslationManager::kUnrecognizedLanguage, ResultTranslationManager::kTranslationFailed })
        keys.insert(text);
    for (const auto& language : Corvane::Scripts::Tools::Language::AWSLanguages().availableLanguages)
        keys.insert(language.Name);
    // The first-run page's tips, labels and links, the menu's version word, and the legal pages' messages for a
    // missing text.
    auto* tips = canvas->FindChild("First_Connection_Screen")->GetComponent<Corvane::Scripts::Screens::FirstConnectionScreen>();
    ASSERT_TRUE(tips);
    for (const auto* text : { &tips->firstTips, &tips->secondTips, &tips->thirdTips, &tips->firstButtonText, &tips->secondButtonText,
             &tips->thirdButtonText, &tips->linkText })
        keys.insert(*text);
    keys.insert("Version");
    keys.insert(Corvane::Scripts::Screens::TermsAndConditionsManager::kUnreadableMessage);
    keys.insert(Corvane::Scripts::Screens::PrivacyPolicyManager::kUnreadableMessage);

    // The cast matters where char is signed: bytes of 0x80 and above would be negative there and
    // fail the comparison. Japanese characters in UTF-8 consist of such bytes, so a plain ASCII
    // text was left in English.
    auto hasNonAscii = [](const std::string& text) {
        return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    };
    for (const auto& language : kUILanguages) {
        manager->LoadLanguage(language, LanguageManager::LANGUAGES_FOLDER);
        ASSERT_TRUE(manager->textTable) << language;
        for (const auto& key : keys) {
            auto found = manager->textTable->find(key);
            if (found == manager->textTable->end()) {
                ADD_FAILURE() << language << ".po has no entry for \"" << key << "\"";
                // Avoids reading through the end iterator and lets the remaining keys be reported.
                continue;
            }
            // Unlike the first test, this one makes no exception for identifier keys: a key
            // gathered here must be its own English text.
            if (language == "English")
                EXPECT_EQ(found->second, key);
            if (language == "Japanese")
                EXPECT_TRUE(hasNonAscii(found->second)) << "Japanese.po leaves \"" << key << "\" untranslated";
        }
    }
}
