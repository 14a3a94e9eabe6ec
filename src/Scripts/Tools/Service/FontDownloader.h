#pragma once
// The script font bundles: where they live on the device, whether a script's files are all there, and the download
// run that fetches the missing ones from the content host.
//
// A bundle file sits in <persistent data folder>/AssetBundles/Font/NotoSans_Vesk6/<platform folder>/ and on the
// content host at <content host base>/Quilbo/fonts/NotoSans_Vesk6/<platform folder>/<file name>. A file counts as
// installed only once it is whole: it is fetched into memory, checked against its bundle's manifest (size and
// SHA-256; the manifest is fetched first), written to "<file>.part", flushed to the disk and renamed. A file that
// fails any step leaves nothing behind and is counted failed. The host must be https, except on the loopback host
// (WebRequestFactory::IsAllowedAddress).
//
// DownloadAllFonts starts a run and returns at once; the run goes on by itself on the main thread (one file after
// another, through the platform HTTP) even if the downloader is let go, and its progress is read from progress().
// One run at a time: asking again while a run goes on joins it (the same files) or is refused (other files).
//
//   downloader.DownloadAllFonts(script.FontPathToDownload);
//   ... every frame: downloader.progress().numberOfFontDownloaded, .isFontDownloadProcessingEnd

#include "Engine/Core/Task.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::Service {

class FontDownloader {
public:
    // Counters of the run in progress, or of the last one (names as the popup reads them).
    struct Progress {
        bool isFontDownloadProcessingEnd = true;
        int numberOfFontDownloaded = 0;
        int numberOfFontFailed = 0;
        int numbreOfFontToDownload = 0;
    };

    // In the data folder of the platform services; the content host is the configuration's ("contentHostUrl") as
    // each run starts, unless one is given.
    FontDownloader();
    explicit FontDownloader(std::filesystem::path persistentDataPath);
    FontDownloader(std::filesystem::path persistentDataPath, std::string contentHostBase);
    ~FontDownloader();
    FontDownloader(const FontDownloader&) = delete;
    FontDownloader& operator=(const FontDownloader&) = delete;

    static constexpr const char* DeviceNotoSansPath = "AssetBundles/Font/NotoSans_Vesk6/";
    static constexpr const char* oldFilePathToDelete = "AssetBundles/Font/NotoSans/";
    static constexpr const char* kHostFontPath = "/Quilbo/fonts/NotoSans_Vesk6/";
    // Files already on the device are counted after this pause each, so the progress can be seen.
    static constexpr double kPresentFilePause = 0.15;

    // The platform's folder among the bundles: "Android", "iOS", "macOS", "Windows", and empty elsewhere.
    static std::string GetPlatformPathForDevice();
    // The folder the bundle files are kept in.
    std::filesystem::path DeviceFolder() const;
    // The content host base + "/Quilbo/fonts/NotoSans_Vesk6/".
    std::string webServiceNotoSansFontPath() const;

    // The file is in the device folder.
    bool IsFontPresentOnResourcesFile(const std::string& filePath) const;
    // Every listed file is in the device folder; true for an empty list.
    bool isAllFontFileDownloadedOnResourcesFiles(const std::vector<std::string>& fontFiles) const;

    // Starts a run over the listed files in list order and returns at once.
    void DownloadAllFonts(const std::vector<std::string>& fontsToDownload);
    // Fetches one file into the device folder, counted in this downloader's progress.
    Engine::Task<void> DownloadFontWithNameToResources(std::string fileName);
    const Progress& progress() const;
    bool isRunning() const;

    // Deletes the file when it exists.
    static void RemoveFileAtPath(const std::filesystem::path& filePath);
    // Deletes the folder of the earlier layout, with its contents, when it exists.
    void DeleteOldNotoSansFile() const;
    void RefreshAssets() {}

    // The state of a run, shared by the downloaders that joined it and by the run itself (FontDownloader.cpp).
    struct Run;

private:
    std::string ContentHostBase() const;
    void AimAtContentHost(Run& run) const;

    std::shared_ptr<Run> m_run;
    std::filesystem::path m_oldFolder;
    std::optional<std::string> m_contentHostBase;
};

}
