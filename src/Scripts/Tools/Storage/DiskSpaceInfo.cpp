/*
 * Measures the free space of the data folder's file system and turns the byte count into display
 * text. A failed measurement travels up as an empty optional, so it cannot be mistaken for a full
 * disk.
 */
#include "Scripts/Tools/Storage/DiskSpaceInfo.h"

#include "Engine/Core/Debug.h"
#include "Platform/Folders/IFolders.h"
#include "Platform/Services/PlatformServices.h"

#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <iomanip>
#include <locale>
#include <sstream>

namespace Corvane::Scripts::Tools::Storage {

std::optional<std::string> DiskSpaceInfo::GetDiskSpaceForAndroid()
{
    auto bytes = AvailableBytes(Platform::PlatformServices::Folders().DataFolder());
    if (!bytes)
        return std::nullopt;
    return FormatSpace(*bytes);
}

std::optional<uint64_t> DiskSpaceInfo::AvailableBytes(const std::filesystem::path& folder)
{
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0) {
        Engine::Debug::LogWarning("DiskSpaceInfo: cannot read the free space of {0}: {1}", folder.string(), std::strerror(errno));
        return std::nullopt;
    }
    // f_bavail counts blocks of f_frsize bytes. Both are widened before the product, which could
    // overflow where these fields are 32 bits wide.
    return static_cast<uint64_t>(info.f_bavail) * static_cast<uint64_t>(info.f_frsize);
}

std::string DiskSpaceInfo::FormatSpace(uint64_t spaceInBytes)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    // Example: 1610612736 bytes / 2^30 = 1.5, shown as "1.50 Go".
    text << std::fixed << std::setprecision(2) << static_cast<double>(spaceInBytes) / static_cast<double>(1ull << 30) << " Go";
    return text.str();
}

}
