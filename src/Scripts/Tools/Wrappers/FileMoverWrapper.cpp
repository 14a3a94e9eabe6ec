/*
 * Moves files through the platform's Downloads service and keeps the outcome in static state,
 * which lasts until the next move or Reset.
 */
#include "Scripts/Tools/Wrappers/FileMoverWrapper.h"

#include "Engine/Core/Debug.h"
#include "Platform/Downloads/IDownloads.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/ProjectConfigs/ProjectConfigManager.h"

namespace Corvane::Scripts::Tools::Wrappers {

std::string FileMoverWrapper::MoveToAppFolder(const std::string& filePath, PdfKind)
{
    if (!s_moverReady) {
        if (auto* configs = ProjectConfigs::ProjectConfigManager::instance.get(); configs && configs->activeConfig)
            appName = configs->activeConfig->appNameFilePath;
        // Set even when no configuration was found, so appName is then not looked up again until
        // Reset.
        s_moverReady = true;
    }
    // Cleared before the attempt, so a failed move cannot leave the previous file's path looking
    // like a success.
    exportUri.clear();
    const auto moved = Platform::PlatformServices::Downloads().Move(filePath);
    if (moved)
        exportUri = moved->string();
    else
        Engine::Debug::LogError("The file {0} was not moved into Downloads: it stays in the app's folder", filePath);
    return {};
}

void FileMoverWrapper::OpenDownloads()
{
    if (!s_moverReady)
        return;
    Platform::PlatformServices::Downloads().Open();
}

}
