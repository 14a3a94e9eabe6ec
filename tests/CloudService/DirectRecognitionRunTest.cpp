// The whole app headless with the recognition switched to a direct provider, against the local stand-ins: the
// camera photographs the two-column French page and the result page shows it heading first, then the left column,
// then the right column in a paragraph of its own, through Amazon Textract and again through Google Cloud Vision.

#include "PageRenderer.h"
#include "Platform/Folders/IFolders.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/CloudService/Sender/GoogleSender.h"
#include "Scripts/Tools/Stores/ScreenVars.h"
#include "Support/AppRunFixture.h"
#include "Support/LogCapture.h"
#include "Support/ParagraphMatch.h"
#include "Support/ServiceAccountKey.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace fs = std::filesystem;
using Corvane::Scripts::Screens::ResultPageInUse;
using QuilboServices::Testing::FrenchColumnPage;
using QuilboServices::Testing::FrenchColumnParagraphs;
using QuilboServices::Testing::PageRenderer;

struct DirectRecognitionRunTest : Tests::AppRunFixture {
    DirectRecognitionRunTest() { amazonStandIns = true; }

    std::string PageJpeg() override { return PageRenderer::RenderColumnsJpeg(FrenchColumnPage()); }

    void SetUp() override
    {
        pem = Tests::NewRsaKeyPem();
        const std::string serviceKey = (folders.Root() / "service-key.json").string();
        Tests::WriteServiceAccountKey(serviceKey, pem, "unused");
        options.googleCredentialsFile = serviceKey;
        AppRunFixture::SetUp();
        environment["QUILBO_GOOGLE_VISION_ENDPOINT_URL"] = base;
    }

    // Photographs the page with the provider switched on and checks what the result page shows.
    void PhotographThroughProvider(const std::string& provider, const std::string& shotName)
    {
        environment["QUILBO_DIRECT_RECOGNITION_PROVIDER"] = provider;
        const std::string shot = (fs::path(QUILBO_BINARY_DIR) / "screenshots" / ("result-" + shotName + ".png")).string();
        fs::create_directories(fs::path(shot).parent_path());
        const int status = RunApp({
            { "wait 1\n",
                [&] {
                    // The key the app finds in its data folder, as the recognition run leaves it there.
                    const fs::path appKey = Platform::PlatformServices::Folders().DataFolder()
                        / Corvane::Scripts::Tools::CloudService::Sender::GoogleSender::kCredentialsFileName;
                    Tests::WriteServiceAccountKey(appKey.string(), pem, base + "/token");
                } },
            { "tap Screen_Capture/BottomMenu/PhotoButton\n"
              "wait-until-active 5 Screen_CaptureProcessing\n"
              "wait-until-active 90 Screen_Resultat\n"
              "frames 3\n"
              "screenshot " + shot + "\n",
                [&] {
                    auto* page = ResultPageInUse::Get();
                    ASSERT_NE(page, nullptr);
                    const std::string& shown = page->screenVars->detectedText;
                    const auto& expected = FrenchColumnParagraphs();
                    std::string inReadingOrder;
                    for (const auto& paragraph : expected)
                        inReadingOrder += paragraph + " ";
                    EXPECT_GE(Tests::ShareOfWordsInOrder(inReadingOrder, shown), 0.9) << shown;
                    // The right column starts a paragraph of its own, after the whole left column.
                    const auto paragraphs = Tests::Paragraphs(shown);
                    EXPECT_GE(paragraphs.size(), 3u) << shown;
                    const auto rightColumn = std::find_if(paragraphs.begin(), paragraphs.end(),
                        [](const std::string& p) { return p.starts_with("Au marché,"); });
                    ASSERT_NE(rightColumn, paragraphs.end()) << shown;
                    std::string before;
                    for (auto it = paragraphs.begin(); it != rightColumn; ++it)
                        before += *it + " ";
                    EXPECT_GE(Tests::ShareOfWordsInOrder(expected[0] + " " + expected[1] + " " + expected[2], before), 0.9)
                        << shown;
                } },
        });
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(fs::exists(shot));
    }

    std::string pem;
    Tests::LogCapture log;
};

TEST_F(DirectRecognitionRunTest, ThroughTextractTheColumnsAreShownInReadingOrder)
{
    PhotographThroughProvider("AWS", "textract-columns");
    EXPECT_FALSE(log.Contains("Direct recognition through"));
}

TEST_F(DirectRecognitionRunTest, ThroughCloudVisionTheColumnsAreShownInReadingOrder)
{
    PhotographThroughProvider("GOOGLE_VISION", "vision-columns");
    EXPECT_FALSE(log.Contains("Direct recognition through"));
}

}
