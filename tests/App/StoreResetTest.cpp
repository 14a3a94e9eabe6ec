/*
 * Fills static stores through their own methods or members while a frame driver is alive, destroys
 * the driver, then expects them back at their starting values. The order matters: the fill has to
 * happen during the run, and the checks only after it has ended.
 */
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/Language/GoogleVisionLanguages.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"
#include "Scripts/Tools/Media/MediaReceiver.h"
#include "Scripts/Tools/Service/UserPermission.h"
#include "Scripts/Tools/Speech/AWSPollySpeechMark.h"
#include "Scripts/Tools/Stores/TemporaryPdfResults.h"
#include "Support/FrameDriver.h"

#include <gtest/gtest.h>

using namespace Corvane::Scripts::Tools;

// The app's static stores register their resets: a runtime's teardown leaves none of them holding the last run.
TEST(StoreResetTest, TheRuntimeTeardownEmptiesTheAppsStaticStores)
{
    {
        // The inner scope destroys the driver before the checks. Nothing here calls a reset by
        // hand, so the driver's end is the only thing that can empty the stores.
        Tests::FrameDriver driver;
        CloudService::CloudServiceContentStore::SaveToHuminazeContent("Bonjour");
        CloudService::CloudServiceContentStore::SaveLanguages({ "fr" });
        CloudService::CloudServiceContentStore::SaveLineAndWordCount(3, 9);
        Stores::TemporaryPdfResults::instance = std::make_unique<Stores::TemporaryPdfResults>();
        // One empty mark and a nonzero end time are enough, as the checks look only at emptiness
        // and at 0.
        Speech::AWSPollySpeechMark::allSpeechesMark.push_back({});
        Speech::AWSPollySpeechMark::endOfSpeechInMs = 1200;
        Language::QuilboLanguage::InitLanguagesFromStorage();
        Language::GoogleVisionLanguages::StoreWordLanguage("fr");
        Media::MediaReceiver::pendingFiles = { "scan.pdf" };
        Service::UserPermission::GetCameraPermission();
    }
    EXPECT_TRUE(CloudService::CloudServiceContentStore::humanContent.empty());
    EXPECT_TRUE(CloudService::CloudServiceContentStore::languages.empty());
    EXPECT_EQ(CloudService::CloudServiceContentStore::lineCount, 0);
    // The instance itself must be gone, not merely emptied.
    EXPECT_FALSE(Stores::TemporaryPdfResults::instance);
    EXPECT_TRUE(Speech::AWSPollySpeechMark::allSpeechesMark.empty());
    EXPECT_EQ(Speech::AWSPollySpeechMark::endOfSpeechInMs, 0);
    EXPECT_TRUE(Language::QuilboLanguage::languageStorage.empty());
    EXPECT_TRUE(Language::GoogleVisionLanguages::languageOccurences.Entries().empty());
    EXPECT_TRUE(Media::MediaReceiver::pendingFiles.empty());
    EXPECT_EQ(Service::UserPermission::canUseCamera, Service::UserPermission::N_A);
}
