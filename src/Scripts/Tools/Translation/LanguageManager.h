#pragma once

#include "Engine/Core/Component.h"

#include <string>

namespace Corvane::Scripts::Tools::Translation {

// The UI-language manager: loads the active language's text table and translates UI texts.
class LanguageManager : public Engine::Component {
public:
    static inline Engine::StaticInstance<LanguageManager> instance;

    void InitTranslation();
    void SwitchTranslationTo(const std::string& languageName);

    std::string currentLanguage = "French";
};

}
