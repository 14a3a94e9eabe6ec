/*
 * Prepares the confusion marks once per text and applies them word by word. Prepare reads the
 * palette and groups, SetConfusions writes a bound word with them, and the generation number lets
 * callers notice that text they built is out of date.
 */
#include "Scripts/Tools/Rendering/WordConfusionSetter.h"

#include "Engine/Core/Debug.h"
#include "Engine/Text/Utf8.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Tools/Rendering/MarkColorDictionnary.h"
#include "Scripts/Tools/Stores/ScreenVars.h"

namespace Corvane::Scripts::Tools::StringTools::WordConfusions {

void WordConfusionSetter::Setup(Stores::ScreenVars* vars) { screenVars = vars; }

void WordConfusionSetter::Prepare()
{
    s_palette = Rendering::MarkColorDictionnary::GetColorThemeFromSavedTheme().confusionMarkColor;
    auto* app = Managers::AppManager::instance.get();
    if (!app) {
        // Without the app there are no groups, yet the state counts as prepared, so SetConfusions
        // does not come back here for each word.
        s_marker = {};
        s_prepared = true;
        ++s_generation;
        return;
    }
    // The processing list follows the "confusion" setting: read it again only when the setting changed, since
    // read-aloud refreshes the text at every word.
    std::string setting;
    try {
        setting = app->GetConfusion();
    } catch (const std::exception& error) {
        Engine::Debug::LogError("Could not read the confusions -> {0}", error.what());
    }
    if (!s_prepared || setting != s_preparedFrom) {
        s_marker = Rendering::ConfusionMarker(Rendering::ConfusionMarker::PrepareGroups(app->GetConfusionForProcessing()));
        s_preparedFrom = setting;
        ++s_generation;
    }
    s_prepared = true;
}

void WordConfusionSetter::SetConfusions(int wordIndex, std::string& thisWord)
{
    // Emptied first because AppendMarked adds to the string, and a bad index must leave it empty.
    thisWord.clear();
    if (!screenVars || wordIndex < 0 || static_cast<size_t>(wordIndex) >= screenVars->words.size()) {
        Engine::Debug::LogWarning("No word {0} on the bound result page", wordIndex);
        return;
    }
    if (!s_prepared)
        Prepare();
    s_marker.AppendMarked(thisWord, Engine::Utf8::Decode(screenVars->words[wordIndex]), s_palette);
}

}
