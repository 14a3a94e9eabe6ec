/*
 * Carries a level both ways between the slider and the stored setting. A slider change is reduced
 * to a level and saved, while the store is polled and moves the slider without notifying it, so
 * showing a level never causes a save.
 */
#include "Scripts/Tools/CloudService/AI/SimplificationLevelSetting.h"

#include "Engine/UI/Slider.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"

#include <algorithm>
#include <cmath>

namespace Corvane::Scripts::Tools::CloudService::AI {

namespace {

constexpr const char* kAgentKey = "agentIndex";

int LevelOf(float value)
{
    // NaN and infinity have no int value, so they are answered before the cast.
    if (!std::isfinite(value))
        return SimplificationLevelSetting::kLowestLevel;
    // Rounds down before limiting: 2.9 gives 2, and 7 gives 3.
    return std::clamp(static_cast<int>(std::floor(value)), SimplificationLevelSetting::kLowestLevel, SimplificationLevelSetting::kHighestLevel);
}

}

void SimplificationLevelSetting::OnLevelChange(float value)
{
    const int level = LevelOf(value);
    // The fallback -1 equals no level, so picking level 0 is saved even when nothing is stored
    // yet.
    if (Storage::SettingsAccess::TryGetInt(kAgentKey, -1) == level)
        return;
    // A save that fails is logged by the store's access.
    Storage::SettingsAccess::TrySave(kAgentKey, int32_t(level));
}

void SimplificationLevelSetting::ShowStoredLevel()
{
    auto* shown = slider.get();
    if (!shown)
        return;
    // The nearest level: an index of no level is shown, never written back.
    const int stored = std::clamp(Storage::SettingsAccess::TryGetInt(kAgentKey, kLowestLevel), kLowestLevel, kHighestLevel);
    // Levels are compared, not raw floats: a slider at 2.4 with 2 stored is left where it is.
    if (LevelOf(shown->value()) != stored)
        shown->SetValueWithoutNotify(static_cast<float>(stored));
}

}
