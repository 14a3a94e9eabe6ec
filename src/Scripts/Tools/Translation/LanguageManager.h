#pragma once
// The UI-language manager: loads the translation table of the UI language from the packaged resource
// "Languages/<name>.po" and answers the UI text lookups. Keys are the English texts themselves; a key without a
// translation is its own text. Under the Japanese UI every blank of a looked-up text is U+3000.
//
//   LanguageManager::instance->SwitchTranslationTo("Japanese");
//   label = LanguageManager::GetText("Take a photo");
//
// The UI languages are "French", "English" and "Japanese"; any other name is taken as "English". The reader reads
// one line at a time: a line that starts with neither marker continues the text read last (comment lines
// included), continued texts are joined with a line feed, and escapes stay as written. The shipped files are
// written for it: one line per msgid and per msgstr, no comments, no escapes. Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {
class TextElement;
}

namespace Corvane::Scripts::Tools::Translation {

class UILocalizeText;

class LanguageManager : public Engine::Component {
public:
    static inline Engine::StaticInstance<LanguageManager> instance;

    static constexpr const char* MESSAGE_TRANSLATION_IDENTIFIER = "msgid \"";
    static constexpr const char* MESSAGE_TRANSLATION_VALUE = "msgstr \"";
    static constexpr const char* LANGUAGES_FOLDER = "Languages\\";

    // Start-up: becomes instance, registers the labels, then switches to the setting "language".
    void InitTranslation();
    // Saves the setting "language"; loads the table and re-texts the labels when the language changes.
    void SwitchTranslationTo(const std::string& languageName);
    // Reads folder + languageName + ".po" from the packaged resources into textTable. A missing resource keeps
    // the previous table.
    void LoadLanguage(const std::string& languageName, const std::string& folder);

    static std::string GetText(const std::string& key);
    // The same lookup; a given text element is first put on the UI font.
    static std::string GetText(const std::string& key, Engine::TextElement* textElement);

    // The registry becomes every localised label of the loaded pages, active or not.
    void CreateAllTextToTranslate();
    // Puts every registered label on the UI font and re-texts it; destroyed labels leave the registry.
    void UpdateAllTextBoxes();

    // The language's script needs no downloaded font, or all of its font files are on the device.
    static bool IsFontDownloadedForTranslationLang(const std::string& languageName);
    void ToggleFontDownloadPopup(const std::string& fontName);
    // Waits until the missing-font popup is off, then switches to languageName when its fonts are on the device,
    // else to "English", and rebuilds the language page's list, so its cells show the language now in use.
    Engine::Routine WaitForFontPopupAndSwitchTranslation(std::string languageName);

    static bool IsUILanguage(std::string_view languageName);

    std::optional<std::unordered_map<std::string, std::string>> textTable;
    std::string currentLanguage;
    std::vector<Engine::WeakPtr<UILocalizeText>> textToTranslate;

private:
    void ReadLine(const std::string& line);
    void AddTranslation(const std::string& key, const std::string& translation);
    void ClearPending();

    // Parse state of a load.
    std::optional<std::string> messageID;
    std::optional<std::string> messageTranslation;
    std::string lastKeyType; // the marker of the last key line read; empty for none
};

}
