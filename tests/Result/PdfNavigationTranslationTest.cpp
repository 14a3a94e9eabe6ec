// The PDF navigation with the translate toggle against the loopback Translate (which answers "[target] text"):
// each page keeps the translation made for its own target, a page without one is translated from its own text,
// and with "autoTranslate" a step onto such a page translates it by itself.

#include "Result/PdfNavigationFixture.h"

#include "Scripts/Tools/CloudService/ICloudService.h"
#include "Scripts/Tools/CloudService/Sender/AwsSender.h"
#include "Scripts/Tools/Language/ResultTranslationManager.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"
#include "Support/AwsFakeServices.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Tests;
using CloudService::CloudServiceContentStore;
using Speaker = Corvane::Scripts::Tools::Speech::AWSPollySpeaker;
using Json = nlohmann::ordered_json;

namespace {

struct PdfNavigationTranslationTest : PdfNavigationFixture {
    void SetUp() override
    {
        PdfNavigationFixture::SetUp();
        aws.Start();
        aws.SetVoices({ { "Celine", "Female", "fr-FR", "French", { "standard" } } }, 10);
        CloudService::Sender::AwsSender::clientConfigSource = [this] { return aws.ClientConfig(); };
        Speaker::clientConfigSource = [this] { return aws.ClientConfig(); };
        Engine::GameObject::Create("Audio")->AddComponent<Speaker>()->setVoiceCode("fr");
        // As after the recognition of French pages.
        ocr->cloudService = ocr->cloudServiceFactory.Create(ocr->ocrKey);
        CloudServiceContentStore::languages = { "fr" };
        store->EditAppData("sourceLanguageCode", std::string("fr"));
        store->EditAppData("targetLanguageCode", std::string("en"));
        store->EditAppData("autoTranslate", false);
        store->EditAppData("autoSpeak", false);
        Store(2, "Page deux");
    }
    void TearDown() override
    {
        CloudService::Sender::AwsSender::clientConfigSource = nullptr;
        Speaker::clientConfigSource = nullptr;
        PdfNavigationFixture::TearDown();
    }

    size_t Sent() const { return aws.Requests(AwsFakeService::Translate).size(); }
    std::string LastSent() const { return Json::parse(aws.Requests(AwsFakeService::Translate).back().body)["Text"]; }
    bool Settled()
    {
        return StepUntil([&] { return !portrait->translationManager->isTranslationPending(); });
    }
    void TapTranslate()
    {
        ASSERT_TRUE(ButtonAt("Screen_Resultat/BottomMenu/TranslateButton")->interactable());
        Tap("Screen_Resultat/BottomMenu/TranslateButton");
        ASSERT_TRUE(Settled());
        driver->Step();
    }
    void Target(const char* code) { store->EditAppData("targetLanguageCode", std::string(code)); }

    LogCapture log;
    AwsFakeServices aws;
};

}

TEST_F(PdfNavigationTranslationTest, APageTranslatedToEnglishAndAnotherToGermanEachShowTheirOwn)
{
    Recognised(1, "Page un");
    TapTranslate();
    EXPECT_EQ(ShownPage(), "[en] Page un");

    navigator->OnNextPdfPageClick();
    EXPECT_EQ(ShownPage(), "Page deux");
    Target("de");
    TapTranslate();
    EXPECT_EQ(LastSent(), "Page deux") << "page 2's own text, not page 1's translation";
    EXPECT_EQ(ShownPage(), "[de] Page deux");
    EXPECT_EQ(Sent(), 2u);

    // Back in English: page 1 shows its English translation again without a request, page 2 asks for one.
    Target("en");
    navigator->OnPreviousPdfPageClick();
    EXPECT_EQ(ShownPage(), "Page un");
    TapTranslate();
    EXPECT_EQ(ShownPage(), "[en] Page un");
    EXPECT_EQ(Sent(), 2u);
    navigator->OnNextPdfPageClick();
    TapTranslate();
    EXPECT_EQ(Sent(), 3u);
    EXPECT_EQ(LastSent(), "Page deux");
    EXPECT_EQ(ShownPage(), "[en] Page deux");
}

TEST_F(PdfNavigationTranslationTest, WithAutoTranslateAStepOntoAPageWithoutTranslationTranslatesIt)
{
    Recognised(1, "Page un");
    store->EditAppData("autoTranslate", true);
    navigator->OnNextPdfPageClick();
    ASSERT_TRUE(Settled());
    driver->Step();
    EXPECT_EQ(Sent(), 1u);
    EXPECT_EQ(LastSent(), "Page deux");
    EXPECT_EQ(ShownPage(), "[en] Page deux");
    EXPECT_TRUE(Vars().isTranslationEnabled);

    // Its translation kept, back on page 2 it is shown again without a new request.
    navigator->OnPreviousPdfPageClick();
    ASSERT_TRUE(Settled());
    const size_t sent = Sent();
    navigator->OnNextPdfPageClick();
    ASSERT_TRUE(Settled());
    driver->Step();
    EXPECT_EQ(Sent(), sent);
    EXPECT_EQ(ShownPage(), "[en] Page deux");
}
