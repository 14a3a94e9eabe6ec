/*
 * Brings one label in line with its language: it settles the key, the language and its storage,
 * then sets the text and last the font. The text element and the manager are looked up on first
 * use and kept in weak pointers, so an expired one is looked up again.
 */
#include "Scripts/Tools/Translation/UILocalizeText.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Scripts/Tools/Editor/FontLoader.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"
#include "Scripts/Tools/Translation/LanguageManager.h"

namespace Corvane::Scripts::Tools::Translation {

Engine::TextElement* UILocalizeText::textElement()
{
    if (!text)
        text = GetComponent<Engine::TextElement>();
    return text.get();
}

void UILocalizeText::UpdateTextMesh()
{
    auto* element = textElement();
    if (!element)
        return;
    // The key must be taken before SetText runs below, or a translated text would become the key.
    if (TranslationKey.empty())
        TranslationKey = element->text();
    if (!languageManager)
        languageManager = LanguageManager::instance.get();
    if (defaultFont.empty())
        defaultFont = element->font();

    // Copied again on each call, so a label that follows the UI language picks up a switch.
    if (canChangeLanguage && languageManager)
        language = languageManager->currentLanguage;
    _languageStorage = &Language::QuilboLanguage::GetLanguageStorageFromIsoProperty(language);

    if (enableTranslation) {
        std::string translated = LanguageManager::GetText(TranslationKey);
        // An empty translation leaves the text now on the label in place.
        if (!translated.empty()) {
            TranslatedText = translated;
            element->SetText(std::move(translated));
        }
    }

    // Our text element draws fallback glyphs itself: there are no per-font sub-meshes to clear for Latin.
    if (!_languageStorage || _languageStorage->alphabetLanguage.IsLatin)
        return;
    auto* fonts = Editor::FontLoader::instance.get();
    // Reached for non-Latin languages only, and among them only Japanese changes the font.
    if (language == "Japanese" && fonts && element->font() != fonts->uiFontAsset)
        element->SetFont(fonts->uiFontAsset);
}

}
