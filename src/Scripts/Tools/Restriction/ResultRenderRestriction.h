#pragma once
// The font rules of the adapted text: the fonts drawn small for their size, which the result page, the settings
// popup and the export show at 150 % ("<size=150%>" after the font tag). Each user builds its own instance.

#include "Scripts/Tools/Language/AlphabetLanguageDictionary.h"

#include <string>
#include <vector>

namespace Corvane::Scripts::Tools {

class ResultRenderRestriction {
public:
    // Whether the font in use (the active script's chosen font) is shown larger.
    bool IsCurrentFontNeedingSizeScaleUp() const;
    // Whether a font, named "Folder\Asset", is shown larger.
    bool IsFontNeedingSizeScaleUp(const std::string& font) const;

    std::vector<std::string> fontNeedingSizeScaleUp {
        "EcritureB\\EcritureB",
        "EcritureB-Line\\EcritureB-Line",
        "EcritureA\\EcritureA",
        "EcritureA-Line\\EcritureA-Line",
    };

    static inline Language::AlphabetLanguageDictionary AlphabetLanguageDictionary;
};

}
