/*
 * Keeps the UI language and the reader's confusable groups in step with the stored app data. The
 * groups live in storage as one separated text under "confusion"; adding or removing a group
 * rewrites that text, then SetConfusion rebuilds the processing list from it. Awake starts a
 * coroutine that waits for storage, loads the parameters and sets isDone, while Start chooses the
 * first-launch language and opens the capture screen. Loading steps are guarded one by one, so one
 * that throws does not stop the next.
 */
#include "Scripts/Managers/AppManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Text/UnicodeText.h"
#include "Scripts/Analytics.h"
#include "Scripts/Managers/OCRManager.h"
#include "Scripts/Tools/BlockSort/Extensions.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"
#include "Scripts/Tools/Router/PageRouter.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Scripts/Tools/Translation/LanguageManager.h"

#include <cstdlib>

namespace Corvane::Scripts::Managers {

using Tools::Storage::AppStorageManager;
using Tools::Translation::LanguageManager;

namespace {

const std::string kIdeographicSpace = "\xE3\x80\x80"; // U+3000

// A function-local static is built on the first call, so a query can be set whatever the order in
// which files initialise.
std::function<std::string()>& SystemLanguageQuery()
{
    static std::function<std::string()> query;
    return query;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    // An empty search text matches at every position, so the loop below would never end.
    if (from.empty())
        return text;
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

size_t CodePointCount(const std::string& text)
{
    size_t count = 0;
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

}

void AppManager::SetSystemLanguageQuery(std::function<std::string()> query) { SystemLanguageQuery() = std::move(query); }

// An installed query wins; otherwise the first usable locale variable gives its first two letters,
// as "fr_FR.UTF-8" gives "fr".
std::string AppManager::SystemLanguage()
{
    if (SystemLanguageQuery())
        return SystemLanguageQuery()();
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = std::getenv(name);
        // "C" and "POSIX" name no language, so the next variable is tried.
        if (value && *value && std::string(value) != "C" && std::string(value) != "POSIX")
            return std::string(value).substr(0, 2);
    }
    return "en";
}

void AppManager::Awake()
{
    instance.Set(this);
    availableLanguages.clear();
    // The texts may have been loaded before this manager was there to hear of it.
    if (auto* language = LanguageManager::instance.get(); language && !language->currentLanguage.empty())
        UpdateConfusionsList(language->currentLanguage);
    static_cast<void>(StartCoroutine(WaitAndLoadAppParams()));
}

Engine::Routine AppManager::WaitAndLoadAppParams()
{
    co_await Engine::WaitUntil { [] { return static_cast<bool>(AppStorageManager::instance); } };
    // A failing step must not leave isDone false: the shared-file receiver waits for it.
    Engine::Debug::Guarded("Could not load the app parameters -> {0}", [this] { LoadAppParams(); });
    isDone = true;
}

void AppManager::Start()
{
    Engine::Debug::Guarded("Could not set the app language -> {0}", [this] { SetAppLanguage(); });
    if (auto* router = Tools::Router::PageRouter::instance.get())
        router->LaunchScreen("Screen_Capture", "");
}

std::string AppManager::GetConfusion() { return AppStorageManager::instance->GetStringAppDataValueFromKey("confusion"); }

// Rebuilds from storage on each call, which also passes the confusions property to analytics
// again.
std::vector<std::string> AppManager::GetConfusionForProcessing()
{
    SetConfusion();
    return confusionForProcessing;
}

// Rebuilds confusionForProcessing as single lower-case pieces, longest first. "b d ou on" splits
// into b, d, ou, on and comes out as ou, on, b, d.
void AppManager::SetConfusion()
{
    std::string copy;
    try {
        // The storage read is inside the try as well, so a failure there also ends in an empty
        // text.
        copy = Tools::BlockSort::Extensions::DeepClone(GetConfusion());
    } catch (const std::exception& e) {
        Engine::Debug::LogError("{0}", e.what());
        copy.clear();
    }
    Engine::Debug::Guarded("Could not set the confusions property -> {0}", [&] { Analytics::instance()->SetConfusionsUserProperty(copy); });

    std::vector<std::string> pieces;
    // Japanese groups are separated by ideographic spaces; folding them lets one split serve both
    // forms.
    std::string spaced = ReplaceAll(copy, kIdeographicSpace, " ");
    size_t start = 0;
    for (;;) {
        size_t blank = spaced.find(' ', start);
        // Two separators in a row give an empty piece and an empty text gives one, so `pieces` has
        // at least one entry. Empty pieces sort to the end of the list.
        pieces.push_back(spaced.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
        if (blank == std::string::npos)
            break;
        start = blank + 1;
    }

    confusionForProcessing = {};
    for (size_t round = 0; round < pieces.size(); ++round) {
        size_t longest = 0;
        for (size_t i = 1; i < pieces.size(); ++i) {
            // Strictly longer only, so pieces of equal length keep their stored order.
            if (CodePointCount(pieces[i]) > CodePointCount(pieces[longest]))
                longest = i;
        }
        confusionForProcessing.push_back(Engine::UnicodeText::ToLower(pieces[longest]));
        // Clearing takes the piece out of later rounds without shrinking the vector, which would
        // cut the number of rounds short.
        pieces[longest].clear();
    }
}

// A group already found in the text is not appended again, but the text is saved and the list
// rebuilt either way.
void AppManager::AddConfusion(const std::string& group)
{
    auto* language = LanguageManager::instance.get();
    const std::string separator = (language && language->currentLanguage == "Japanese") ? kIdeographicSpace : " ";
    std::string text = GetConfusion();
    if (text.find(group) == std::string::npos)
        text += separator + group;
    AppStorageManager::instance->EditAppData("confusion", text);
    SetConfusion();
}

// Trimming drops a separator left at either end. One left in the middle stays: removing "p q" from
// "b d p q n m" leaves two spaces, which SetConfusion splits into an empty piece.
void AppManager::RemoveConfusion(const std::string& group)
{
    std::string text = ReplaceAll(GetConfusion(), group, "");
    AppStorageManager::instance->EditAppData("confusion", Engine::UnicodeText::TrimWhiteSpace(text));
    SetConfusion();
}

// A language without presets leaves the current list as it is.
void AppManager::UpdateConfusionsList(const std::string& languageName)
{
    if (languageName == "French")
        confusionCellList = { "b d", "p q", "n m", "u n", "ou on", "eu en", "6 9" };
    else if (languageName == "English")
        confusionCellList = { "b d", "p q", "n m", "u n", "v f", "no on", "w m", "6 9" };
    else if (languageName == "Japanese")
        confusionCellList = { "い　り", "く　へ", "さ　ち", "ぁ　お", "る　ろ", "わ　れ", "ぬ　め", "ツ　シ", "ソ　ン", "エ　ヤ", "ラ　タ", "レ　ル", "メ　ヌ" };
}

// Storage must exist by now: the pointer is used unchecked, and the coroutine waits for it before
// calling.
void AppManager::LoadAppParams()
{
    using Tools::Language::QuilboLanguage;
    auto* store = AppStorageManager::instance.get();
    Engine::Debug::Guarded("Could not switch the UI language -> {0}", [&] {
        const std::string language = QuilboLanguage::GetLanguageName(store->GetStringAppDataValueFromKey("language"));
        if (auto* manager = LanguageManager::instance.get())
            manager->SwitchTranslationTo(language);
    });
    Engine::Debug::Guarded("Could not set the language property -> {0}", [&] {
        Analytics::instance()->SetLanguageUserProperty(QuilboLanguage::GetLanguageTargetName(store->GetStringAppDataValueFromKey("language")));
    });
    // Each load puts the source language back to automatic, so an earlier choice does not carry
    // over.
    Engine::Debug::Guarded("Could not reset the source language -> {0}", [&] { store->EditAppData("sourceLanguageCode", "auto"); });
    Engine::Debug::Guarded("Could not set the confusions -> {0}", [&] { SetConfusion(); });
}

void AppManager::SaveAppParams()
{
    if (auto* manager = LanguageManager::instance.get())
        AppStorageManager::instance->EditAppData("language", manager->currentLanguage);
    // A router failure is swallowed, so the language saved above still stands.
    try {
        if (auto* router = Tools::Router::PageRouter::instance.get())
            router->SaveRouterParams();
    } catch (const std::exception&) {
    }
}

void AppManager::LaunchScreen(Engine::GameObject* page)
{
    if (!page)
        return;
    // The old preview is cleaned before the router opens the capture page.
    if (page->name() == "Screen_Capture") {
        if (auto* ocr = OCRManager::instance.get())
            ocr->CleanPreview();
    }
    if (auto* router = Tools::Router::PageRouter::instance.get())
        router->LaunchScreen(page->name(), "");
    auto* store = AppStorageManager::instance.get();
    if (store && store->bm != Tools::Storage::BuildModeEnum::Testing)
        store->ResetAppData();
}

// Acts only while the first-launch flag is set, so later launches keep the stored language. A
// system language other than "fr" or "ja", such as "de", gives English.
void AppManager::SetAppLanguage()
{
    auto* store = AppStorageManager::instance.get();
    if (!store || !store->GetBoolAppDataValueFromKey("isFirstTimeOnApp"))
        return;
    const std::string system = SystemLanguage();
    const std::string language = system == "fr" ? "French" : system == "ja" ? "Japanese" : "English";
    if (auto* manager = LanguageManager::instance.get())
        manager->SwitchTranslationTo(language);
    Engine::Debug::Guarded("Could not save the analytics properties -> {0}", [this] { SaveAnalyticsUserProperties(); });
}

void AppManager::SaveAnalyticsUserProperties()
{
    using Tools::Language::QuilboLanguage;
    auto* store = AppStorageManager::instance.get();
    const std::string language = store->GetStringAppDataValueFromKey("language");
    const auto& fonts = QuilboLanguage::GetLanguageStorageFromIsoProperty(language).alphabetLanguage.FontAvailable;
    // Two lookups: "actualFontScript" holds the name of the key under which the font index is
    // stored.
    const int index = store->GetIntAppDataValueFromKey(store->GetStringAppDataValueFromKey("actualFontScript"));
    // The index may belong to another script's list: skip the property rather than read past the list.
    if (index >= 0 && static_cast<size_t>(index) < fonts.size()) {
        const std::string& font = fonts[static_cast<size_t>(index)];
        size_t slash = font.find('\\');
        if (slash != std::string::npos) {
            size_t next = font.find('\\', slash + 1);
            // Keeps the part between the first two backslashes, "a\b\c" giving "b", or everything
            // after a lone one. A name without a backslash records no font.
            Analytics::instance()->SetFontUserProperty(font.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1));
        }
    }
    Analytics::instance()->SetLanguageUserProperty(QuilboLanguage::GetLanguageTargetName(language));
    Analytics::instance()->SetColorUserProperty(store->GetStringAppDataValueFromKey("backgroundColor") + "    " + store->GetStringAppDataValueFromKey("fontColor"));
}

}
