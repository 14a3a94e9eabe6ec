#pragma once
// Free space for the reader's files, as the missing-font popup shows it ("5.00 Go"). On the desktop the space is
// that of the file system holding the app's data folder (statvfs: the blocks this user may still fill).
//
//   if (auto text = DiskSpaceInfo::GetDiskSpaceForAndroid()) sizeText = *text;

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Corvane::Scripts::Tools::Storage {

class DiskSpaceInfo {
public:
    // The free space of the data folder's file system, formatted; nothing (logged) when it cannot be read.
    static std::optional<std::string> GetDiskSpaceForAndroid();
    static std::optional<uint64_t> AvailableBytes(const std::filesystem::path& folder);
    // Bytes in units of 2^30, two decimals and " Go", with a point whatever the user's locale.
    static std::string FormatSpace(uint64_t spaceInBytes);
};

}
