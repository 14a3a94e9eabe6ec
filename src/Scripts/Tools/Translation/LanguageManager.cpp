/*
 * Loads a UI language's table from a text resource and hands its texts to lookups and labels. A
 * switch stores the setting, parses the resource line by line into textTable, then walks the
 * registered labels, which fetch their texts back through GetText. The labels have to be
 * registered before the first switch, or it would find none to update. Parsing keeps one pending
 * entry in members, which moves into the table once the next entry begins or the text ends.
 */
#include "Scripts/Tools/Translation/LanguageManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Text/TextElement.h"
#include "Platform/Folders/IFolders.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Screens/ScreenSettingsLanguageManager.h"
#include "Scripts/Tools/Editor/FontLoader.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"
#include "Scripts/Tools/Service/FontDownloader.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Scripts/Tools/Translation/JapaneseTextAdjuster.h"
#include "Scripts/Tools/Translation/UILocalizeText.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Corvane::Scripts::Tools::Translation {

using Storage::AppStorageManager;

namespace {

constexpr const char* kFallbackLanguage = "English";
constexpr const char* kMissingFontPopupPath = "Canvas/Popup_Missing_Font";
constexpr const char* kLanguagePagePath = "Canvas/Screen_Language";

// Cuts the marker out wherever it stands in the line, not just at the front. For a key line this
// takes the opening quote along, as it belongs to the marker: msgid "Take a photo" becomes Take a
// photo", and Unquote then drops the closing quote.
std::string RemoveEvery(const std::string& text, std::string_view marker)
{
    std::string out;
    size_t start = 0;
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, start)) {
        out.append(text, start, at - start);
        start = at + marker.size();
    }
    out.append(text, start, std::string::npos);
    return out;
}

// Removes one leading and one trailing double quote; a lone quote is only the leading one.
std::string RemoveSelectedCharacterFromMessage(std::string text, char character)
{
    if (text.empty())
        return text;
    if (text.front() == character)
        text.erase(0, 1);
    if (text.size() > 1 && text.back() == character)
        text.pop_back();
    return text;
}

// Text whose opening quote went with the marker still works here, because each end is tested on
// its own.
std::string Unquote(const std::string& text) { return RemoveSelectedCharacterFromMessage(text, '"'); }

// Appended in place: an entry of many continuation lines is joined in one pass, not copied again for each line.
void AppendContinuation(std::optional<std::string>& message, const std::string& line)
{
    if (!message)
        message.emplace();
    message->append("\n").append(Unquote(line));
}

std::optional<std::string> ReadResource(const std::string& relativePath)
{
    const auto path = Platform::PlatformServices::Folders().ResourcesFolder() / relativePath;
    // Binary mode hands over the line breaks unchanged on every platform; LoadLanguage splits them
    // itself.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    std::string text = content.str();
    // With a UTF-8 byte order mark left in place, the first line would not start with its marker
    // and its key would be missed.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    return text;
}

// The resource folder is written with a backslash; the packaged tree uses the platform's separator.
std::string ResourcePath(const std::string& folder, const std::string& languageName)
{
    // The folder must end with its separator, as none is added: "Languages\" and "French" give
    // "Languages/French.po".
    std::string path = folder + languageName + ".po";
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}

bool LanguageManager::IsUILanguage(std::string_view languageName)
{
    return languageName == "French" || languageName == "English" || languageName == "Japanese";
}

void LanguageManager::InitTranslation()
{
    // The instance is set first because the labels updated by the switch below look their texts up
    // through it. The registry is filled next, for the same switch to walk.
    instance.Set(this);
    CreateAllTextToTranslate();
    auto* store = AppStorageManager::instance.get();
    if (!store)
        throw std::runtime_error("the settings store is missing");
    SwitchTranslationTo(store->GetStringAppDataValueFromKey("language"));
}

void LanguageManager::SwitchTranslationTo(const std::string& languageName)
{
    // The name builds a resource path and may come from stored or merged settings: only the UI languages do.
    std::string name = languageName;
    if (!IsUILanguage(name)) {
        Engine::Debug::LogWarning("Unknown UI language \"{0}\": using {1}", languageName, kFallbackLanguage);
        name = kFallbackLanguage;
    }
    // The setting is written before any label is updated, since GetText reads it to decide on
    // full-width spaces. It is also written when the language stays the same, so an unknown stored
    // name is replaced by the fallback.
    if (auto* store = AppStorageManager::instance.get())
        store->EditAppData("language", name);
    // currentLanguage starts empty and name is not empty here, so the first switch after start-up
    // gets past this test and loads a table.
    if (name == currentLanguage)
        return;
    currentLanguage = name;
    LoadLanguage(name, LANGUAGES_FOLDER);
    UpdateAllTextBoxes();
}

void LanguageManager::LoadLanguage(const std::string& languageName, const std::string& folder)
{
    const std::string name = IsUILanguage(languageName) ? languageName : kFallbackLanguage;
    currentLanguage = name;
    auto text = ReadResource(ResourcePath(folder, name));
    if (!text) {
        Engine::Debug::LogWarning("No translation resource for {0}: the previous texts stay", name);
        return;
    }
    // AddTranslation uses textTable without testing it, so the table must exist before the first
    // line is read. Old entries go too, otherwise they would block the new ones as duplicates.
    if (textTable)
        textTable->clear();
    else
        textTable.emplace();
    // Drops what an earlier load left half read, so it cannot join up with the first lines of this
    // text.
    ClearPending();

    size_t start = 0;
    while (start < text->size()) {
        size_t end = text->find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text->size();
        ReadLine(text->substr(start, end - start));
        // A CR LF pair counts as one break: in "a\r\nb" the line ends at index 1, end moves to 2
        // and the next line starts at 3. A lone CR or LF ends a line as well.
        if (end < text->size() && (*text)[end] == '\r' && end + 1 < text->size() && (*text)[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    // An entry is normally stored when the next msgid line arrives. The last one has no successor,
    // so it is stored here.
    if (messageID && messageTranslation)
        AddTranslation(*messageID, *messageTranslation);

    if (auto* app = Managers::AppManager::instance.get())
        app->UpdateConfusionsList(name);
}

// Works as a small state machine: lastKeyType tells which text a line without a marker belongs to.
// Empty lines change nothing, and lines before the first marker are dropped because no state
// matches them.
void LanguageManager::ReadLine(const std::string& line)
{
    // A new msgid after a msgstr closes the entry before it. This has to happen before messageID
    // is overwritten below, or the finished translation would be filed under the new key.
    if (messageID && messageTranslation && lastKeyType == MESSAGE_TRANSLATION_VALUE && line.starts_with(MESSAGE_TRANSLATION_IDENTIFIER))
        AddTranslation(*messageID, *messageTranslation);

    if (line.starts_with(MESSAGE_TRANSLATION_IDENTIFIER)) {
        lastKeyType = MESSAGE_TRANSLATION_IDENTIFIER;
        messageID = Unquote(RemoveEvery(line, MESSAGE_TRANSLATION_IDENTIFIER));
    } else if (line.starts_with(MESSAGE_TRANSLATION_VALUE)) {
        lastKeyType = MESSAGE_TRANSLATION_VALUE;
        messageTranslation = Unquote(RemoveEvery(line, MESSAGE_TRANSLATION_VALUE));
    } else if (!line.empty() && lastKeyType == MESSAGE_TRANSLATION_IDENTIFIER) {
        AppendContinuation(messageID, line);
    } else if (!line.empty() && lastKeyType == MESSAGE_TRANSLATION_VALUE) {
        AppendContinuation(messageTranslation, line);
    }
}

// The first entry with a given key wins; a later duplicate and an entry with an empty key are
// logged and skipped. A skipped entry stays pending until the next marker lines overwrite it.
void LanguageManager::AddTranslation(const std::string& key, const std::string& translation)
{
    const std::string id = Unquote(key);
    const std::string value = Unquote(translation);
    if (id.empty() || textTable->contains(id)) {
        Engine::Debug::Log("[textTable] key already added : {0}", id);
        return;
    }
    textTable->emplace(id, value);
    // During a load, key and translation refer to the pending members this call resets, so neither
    // may be read after it.
    ClearPending();
}

void LanguageManager::ClearPending()
{
    messageID.reset();
    messageTranslation.reset();
    lastKeyType.clear();
}

// The result starts as the key, which covers a missing manager, a missing table and an unknown key
// alike. The full-width step comes last, so under Japanese it applies to an untranslated key too.
std::string LanguageManager::GetText(const std::string& key)
{
    std::string result = key;
    if (auto* manager = instance.get(); manager && manager->textTable) {
        if (auto found = manager->textTable->find(key); found != manager->textTable->end())
            result = found->second;
    }
    if (auto* store = AppStorageManager::instance.get(); store && store->GetStringAppDataValueFromKey("language") == "Japanese")
        result = JapaneseTextAdjuster::ApplyFullWidthSpace(result);
    return result;
}

std::string LanguageManager::GetText(const std::string& key, Engine::TextElement* textElement)
{
    // Our text element has no per-font sub-meshes: changing its font is all a font change takes.
    if (auto* fonts = Editor::FontLoader::instance.get(); textElement && fonts && textElement->font() != fonts->defaultFontAsset)
        textElement->SetFont(fonts->defaultFontAsset);
    return GetText(key);
}

void LanguageManager::CreateAllTextToTranslate()
{
    // Emptying the registry first lets the method run again without listing a label twice.
    textToTranslate.clear();
    auto& scene = Engine::Runtime::Current().scene();
    for (size_t i = 0; i < scene.rootCount(); ++i) {
        auto* root = scene.GetRoot(i);
        if (!root || root->isDestroyed())
            continue;
        for (auto* label : root->GetComponentsInChildren<UILocalizeText>(Engine::GameObject::Inactive::Include))
            textToTranslate.emplace_back(label);
    }
}

void LanguageManager::UpdateAllTextBoxes()
{
    // A label counts as gone when its pointer has expired, or when it or its object is already
    // marked destroyed while the pointer still resolves.
    auto gone = [](const Engine::WeakPtr<UILocalizeText>& label) {
        return !label || label->isDestroyed() || label->gameObject()->isDestroyed();
    };
    auto* fonts = Editor::FontLoader::instance.get();
    for (auto& weakLabel : textToTranslate) {
        if (gone(weakLabel))
            continue;
        auto* label = weakLabel.get();
        // Each label has its own try block, so one that throws is logged and the others are still
        // updated.
        try {
            // The default font goes on first because UpdateTextMesh may then choose uiFontAsset
            // for a Japanese label; in the opposite order that choice would be lost.
            if (auto* element = label->textElement(); element && fonts)
                element->SetFont(fonts->defaultFontAsset);
            label->UpdateTextMesh();
        } catch (const std::exception& e) {
            Engine::Debug::LogError("Could not update the text of {0} -> {1}", label->gameObject()->name(), e.what());
        }
    }
    // Removal waits until the loop is over, since erasing inside it would invalidate its
    // iterators. It also catches labels destroyed during the updates.
    std::erase_if(textToTranslate, gone);
}

bool LanguageManager::IsFontDownloadedForTranslationLang(const std::string& languageName)
{
    const auto& files = Language::QuilboLanguage::GetLanguageStorageFromIsoProperty(languageName).alphabetLanguage.FontPathToDownload;
    if (files.empty())
        return true;
    return Service::FontDownloader(Platform::PlatformServices::Folders().DataFolder()).isAllFontFileDownloadedOnResourcesFiles(files);
}

void LanguageManager::ToggleFontDownloadPopup(const std::string& fontName)
{
    // The font name is stored before the popup is switched on, so it is already there when the
    // popup becomes active.
    if (auto* store = AppStorageManager::instance.get())
        store->EditAppData("languageFontToDownload", fontName);
    if (auto* popup = Engine::Runtime::Current().scene().FindByPath(kMissingFontPopupPath))
        popup->SetActive(true);
}

// The name is taken by value because the routine resumes after its caller has moved on; a
// reference could dangle by then.
Engine::Routine LanguageManager::WaitForFontPopupAndSwitchTranslation(std::string languageName)
{
    // The popup is looked up again at each check instead of being held, so the wait also ends when
    // the popup no longer exists.
    co_await Engine::WaitWhile { [] {
        auto* popup = Engine::Runtime::Current().scene().FindByPath(kMissingFontPopupPath);
        return popup && popup->activeSelf();
    } };
    // The fonts are checked only after the wait, as they may have arrived while the popup was
    // open. If the chosen language's files are still absent, the switch goes to English.
    SwitchTranslationTo(IsFontDownloadedForTranslationLang(languageName) ? languageName : kFallbackLanguage);
    // The language page's cells still show the choice made before the popup: the language may have fallen back.
    auto* page = Engine::Runtime::Current().scene().FindByPath(kLanguagePagePath);
    if (auto* list = page ? page->GetComponent<Screens::ScreenSettingsLanguageManager>() : nullptr)
        list->RefreshLanguages();
}

}
