// Direct recognition through Google Cloud Vision against quilbo-services' own Vision and token endpoint: the app
// signs its service-account assertion, gets a token, and the two-column French page comes back column after
// column with a confidence of its own; a blank page adds nothing and scores none; a per-image error inside a 200
// answer, a refused key and a key others may read all fail and leave the previous recognition in the store.

#include "Engine/Core/StaticStores.h"
#include "PageRenderer.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/CloudService/GoogleVisionCloudService.h"
#include "Scripts/Tools/Language/GoogleVisionLanguages.h"
#include "Services/GoogleStandInFixture.h"
#include "Support/FrameDriver.h"
#include "Support/LogCapture.h"
#include "Support/ParagraphMatch.h"
#include "Support/ServiceAccountKey.h"


namespace CloudService = Corvane::Scripts::Tools::CloudService;
using CloudService::CloudServiceContentStore;
using CloudService::GoogleVisionCloudService;
using CloudService::Sender::GoogleSender;
using QuilboServices::Testing::FrenchColumnPage;
using QuilboServices::Testing::FrenchColumnParagraphs;
using QuilboServices::Testing::PageRenderer;

namespace {

class VisionStandInTest : public Tests::GoogleStandInFixture {
protected:
    void SetUp() override
    {
        GoogleStandInFixture::SetUp();
        appKey = (folder / GoogleSender::kCredentialsFileName).string();
        Tests::WriteServiceAccountKey(appKey, pem, server->BaseUrl() + "/token");
        Engine::StaticStores::ResetAll();
        UseKey(appKey);
        CloudServiceContentStore::humanContent = "earlier text";
        CloudServiceContentStore::globalConfidence = 0.1f;
        CloudServiceContentStore::numberOfIntersectionsPerBlock = { 7 };
    }
    void TearDown() override
    {
        Engine::StaticStores::ResetAll();
        GoogleStandInFixture::TearDown();
    }

    void UseKey(const std::string& key)
    {
        GoogleSender::clientConfigSource = [this, key] {
            Platform::Google::VisionClientConfig config;
            config.endpointUrl = server->BaseUrl();
            config.credentialsFile = key;
            config.totalTimeout = std::chrono::minutes(2);
            return config;
        };
    }

    // Recognises as the provider's entry points do; false when the task failed.
    bool Recognise(const std::string& image, std::optional<int> pdfPage = std::nullopt)
    {
        GoogleVisionCloudService provider;
        auto task = pdfPage ? provider.IdentifyPDFContent(image, *pdfPage) : provider.IdentifyTextContent(image);
        EXPECT_TRUE(driver.RunUntilRealtime([&] { return task.IsCompleted(); }, std::chrono::seconds(120)));
        return task.IsCompleted() && !task.IsFaulted();
    }

    static std::string BlankPage() { return PageRenderer::RenderBlankPng(600, 800); }

    std::string appKey;
    Tests::LogCapture log;
    Tests::FrameDriver driver;
};

TEST_F(VisionStandInTest, TwoColumnsComeBackColumnAfterColumnWithTheirOwnConfidence)
{
    ASSERT_TRUE(Recognise(PageRenderer::RenderColumnsJpeg(FrenchColumnPage())));

    // The recogniser sets each paragraph of the page in a block of its own, and each block ends its paragraph.
    const std::string& text = CloudServiceContentStore::humanContent;
    const auto paragraphs = Tests::Paragraphs(text);
    const auto& expected = FrenchColumnParagraphs();
    ASSERT_EQ(paragraphs.size(), expected.size()) << text;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_GE(Tests::ShareOfWordsInOrder(expected[i], paragraphs[i]), 0.8) << i << ": " << paragraphs[i];
    // The words' languages are tallied for the provider's language step.
    const auto languages = Corvane::Scripts::Tools::Language::GoogleVisionLanguages::GetContentLanguages();
    ASSERT_FALSE(languages.empty());
    EXPECT_EQ(languages.front(), "fr");
    EXPECT_GT(CloudServiceContentStore::globalConfidence, 0.5f);
    EXPECT_LE(CloudServiceContentStore::globalConfidence, 1.0f);
    EXPECT_EQ(CloudServiceContentStore::numberOfIntersectionsPerBlock.size(), paragraphs.size());
    EXPECT_GT(CloudServiceContentStore::wordCount, 60);
}

TEST_F(VisionStandInTest, ABlankPageAddsNothingAndScoresNone)
{
    ASSERT_TRUE(Recognise(BlankPage()));

    EXPECT_EQ(CloudServiceContentStore::humanContent, "");
    EXPECT_EQ(CloudServiceContentStore::globalConfidence, 0.0f);
    EXPECT_TRUE(CloudServiceContentStore::numberOfIntersectionsPerBlock.empty());
}

TEST_F(VisionStandInTest, AFailedRequestLeavesThePreviousRecognition)
{
    const std::string otherKey = (folder / "other-key.json").string();
    Tests::WriteServiceAccountKey(otherKey, Tests::NewRsaKeyPem(), server->BaseUrl() + "/token");
    const std::string openKey = (folder / "open-key.json").string();
    Tests::WriteServiceAccountKey(openKey, pem, server->BaseUrl() + "/token", 0644);
    struct Case {
        const char* what;
        std::string key;
        std::string document;
        std::optional<int> pdfPage;
        const char* logged;
    };
    const Case cases[] = {
        { "an error inside a 200 answer", appKey, "not an image", std::nullopt, "Bad image data." },
        { "a file answer carrying an error", appKey, "%PDF-1.4\n%%EOF\n", 1, "could not read the file" },
        { "a key the token endpoint does not know", otherKey, BlankPage(), std::nullopt, "Invalid JWT Signature." },
        { "a key file others may read", openKey, BlankPage(), std::nullopt, "cannot be used" },
    };
    for (const Case& c : cases) {
        UseKey(c.key);
        EXPECT_FALSE(Recognise(c.document, c.pdfPage)) << c.what;
        EXPECT_EQ(CloudServiceContentStore::humanContent, "earlier text") << c.what;
        EXPECT_EQ(CloudServiceContentStore::globalConfidence, 0.1f) << c.what;
        EXPECT_EQ(CloudServiceContentStore::numberOfIntersectionsPerBlock, std::vector<int32_t> { 7 }) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    }
    EXPECT_FALSE(log.Contains("PRIVATE KEY"));
}

}
