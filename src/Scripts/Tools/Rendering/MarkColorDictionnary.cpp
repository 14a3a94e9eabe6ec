/*
 * Supplies the colour sets for marks and picks the one that fits the saved background. The tables
 * are function-local statics, so the references handed out stay valid while the program runs.
 */
#include "Scripts/Tools/Rendering/MarkColorDictionnary.h"

#include "Engine/Core/Debug.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"

namespace Corvane::Scripts::Tools::Rendering {

const std::vector<std::string>& MarkColorDictionnary::LightThemeMarkColor()
{
    // A colour's place is its slot: ConfusionMarker picks by group index, so reordering the list
    // recolours the groups.
    static const std::vector<std::string> palette { "#FFA8A8", "#B3D0EE", "#FFD5B1", "#C2DBBE", "#F0E3AF", "#D5CCFF", "#FFD9E3", "#E2E2E2" };
    return palette;
}

const std::vector<std::string>& MarkColorDictionnary::DarkThemeMarkColor()
{
    static const std::vector<std::string> palette { "#841919", "#174D83", "#6F4715", "#225A1C", "#5E5321", "#3B3B79", "#83384C", "#505050" };
    return palette;
}

const std::vector<MarkColorTheme>& MarkColorDictionnary::ScreenReaderThemeMarkColor()
{
    // The white theme must stay first, because both fallbacks below take front().
    static const std::vector<MarkColorTheme> themes {
        { "#FFFFFF", "#FFFD54", LightThemeMarkColor() },
        { "#FFFED9", "#FFFD54", LightThemeMarkColor() },
        { "#FFFD54", "#FFFFFF", LightThemeMarkColor() },
        { "#E3C79F", "#FFFD54", LightThemeMarkColor() },
        { "#C1F7E7", "#FFFD54", LightThemeMarkColor() },
        { "#000000", "#403718", DarkThemeMarkColor() },
        { "#000A66", "#000000", DarkThemeMarkColor() },
    };
    return themes;
}

const MarkColorTheme& MarkColorDictionnary::GetColorTheme(const std::string& background)
{
    for (const auto& theme : ScreenReaderThemeMarkColor()) {
        // Letter case counts: "#fffed9" does not match "#FFFED9" and falls through to the first
        // theme.
        if (theme.themeColor == background)
            return theme;
    }
    return ScreenReaderThemeMarkColor().front();
}

const MarkColorTheme& MarkColorDictionnary::GetColorThemeFromSavedTheme()
{
    auto* store = Storage::AppStorageManager::instance.get();
    if (!store) {
        Engine::Debug::LogWarning("No settings store to read the background colour from, using the white theme");
        return ScreenReaderThemeMarkColor().front();
    }
    // The setting is read as bare digits, while the table's colours start with "#".
    return GetColorTheme(std::string("#").append(store->GetStringAppDataValueFromKey("backgroundColor")));
}

}
