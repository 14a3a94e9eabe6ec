// Direct recognition through Amazon Textract against quilbo-services' own Textract (the recogniser's layout as
// Textract blocks, under the Signature V4 check): a two-column French page comes back in reading order with its
// paragraphs, a blank page adds nothing, and a refused request leaves the previous recognition in the store.

#include "Engine/Core/StaticStores.h"
#include "PageRenderer.h"
#include "Scripts/Tools/CloudService/AwsCloudService.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Services/AwsStandInFixture.h"
#include "Support/FrameDriver.h"
#include "Support/LogCapture.h"
#include "Support/ParagraphMatch.h"


namespace CloudService = Corvane::Scripts::Tools::CloudService;
using CloudService::AwsCloudService;
using CloudService::CloudServiceContentStore;
using CloudService::Sender::AwsSender;
using QuilboServices::Testing::FrenchColumnPage;
using QuilboServices::Testing::FrenchColumnParagraphs;
using QuilboServices::Testing::PageRenderer;

namespace {

class TextractStandInTest : public Tests::AwsStandInFixture {
protected:
    void SetUp() override
    {
        AwsStandInFixture::SetUp();
        StartService();
        Engine::StaticStores::ResetAll();
        AwsSender::clientConfigSource = [this] { return Config(); };
        // What an earlier recognition left: the new one must replace it, or keep it whole when it fails.
        CloudServiceContentStore::humanContent = "earlier text";
        CloudServiceContentStore::globalConfidence = 0.7f;
        CloudServiceContentStore::lineCount = 9;
        CloudServiceContentStore::wordCount = 99;
    }
    void TearDown() override
    {
        Engine::StaticStores::ResetAll();
        AwsStandInFixture::TearDown();
    }

    // Recognises as the provider's entry point does; false when the task failed.
    bool Recognise(const std::string& image)
    {
        AwsCloudService provider;
        auto task = provider.IdentifyTextContent(image);
        EXPECT_TRUE(driver.RunUntilRealtime([&] { return task.IsCompleted(); }, std::chrono::seconds(120)));
        return task.IsCompleted() && !task.IsFaulted();
    }

    static std::string BlankPage() { return PageRenderer::RenderBlankPng(600, 800); }

    Tests::LogCapture log;
    Tests::FrameDriver driver;
};

TEST_F(TextractStandInTest, TwoColumnsComeBackInReadingOrderWithTheirParagraphs)
{
    ASSERT_TRUE(Recognise(PageRenderer::RenderColumnsJpeg(FrenchColumnPage())));

    const std::string& text = CloudServiceContentStore::humanContent;
    const auto paragraphs = Tests::Paragraphs(text);
    const auto& expected = FrenchColumnParagraphs();
    ASSERT_EQ(paragraphs.size(), expected.size()) << text;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_GE(Tests::ShareOfWordsInOrder(expected[i], paragraphs[i]), 0.8) << i << ": " << paragraphs[i];
    // Heading 1 line, then 4 + 3 lines a column; every word of the page counted once.
    EXPECT_EQ(CloudServiceContentStore::lineCount, 15);
    EXPECT_NEAR(CloudServiceContentStore::wordCount, int(Tests::Words(FrenchColumnPage().heading + " "
        + FrenchColumnPage().leftColumn + " " + FrenchColumnPage().rightColumn).size()), 3);
    EXPECT_EQ(CloudServiceContentStore::globalConfidence, 0.0f);
}

TEST_F(TextractStandInTest, ABlankPageAddsNothing)
{
    ASSERT_TRUE(Recognise(BlankPage()));

    EXPECT_EQ(CloudServiceContentStore::humanContent, "");
    EXPECT_EQ(CloudServiceContentStore::lineCount, 0);
    EXPECT_EQ(CloudServiceContentStore::wordCount, 0);
    EXPECT_EQ(CloudServiceContentStore::globalConfidence, 0.0f);
}

TEST_F(TextractStandInTest, ARefusedRequestLeavesThePreviousRecognition)
{
    struct Case {
        const char* what;
        std::string document;
        std::string secret;
    };
    const Case cases[] = {
        { "a PDF, a format it does not read", "%PDF-1.4\n%%EOF\n", kSecret },
        { "bytes that are no image", "not an image", kSecret },
        { "a wrong secret", PageRenderer::RenderColumnsJpeg(FrenchColumnPage()), "d3Jvbmcgc2VjcmV0IGZvciB0ZXN0cw==" },
    };
    for (const Case& c : cases) {
        AwsSender::clientConfigSource = [this, secret = c.secret] { return Config(secret); };
        EXPECT_FALSE(Recognise(c.document)) << c.what;
        EXPECT_EQ(CloudServiceContentStore::humanContent, "earlier text") << c.what;
        EXPECT_EQ(CloudServiceContentStore::globalConfidence, 0.7f) << c.what;
        EXPECT_EQ(CloudServiceContentStore::lineCount, 9) << c.what;
    }
    EXPECT_TRUE(log.Contains("Amazon Textract DetectDocumentText failed"));
}

}
