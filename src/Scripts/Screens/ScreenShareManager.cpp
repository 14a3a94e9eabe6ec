#include "Scripts/Screens/ScreenShareManager.h"

#include "Scripts/ProjectConfigs/ProjectConfigManager.h"

#include <stdexcept>

namespace Corvane::Scripts::Screens {

void ScreenShareManager::InitScreenShareManager()
{
    auto* configs = ProjectConfigs::ProjectConfigManager::instance.get();
    if (!configs || !configs->activeConfig)
        throw std::runtime_error("no active product configuration");
    instance.Set(this);
    initialized = true;
}

}
