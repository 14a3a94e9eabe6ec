#pragma once
// The script font bundles on the device: where they live and whether a script's files are all there.
// A bundle file sits in <persistent data folder>/AssetBundles/Font/NotoSans_Vesk6/<platform folder>/.

#include <filesystem>
#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::Service {

class FontDownloader {
public:
    // In the data folder of the platform services.
    FontDownloader();
    explicit FontDownloader(std::filesystem::path persistentDataPath);

    static constexpr const char* DeviceNotoSansPath = "AssetBundles/Font/NotoSans_Vesk6/";
    static constexpr const char* oldFilePathToDelete = "AssetBundles/Font/NotoSans/";

    // The platform's folder among the bundles: "Android", "iOS", "macOS", "Windows", and empty elsewhere.
    static std::string GetPlatformPathForDevice();
    // The folder the bundle files are kept in.
    std::filesystem::path DeviceFolder() const;

    // The file is in the device folder.
    bool IsFontPresentOnResourcesFile(const std::string& filePath) const;
    // Every listed file is in the device folder; true for an empty list.
    bool isAllFontFileDownloadedOnResourcesFiles(const std::vector<std::string>& fontFiles) const;

    bool isFontDownloadProcessingEnd = true;
    int numberOfFontDownloaded = 0;
    int numberOfFontFailed = 0;
    int numbreOfFontToDownload = 0;

private:
    std::filesystem::path m_persistentDataPath;
};

}
