#include "Scripts/Tools/Language/AlphabetLanguageDictionary.h"
#include "Scripts/Tools/Service/FontDownloader.h"

#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Services/PlatformServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using Corvane::Scripts::Tools::Language::AlphabetLanguageDictionary;
using Corvane::Scripts::Tools::Service::FontDownloader;

namespace {

class FontDownloaderTest : public ::testing::Test {
protected:
    void Put(const std::string& name)
    {
        std::filesystem::create_directories(downloader.DeviceFolder());
        std::ofstream(downloader.DeviceFolder() / name) << "bundle";
    }

    Platform::TemporaryFolders folders;
    FontDownloader downloader { folders.DataFolder() };
};

}

TEST_F(FontDownloaderTest, BundlesLiveUnderThePlatformFolderOfTheDataFolder)
{
    EXPECT_EQ(FontDownloader::GetPlatformPathForDevice(), "");
    EXPECT_EQ(downloader.DeviceFolder(), folders.DataFolder() / "AssetBundles/Font/NotoSans_Vesk6/");
    EXPECT_TRUE(downloader.isFontDownloadProcessingEnd);
    EXPECT_EQ(downloader.numberOfFontDownloaded + downloader.numberOfFontFailed + downloader.numbreOfFontToDownload, 0);
}

TEST(FontDownloader, ByDefaultUsesTheDataFolderOfThePlatformServices)
{
    Platform::PlatformServices::Reset();
    EXPECT_EQ(FontDownloader().DeviceFolder(),
        Platform::PlatformServices::Folders().DataFolder() / "AssetBundles/Font/NotoSans_Vesk6/");
}

TEST_F(FontDownloaderTest, AScriptIsOnTheDeviceOnlyWhenAllFourFilesAre)
{
    const auto& arabic = AlphabetLanguageDictionary().GetAlphabet("Arab").FontPathToDownload;
    EXPECT_FALSE(downloader.isAllFontFileDownloadedOnResourcesFiles(arabic));
    for (size_t i = 0; i + 1 < arabic.size(); ++i)
        Put(arabic[i]);
    EXPECT_TRUE(downloader.IsFontPresentOnResourcesFile("notosansarabic"));
    EXPECT_FALSE(downloader.IsFontPresentOnResourcesFile("notosansarabic.manifest"));
    EXPECT_FALSE(downloader.isAllFontFileDownloadedOnResourcesFiles(arabic));
    Put(arabic.back());
    EXPECT_TRUE(downloader.isAllFontFileDownloadedOnResourcesFiles(arabic));

    // Another script's files are still missing; Latin and Japanese have none to fetch.
    EXPECT_FALSE(downloader.isAllFontFileDownloadedOnResourcesFiles(AlphabetLanguageDictionary().GetAlphabet("Hebrew").FontPathToDownload));
    EXPECT_TRUE(downloader.isAllFontFileDownloadedOnResourcesFiles(AlphabetLanguageDictionary().GetAlphabet("Latn").FontPathToDownload));
    EXPECT_TRUE(downloader.isAllFontFileDownloadedOnResourcesFiles({}));
}

TEST_F(FontDownloaderTest, AFolderOrAnEmptyNameIsNoFontFile)
{
    std::filesystem::create_directories(downloader.DeviceFolder() / "notosanshebrew");
    EXPECT_FALSE(downloader.IsFontPresentOnResourcesFile("notosanshebrew"));
    EXPECT_FALSE(downloader.IsFontPresentOnResourcesFile(""));
    // The old layout's folder does not count.
    std::filesystem::create_directories(folders.DataFolder() / "AssetBundles/Font/NotoSans");
    std::ofstream(folders.DataFolder() / "AssetBundles/Font/NotoSans/notosanslao") << "old";
    EXPECT_FALSE(downloader.IsFontPresentOnResourcesFile("notosanslao"));
}
