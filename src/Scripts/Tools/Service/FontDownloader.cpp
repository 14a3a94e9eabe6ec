#include "Scripts/Tools/Service/FontDownloader.h"

#include "Platform/Folders/IFolders.h"
#include "Platform/Services/PlatformServices.h"

#include <algorithm>
#include <system_error>
#include <utility>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Corvane::Scripts::Tools::Service {

FontDownloader::FontDownloader()
    : FontDownloader(Platform::PlatformServices::Folders().DataFolder())
{
}

FontDownloader::FontDownloader(std::filesystem::path persistentDataPath)
    : m_persistentDataPath(std::move(persistentDataPath))
{
}

std::string FontDownloader::GetPlatformPathForDevice()
{
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    return "iOS";
#else
    return "macOS";
#endif
#elif defined(_WIN32)
    return "Windows";
#else
    return "";
#endif
}

std::filesystem::path FontDownloader::DeviceFolder() const
{
    // An empty platform folder adds no path level.
    std::filesystem::path folder = m_persistentDataPath / DeviceNotoSansPath;
    std::string platform = GetPlatformPathForDevice();
    if (!platform.empty())
        folder /= platform + "/";
    return folder;
}

bool FontDownloader::IsFontPresentOnResourcesFile(const std::string& filePath) const
{
    if (filePath.empty())
        return false;
    std::error_code error;
    return std::filesystem::is_regular_file(DeviceFolder() / filePath, error);
}

bool FontDownloader::isAllFontFileDownloadedOnResourcesFiles(const std::vector<std::string>& fontFiles) const
{
    return std::all_of(fontFiles.begin(), fontFiles.end(),
        [this](const std::string& file) { return IsFontPresentOnResourcesFile(file); });
}

}
