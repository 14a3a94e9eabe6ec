#pragma once
// The two palettes of confusion colours and the seven background themes, built once and never changed.
// The theme in use is the one whose colour is the saved background ("backgroundColor"), compared as text;
// theme 0 (white background, light palette) when none is.

#include "Scripts/Tools/Rendering/MarkColorTheme.h"

#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::Rendering {

class MarkColorDictionnary {
public:
    static const std::vector<std::string>& LightThemeMarkColor();
    static const std::vector<std::string>& DarkThemeMarkColor();
    static const std::vector<MarkColorTheme>& ScreenReaderThemeMarkColor();

    static const MarkColorTheme& GetColorThemeFromSavedTheme();
    // The theme of a background colour given as "#" and six hex digits.
    static const MarkColorTheme& GetColorTheme(const std::string& background);
};

}
