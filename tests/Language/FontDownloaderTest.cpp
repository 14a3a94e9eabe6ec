/*
 * Checks where font files are kept, when a script counts as present, and how a download run
 * behaves when replies or the disk go wrong. The first fixture only looks at files it writes
 * itself. The second runs real HTTP requests against a loopback host: DownloadAllFonts starts a
 * run, the frames stepped by the driver poll the HTTP layer, and the run is over when progress()
 * says so. The tests then compare the progress counts, the device folder and the requests the host
 * recorded.
 */
#include "Scripts/Tools/Language/AlphabetLanguageDictionary.h"
#include "Scripts/Tools/Service/FontDownloader.h"

#include "Engine/Core/Runtime.h"
#include "Language/FontBundleServer.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Http/CurlHttp.h"
#include "Platform/Services/PlatformServices.h"
#include "Support/FrameDriver.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

using Corvane::Scripts::Tools::Language::AlphabetLanguageDictionary;
using Corvane::Scripts::Tools::Service::FontDownloader;

namespace {

// The list is returned by reference from a temporary dictionary, so it relies on the rows living
// in storage the temporary does not own. Its order is .manifest.meta, .meta, the bundle,
// .manifest.
const std::vector<std::string>& ArabicFiles() { return AlphabetLanguageDictionary().GetAlphabet("Arab").FontPathToDownload; }

// Covers what can be told from the disk alone; no HTTP layer is set up here, and the host name
// ends in .invalid, which is reserved and never resolves.
class FontDownloaderTest : public ::testing::Test {
protected:
    // The content does not matter: the presence checks accept this short text as a font file,
    // since comparing with the manifest belongs to the download.
    void Put(const std::string& name)
    {
        std::filesystem::create_directories(downloader.DeviceFolder());
        std::ofstream(downloader.DeviceFolder() / name) << "bundle";
    }

    // Declared before the downloader, whose initialiser reads the data folder from it.
    Platform::TemporaryFolders folders;
    FontDownloader downloader { folders.DataFolder(), "https://content.invalid" };
};

// Downloads through the real HTTP layer from a content host on the loopback, frame by frame.
class FontDownloadRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts from fresh services, then puts in the real HTTP layer before anything can send a
        // request.
        Platform::PlatformServices::Reset();
        http = std::make_shared<Platform::CurlHttp>();
        Platform::PlatformServices::SetHttp(http);
        host.ServeBundle("notosansarabic");
        host.Start();
        driver = std::make_unique<Tests::FrameDriver>();
        // Polls once per frame in the input phase, which ties the progress of the transfers to the
        // driver's steps. The service is looked up on each call, so the hook keeps no pointer to
        // it.
        polling = driver->runtime().AddFrameHook(Engine::Runtime::Phase::Input, [] { Platform::PlatformServices::Http().Poll(); });
        // Comes last, because it needs the address of the host started above.
        downloader = std::make_unique<FontDownloader>(folders.DataFolder(), host.BaseUrl());
    }

    // Undoes SetUp from the dependent end: the downloader goes first, the hook is released while
    // the runtime it was added to still exists, and the fixture's own share of the HTTP layer is
    // dropped after the services have let go of theirs.
    void TearDown() override
    {
        downloader.reset();
        polling = {};
        driver.reset();
        Platform::PlatformServices::Reset();
        http.reset();
    }

    // Runs the download of the Arabic files to its end.
    const FontDownloader::Progress& Download(FontDownloader& who)
    {
        // The call only starts the run, so frames are stepped until the end flag is set. The
        // reference returned belongs to the downloader passed in, and a later run shows through
        // it. A run that does not end in time is reported, but the test goes on.
        who.DownloadAllFonts(ArabicFiles());
        EXPECT_TRUE(driver->RunUntilRealtime([&] { return who.progress().isFontDownloadProcessingEnd; }));
        return who.progress();
    }
    const FontDownloader::Progress& Download() { return Download(*downloader); }

    bool Installed(const std::string& file) const
    {
        // False for a missing path and also for a folder of that name.
        return std::filesystem::is_regular_file(downloader->DeviceFolder() / file);
    }
    std::string Stored(const std::string& file) const
    {
        // A file that cannot be opened gives an empty string, which then differs from the expected
        // bytes.
        std::ifstream in(downloader->DeviceFolder() / file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // No part file, nor anything else than installed files, stays in the folder.
    std::vector<std::string> FolderContents() const
    {
        std::vector<std::string> names;
        // With an error code, a folder that does not exist reads as an empty list and does not
        // throw; the tests that expect nothing to be written depend on this.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(downloader->DeviceFolder(), error))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified, so the names are sorted to be comparable with a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declared first, so it is destroyed after the members that use its folder.
    Platform::TemporaryFolders folders;
    std::shared_ptr<Platform::CurlHttp> http;
    Tests::FontBundleServer host;
    std::unique_ptr<Tests::FrameDriver> driver;
    Engine::FrameHook polling;
    std::unique_ptr<FontDownloader> downloader;
};

}

TEST_F(FontDownloaderTest, BundlesLiveUnderThePlatformFolderOfTheDataFolder)
{
    // The platform part is empty, so it adds no folder level to the paths below.
    EXPECT_EQ(FontDownloader::GetPlatformPathForDevice(), "");
    // The closing slash counts: path comparison treats it as an extra empty element, so the same
    // path without it would not be equal.
    EXPECT_EQ(downloader.DeviceFolder(), folders.DataFolder() / "AssetBundles/Font/NotoSans_Vesk6/");
    EXPECT_EQ(downloader.webServiceNotoSansFontPath(), "https://content.invalid/Quilbo/fonts/NotoSans_Vesk6/");
    // An idle downloader already reads as ended. Starting a run must therefore clear the flag
    // before returning, or the wait loops of the other fixture would stop at once.
    EXPECT_TRUE(downloader.progress().isFontDownloadProcessingEnd);
    const auto& progress = downloader.progress();
    EXPECT_EQ(progress.numberOfFontDownloaded + progress.numberOfFontFailed + progress.numbreOfFontToDownload, 0);
}

TEST(FontDownloader, ByDefaultUsesTheDataFolderOfThePlatformServices)
{
    Platform::PlatformServices::Reset();
    EXPECT_EQ(FontDownloader().DeviceFolder(),
        Platform::PlatformServices::Folders().DataFolder() / "AssetBundles/Font/NotoSans_Vesk6/");
}

TEST_F(FontDownloaderTest, AScriptIsOnTheDeviceOnlyWhenAllFourFilesAre)
{
    const auto& arabic = ArabicFiles();
    EXPECT_FALSE(downloader.isAllFontFileDownloadedOnResourcesFiles(arabic));
    // Writes the first three of the four files and leaves out the .manifest, which is last.
    // Writing i + 1 < size avoids the wrap-around that size() - 1 would have on an empty list.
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
    // With no files to look for, nothing is missing, so the answer is true.
    EXPECT_TRUE(downloader.isAllFontFileDownloadedOnResourcesFiles({}));
}

TEST_F(FontDownloaderTest, AFolderOrAnEmptyNameIsNoFontFile)
{
    std::filesystem::create_directories(downloader.DeviceFolder() / "notosanshebrew");
    EXPECT_FALSE(downloader.IsFontPresentOnResourcesFile("notosanshebrew"));
    // An empty name joined to the device folder gives the folder itself, which exists by now, so
    // it must not pass as a file.
    EXPECT_FALSE(downloader.IsFontPresentOnResourcesFile(""));
    // The old layout's folder does not count.
    std::filesystem::create_directories(folders.DataFolder() / "AssetBundles/Font/NotoSans");
    std::ofstream(folders.DataFolder() / "AssetBundles/Font/NotoSans/notosanslao") << "old";
    EXPECT_FALSE(downloader.IsFontPresentOnResourcesFile("notosanslao"));
}

TEST_F(FontDownloadRunTest, AFreshDeviceGetsTheFourFilesEachCheckedAgainstTheManifest)
{
    const auto& progress = Download();
    EXPECT_EQ(progress.numberOfFontDownloaded, 4);
    EXPECT_EQ(progress.numberOfFontFailed, 0);
    // This count is the total of the run and not what remains, so it is still 4 at the end.
    EXPECT_EQ(progress.numbreOfFontToDownload, 4);
    // The bytes are compared inside EXPECT_TRUE so that a failure prints the file name and not the
    // whole binary content.
    for (const std::string& file : ArabicFiles())
        EXPECT_TRUE(Stored(file) == Tests::FontBundleServer::Bytes(file)) << file;
    EXPECT_TRUE(downloader->isAllFontFileDownloadedOnResourcesFiles(ArabicFiles()));
    // Four entries mean that no temporary file was left. The requests checked next follow the
    // order of the script's list, except that the .manifest moves from last to first, since the
    // others are checked against it.
    EXPECT_EQ(FolderContents().size(), 4u);
    // The manifest is asked for first, and once.
    EXPECT_EQ(host.Asked(), (std::vector<std::string> { "notosansarabic.manifest", "notosansarabic.manifest.meta",
                                "notosansarabic.meta", "notosansarabic" }));
}

TEST_F(FontDownloadRunTest, FilesAlreadyThereAreCountedOneByOneWithoutARequest)
{
    Download();
    // The second run below must leave this number unchanged.
    const size_t asked = host.Asked().size();
    const double start = driver->clock().Now();
    downloader->DownloadAllFonts(ArabicFiles());
    std::vector<int> seen;
    // The bound of 5 on the driver's clock makes a run that never ends fail the checks instead of
    // hanging. The count is read before the step, so the first value is the one set by
    // DownloadAllFonts itself: 1, not 0.
    while (!downloader->progress().isFontDownloadProcessingEnd && driver->clock().Now() - start < 5) {
        if (seen.empty() || seen.back() != downloader->progress().numberOfFontDownloaded)
            seen.push_back(downloader->progress().numberOfFontDownloaded);
        driver->Step();
    }
    // 1/4 to 4/4, one file a pause.
    EXPECT_EQ(seen, (std::vector<int> { 1, 2, 3, 4 }));
    // The run stays open for a pause after the fourth file too, which is why 4 is seen inside the
    // loop and four whole pauses go by.
    EXPECT_GE(driver->clock().Now() - start, 4 * FontDownloader::kPresentFilePause);
    EXPECT_EQ(downloader->progress().numberOfFontFailed, 0);
    EXPECT_EQ(host.Asked().size(), asked);
}

TEST_F(FontDownloadRunTest, ABodyThatIsNotTheFileIsRefusedAndNeverCountsAsInstalled)
{
    const std::string font = Tests::FontBundleServer::Bytes("notosansarabic");
    std::string flipped = font;
    // Changing one bit in the middle keeps the size right, so only the hash can tell this body
    // from the real one.
    flipped[flipped.size() / 2] ^= 0x01;
    struct Case {
        const char* what;
        Tests::ScriptedResponse answer;
    };
    const Case cases[] = {
        { "a captive portal's page", { 200, "<html><body>Sign in to the network</body></html>", "text/html" } },
        { "an empty body", { 200, "", "application/octet-stream" } },
        { "a truncated file", { 200, font.substr(0, font.size() / 2), "application/octet-stream" } },
        { "one byte changed", { 200, flipped, "application/octet-stream" } },
        { "a longer file", { 200, font + "tail", "application/octet-stream" } },
        { "not found", { 404, "{\"error\": \"No such file\"}" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the files of the case before, so that all four are requested again.
        std::filesystem::remove_all(downloader->DeviceFolder());
        host.Replace("notosansarabic", c.answer);
        const auto& progress = Download();
        // One bad file does not stop the other three. The same downloader serves all the cases, so
        // these numbers also show that the counts start afresh with each run.
        EXPECT_EQ(progress.numberOfFontFailed, 1);
        EXPECT_EQ(progress.numberOfFontDownloaded, 3);
        EXPECT_FALSE(Installed("notosansarabic"));
        EXPECT_FALSE(downloader->isAllFontFileDownloadedOnResourcesFiles(ArabicFiles()));
        EXPECT_EQ(FolderContents(), (std::vector<std::string> { "notosansarabic.manifest", "notosansarabic.manifest.meta",
                                        "notosansarabic.meta" }));
    }

    // Once the host serves the file again, a new run fetches only what is missing.
    host.Restore();
    // Marks where the next run's requests begin in the host's list.
    const size_t asked = host.Asked().size();
    const auto& progress = Download();
    EXPECT_EQ(progress.numberOfFontFailed, 0);
    // Three files found on the device and one fetched: both kinds count as downloaded.
    EXPECT_EQ(progress.numberOfFontDownloaded, 4);
    EXPECT_TRUE(Stored("notosansarabic") == font);
    // Kept in a variable because Asked() builds a new vector on each call, and the two iterators
    // below must come from the same one.
    const std::vector<std::string> all = host.Asked();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(asked), all.end()), std::vector<std::string> { "notosansarabic" });
}

TEST_F(FontDownloadRunTest, WithoutAUsableManifestNothingIsWritten)
{
    // Three ways for a manifest to be unusable: it is not JSON, it names another bundle, or its
    // status is an error although the body is valid JSON. Without it the other files cannot be
    // checked, so all four count as failed.
    for (const Tests::ScriptedResponse& answer : { Tests::ScriptedResponse { 200, "<html>Sign in</html>", "text/html" },
             Tests::ScriptedResponse { 200, R"({"format": 1, "bundle": "notosanshebrew", "files": {}})" },
             Tests::ScriptedResponse { 500, "{}" } }) {
        std::filesystem::remove_all(downloader->DeviceFolder());
        host.Replace("notosansarabic.manifest", answer);
        const auto& progress = Download();
        EXPECT_EQ(progress.numberOfFontFailed, 4) << answer.body;
        EXPECT_TRUE(FolderContents().empty()) << answer.body;
    }
}

TEST_F(FontDownloadRunTest, APlainHttpHostOutsideTheLoopbackIsNeverAsked)
{
    // Shares the data folder with the fixture's downloader, so FolderContents() would show
    // anything this one wrote.
    FontDownloader remote(folders.DataFolder(), "http://fonts.example.com");
    const auto& progress = Download(remote);
    EXPECT_EQ(progress.numberOfFontFailed, 4);
    EXPECT_EQ(progress.numberOfFontDownloaded, 0);
    EXPECT_TRUE(host.Asked().empty());
    EXPECT_TRUE(FolderContents().empty());
}

TEST_F(FontDownloadRunTest, ADiskThatFillsDuringTheWriteLeavesNoFileThatCountsAsInstalled)
{
    // The font is 240 KB; files may not grow past 64 KB while the run writes (a write past it fails as on a full disk).
    ASSERT_GT(Tests::FontBundleServer::Bytes("notosansarabic").size(), 64u * 1024);
    // The limit and the signal handling apply to the whole process, so both are saved and put back
    // before the results are checked.
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process; once it is ignored, the oversized write returns an
    // error that the downloader can handle.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowers only the soft limit. The hard limit stays as it was, so the process may raise the
    // soft one again without privileges.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    downloader->DownloadAllFonts(ArabicFiles());
    // The result is kept and asserted only after the limit is restored, because a failed ASSERT
    // returns at once and would leave the small limit to the next tests.
    const bool ended = driver->RunUntilRealtime([&] { return downloader->progress().isFontDownloadProcessingEnd; });
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    ASSERT_TRUE(ended);
    // Only the font is too large for the limit; the three small files are still written.
    EXPECT_EQ(downloader->progress().numberOfFontFailed, 1);
    EXPECT_FALSE(Installed("notosansarabic"));
    EXPECT_FALSE(Installed("notosansarabic.part"));
    EXPECT_FALSE(downloader->isAllFontFileDownloadedOnResourcesFiles(ArabicFiles()));
}

TEST_F(FontDownloadRunTest, APressDuringARunJoinsItAndStartsNoSecondOne)
{
    downloader->DownloadAllFonts(ArabicFiles());
    // One frame passes, so the second call arrives in the middle of a run.
    driver->Step();
    downloader->DownloadAllFonts(ArabicFiles());
    // Another downloader for the same files joins the run too; one for other files is refused.
    FontDownloader other(folders.DataFolder(), host.BaseUrl());
    other.DownloadAllFonts(ArabicFiles());
    FontDownloader hebrew(folders.DataFolder(), host.BaseUrl());
    hebrew.DownloadAllFonts(AlphabetLanguageDictionary().GetAlphabet("Hebrew").FontPathToDownload);
    // The refusal is immediate: the run has ended, with its four files failed, before another
    // frame is stepped.
    EXPECT_TRUE(hebrew.progress().isFontDownloadProcessingEnd);
    EXPECT_EQ(hebrew.progress().numberOfFontFailed, 4);

    ASSERT_TRUE(driver->RunUntilRealtime([&] { return downloader->progress().isFontDownloadProcessingEnd; }));
    EXPECT_EQ(downloader->progress().numberOfFontDownloaded, 4);
    // The second object follows the run it joined and ends with the same count, although it sent
    // nothing itself.
    EXPECT_EQ(other.progress().numberOfFontDownloaded, 4);
    // A second run would have asked for more than these four files.
    EXPECT_EQ(host.Asked().size(), 4u);
}

TEST_F(FontDownloadRunTest, TheRunGoesOnWhenItsDownloaderIsLetGoAndDeletesTheOldLayout)
{
    const auto old = folders.DataFolder() / "AssetBundles/Font/NotoSans";
    std::filesystem::create_directories(old);
    std::ofstream(old / "notosansarabic") << "old";
    downloader->DownloadAllFonts(ArabicFiles());
    // The old folder is already gone when the call returns, before any frame has passed.
    EXPECT_FALSE(std::filesystem::exists(old));
    // The run has to keep what it needs alive by itself, since the object that started it is
    // destroyed here with the files still to come.
    downloader.reset();
    // A new downloader looks at the disk, as the first one's progress can no longer be read.
    FontDownloader presence(folders.DataFolder(), host.BaseUrl());
    EXPECT_TRUE(driver->RunUntilRealtime([&] { return presence.isAllFontFileDownloadedOnResourcesFiles(ArabicFiles()); }));
}
