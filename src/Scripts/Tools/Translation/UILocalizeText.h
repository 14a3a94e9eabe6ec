#pragma once
// A localised label: remembers the English key of its text element and re-texts and re-fonts it for its language.
// The key is taken from the label's text the first time when the layout leaves it empty. A label that does not
// follow the UI language (canChangeLanguage false) keeps the language the layout or its page names.
//
//   auto* label = object->AddComponent<UILocalizeText>();   // beside the object's TextElement
//   label->UpdateTextMesh();

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <string>

namespace Engine {
class TextElement;
}

namespace Corvane::Scripts::Tools::Language {
class LanguageStorage;
}

namespace Corvane::Scripts::Tools::Translation {

class LanguageManager;

class UILocalizeText : public Engine::Component {
public:
    void UpdateTextMesh();
    // The label's text element: the one set, else the one on the same object.
    Engine::TextElement* textElement();

    bool enableTranslation = true;
    bool canChangeLanguage = true;
    std::string TranslationKey;
    std::string TranslatedText;
    std::string language;
    Engine::WeakPtr<Engine::TextElement> text;
    std::string defaultFont;
    Engine::WeakPtr<LanguageManager> languageManager;
    const Language::LanguageStorage* _languageStorage = nullptr;
};

}
