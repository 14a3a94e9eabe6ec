/*
 * Publishes the list of product configurations through a shared instance and makes the first one
 * active.
 */
#pragma once

#include "Engine/Core/Component.h"
#include "Scripts/ProjectConfigs/ProjectConfig.h"

#include <optional>
#include <vector>

namespace Corvane::Scripts::ProjectConfigs {

class ProjectConfigManager : public Engine::Component {
public:
    static inline Engine::StaticInstance<ProjectConfigManager> instance;

    void InitProjectConfigManager()
    {
        instance.Set(this);
        SetActiveConfig();
    }
    /* Takes a copy, so later edits to configs show only after another call; an empty list clears
       the active configuration. */
    void SetActiveConfig() { activeConfig = configs.empty() ? std::nullopt : std::optional<ProjectConfig>(configs.front()); }

    std::vector<ProjectConfig> configs;
    std::optional<ProjectConfig> activeConfig;
};

}
