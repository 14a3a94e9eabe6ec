// The result page's translate toggle against the loopback Translate: what each tap shows and asks for, the label,
// the speech language, the automatic translation of a new text, and what a failed translation leaves.

#include "Result/ResultFixture.h"
#include "Language/FontBundleServer.h"

#include "Import/ImportFixtures.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Scripts/Tools/Service/PdfService.h"

#include "Scripts/Tools/CloudService/ICloudService.h"
#include "Scripts/Tools/CloudService/Sender/AwsSender.h"
#include "Scripts/Tools/Language/ResultTranslationManager.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"
#include "Support/AwsFakeServices.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Tests;
using CloudService::CloudServiceContentStore;
using Corvane::Scripts::Tools::Language::ResultTranslationManager;
using Speaker = Corvane::Scripts::Tools::Speech::AWSPollySpeaker;
using Json = nlohmann::ordered_json;

namespace {

constexpr const char* kFrench = "Le chat dort sur le tapis.";
constexpr const char* kTranslateButton = "Screen_Resultat/BottomMenu/TranslateButton";

// Takes off spaces and line breaks at the end, in any mix, from its own copy; the shown text is
// compared with the stored one only after this.
std::string WithoutTrailingBlanks(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n'))
        text.pop_back();
    return text;
}

struct TranslationToggleTest : ResultFixture {
    // The order counts: the base fixture sets up the page and store used here, and the services
    // start before anything asks for their client configuration.
    void SetUp() override
    {
        ResultFixture::SetUp();
        aws.Start();
        aws.SetVoices({ { "Celine", "Female", "fr-FR", "French", { "standard" } },
                          { "Amy", "Female", "en-GB", "British English", { "standard" } } },
            10);
        CloudService::Sender::AwsSender::clientConfigSource = [this] {
            auto config = aws.ClientConfig();
            // Half a second for the whole request, so that the case in which the service never
            // answers soon ends as a failure. The speaker's configuration below is passed on
            // unchanged.
            config.totalTimeout = std::chrono::milliseconds(500);
            return config;
        };
        Speaker::clientConfigSource = [this] { return aws.ClientConfig(); };
        speaker = Engine::GameObject::Create("Audio")->AddComponent<Speaker>();
        speaker->setVoiceCode("fr");
        // As after a recognition of a French page: the provider is chosen and the language detected.
        ocr->cloudService = ocr->cloudServiceFactory.Create(ocr->ocrKey);
        CloudServiceContentStore::humanContent = kFrench;
        CloudServiceContentStore::languages = { "fr" };
        store->EditAppData("sourceLanguageCode", std::string("fr"));
        store->EditAppData("targetLanguageCode", std::string("en"));
        store->EditAppData("autoTranslate", false);
        store->EditAppData("autoSpeak", false);
        // The label's texts read as their keys.
        language->SwitchTranslationTo("English");
        // A borrowed pointer into the portrait page, which keeps ownership. The test that turns to
        // the landscape page still asks this manager. If it is null, the failed ASSERT in SetUp
        // keeps the test body from running.
        translation = portrait->translationManager.get();
        ASSERT_NE(translation, nullptr);
    }
    // The two static functions capture this fixture. They are emptied first, so no later test can
    // call into a fixture that is gone.
    void TearDown() override
    {
        CloudService::Sender::AwsSender::clientConfigSource = nullptr;
        Speaker::clientConfigSource = nullptr;
        ResultFixture::TearDown();
    }

    size_t Sent() const { return aws.Requests(AwsFakeService::Translate).size(); }
    // Needs at least one request sent before: back() on an empty list is undefined. The tests
    // check Sent() first or have just translated.
    Json LastSent() const { return Json::parse(aws.Requests(AwsFakeService::Translate).back().body); }
    bool Pending() const { return translation->isTranslationPending(); }
    // Taps translate and steps until no translation is under way.
    void TapTranslate()
    {
        // A disabled button fails here rather than further on with no clear cause. When the tap
        // needs no request, nothing is pending and the wait ends at once. The extra step at the
        // end lets the page's per-frame gating make the button usable again.
        ASSERT_TRUE(ButtonAt(kTranslateButton)->interactable());
        Tap(kTranslateButton);
        ASSERT_TRUE(StepUntil([&] { return !Pending(); }));
        driver->Step();
    }
    // Asks for one on and the other off, so a page showing both indicators or neither fails both
    // helpers.
    bool TranslationIndicator() const { return portrait->translationOn->activeSelf() && !portrait->translationOff->activeSelf(); }
    bool SourceIndicator() const { return !portrait->translationOn->activeSelf() && portrait->translationOff->activeSelf(); }
    std::string Label() const { return translation->traductionToLabel->text(); }
    bool LabelShown() const { return translation->traductionToLabelPopup->activeInHierarchy(); }

    LogCapture log;
    AwsFakeServices aws;
    Speaker* speaker = nullptr;
    ResultTranslationManager* translation = nullptr;
};

}

TEST_F(TranslationToggleTest, FirstTapTranslatesSecondShowsTheSourceThirdTheKeptTranslation)
{
    ShowNewText(kFrench);
    // The answer never comes before a later frame: the page's per-frame gating keeps the button off meanwhile.
    Tap(kTranslateButton);
    ASSERT_TRUE(Pending());
    EXPECT_EQ(Label(), "French > English");
    EXPECT_TRUE(LabelShown());
    EXPECT_TRUE(SourceIndicator());
    EXPECT_EQ(Vars().detectedText, kFrench);
    EXPECT_FALSE(ButtonAt(kTranslateButton)->interactable());
    ASSERT_TRUE(StepUntil([&] { return !Pending(); }));
    driver->Step();
    ASSERT_EQ(Sent(), 1u);
    EXPECT_EQ(LastSent()["SourceLanguageCode"], "fr");
    EXPECT_EQ(LastSent()["TargetLanguageCode"], "en");
    EXPECT_EQ(LastSent()["Text"], kFrench);
    // The loopback service answers with the target code in brackets before the text it was sent,
    // so the result shows both what was asked and for which language.
    const std::string english = std::string("[en] ") + kFrench;
    EXPECT_EQ(Vars().detectedText, english);
    EXPECT_EQ(Vars().baseText, kFrench);
    EXPECT_TRUE(Vars().isTranslationEnabled);
    EXPECT_TRUE(TranslationIndicator());
    EXPECT_EQ(WithoutTrailingBlanks(Shown()), english);
    EXPECT_EQ(speaker->voiceCulture, "en");
    EXPECT_TRUE(ButtonAt(kTranslateButton)->interactable());

    TapTranslate();
    EXPECT_EQ(Vars().detectedText, kFrench);
    EXPECT_FALSE(Vars().isTranslationEnabled);
    EXPECT_TRUE(SourceIndicator());
    EXPECT_EQ(speaker->voiceCulture, "fr");
    EXPECT_EQ(Label(), "English > French");

    TapTranslate();
    EXPECT_EQ(Vars().detectedText, english);
    EXPECT_TRUE(TranslationIndicator());
    EXPECT_EQ(speaker->voiceCulture, "en");
    // Still the one request from the first tap: the third showed the kept answer.
    EXPECT_EQ(Sent(), 1u);
}

TEST_F(TranslationToggleTest, ATargetEqualToTheSourceKeepsTheSourceAndSaysSo)
{
    struct Case {
        const char* source;
        const char* target;
        const char* label;
        const char* voice;
        // The default lets the first three cases leave the interface language out; only the "auto"
        // case names its own.
        const char* ui = "English";
    };
    // Traditional Chinese's font is on the device: no missing-font popup covers the page.
    Tests::FontBundleServer::Install("notosanstc");
    // Codes with capitals, as the tables spell them, are equal too and find their voice. The default target "auto"
    // is the interface's language: a French text under a French interface is already in it, and the page says so
    // in French.
    for (const Case& c : { Case { "fr", "fr", "Text already in French", "fr" }, Case { "pt-PT", "pt-PT", "Text already in Portuguese", "pt-PT" },
             Case { "zh-TW", "zh-TW", "Text already in Chinese", "zh-TW" },
             Case { "fr", "auto", "Texte déjà en Français", "fr", "French" } }) {
        SCOPED_TRACE(std::string(c.source) + " to " + c.target);
        language->SwitchTranslationTo(c.ui);
        store->EditAppData("sourceLanguageCode", std::string(c.source));
        store->EditAppData("targetLanguageCode", std::string(c.target));
        // The detected language is kept in two places, the setting above and this list, and both
        // must name the case's source.
        CloudServiceContentStore::languages = { c.source };
        ShowNewText(kFrench);
        TapTranslate();
        EXPECT_EQ(Label(), c.label);
        EXPECT_TRUE(LabelShown());
        EXPECT_EQ(Vars().detectedText, kFrench);
        EXPECT_FALSE(Vars().isTranslationEnabled);
        EXPECT_TRUE(SourceIndicator());
        // The tables' spelling reaches the speaker, so it finds the language's voice.
        EXPECT_EQ(speaker->voiceCulture, c.voice);
        // The count runs over all cases, so 0 means no case so far has asked the service.
        EXPECT_EQ(Sent(), 0u);
        PageRouter::instance->LaunchScreen("Screen_Capture", "");
        driver->Step();
    }
}

TEST_F(TranslationToggleTest, AChangedTargetMakesTheNextTapAskForANewTranslation)
{
    ShowNewText(kFrench);
    TapTranslate();
    // The second tap puts the source back, so the third would normally reuse the kept English, as
    // in the first test. Only the changed target makes it ask again.
    TapTranslate();
    ASSERT_EQ(Vars().detectedText, kFrench);
    store->EditAppData("targetLanguageCode", std::string("es"));
    TapTranslate();
    ASSERT_EQ(Sent(), 2u);
    EXPECT_EQ(LastSent()["TargetLanguageCode"], "es");
    // The prefix stands before the French, not before "[en] ", so the new translation was made
    // from the source and not from the earlier translation.
    EXPECT_EQ(Vars().detectedText, std::string("[es] ") + kFrench);
    EXPECT_EQ(Vars().baseText, kFrench);
    EXPECT_EQ(Label(), "French > Spanish");
    EXPECT_EQ(speaker->voiceCulture, "es");
}

TEST_F(TranslationToggleTest, ANewTextIsTranslatedByItselfAndReadAloudWhenBothAreOn)
{
    store->EditAppData("autoTranslate", true);
    store->EditAppData("autoSpeak", true);
    ShowNewText(kFrench);
    // Speech waits for the translation; the label names the target first until it arrives.
    EXPECT_FALSE(Speaker::IsPlaying());
    EXPECT_FALSE(portrait->PauseButton->gameObject()->activeSelf());
    ASSERT_TRUE(Pending());
    EXPECT_EQ(Label(), "English > French");
    // The flag is up while the request is still under way, so it does not prove by itself that the
    // translation is on the page.
    EXPECT_TRUE(Vars().isTranslationEnabled);
    ASSERT_TRUE(StepUntil([&] { return !Pending(); }));
    EXPECT_EQ(Vars().detectedText, std::string("[en] ") + kFrench);
    EXPECT_TRUE(TranslationIndicator());
    EXPECT_EQ(Label(), "French > English");
    EXPECT_EQ(speaker->voiceCulture, "en");
    // Read-aloud starts with the translation shown.
    EXPECT_TRUE(portrait->PauseButton->gameObject()->activeSelf());
    EXPECT_FALSE(portrait->SpeechButton->gameObject()->activeSelf());
    // The pause button shows that reading was asked for; this waits for the rest, a request at the
    // speech service and the running timer.
    ASSERT_TRUE(StepUntil([&] { return !aws.Requests(AwsFakeService::Polly).empty() && Speaker::isTimerRunning; }));
    EXPECT_EQ(Sent(), 1u);
}

TEST_F(TranslationToggleTest, AnUnrecognizedSourceIsNeverTranslatedByItself)
{
    store->EditAppData("autoTranslate", true);
    store->EditAppData("sourceLanguageCode", std::string("N/A"));
    ShowNewText(kFrench);
    // A request could also start on a later frame; five of them pass before the count is read.
    Frames(5);
    EXPECT_EQ(Label(), "Unrecognized language");
    EXPECT_TRUE(LabelShown());
    EXPECT_FALSE(Pending());
    EXPECT_EQ(Sent(), 0u);
}

TEST_F(TranslationToggleTest, AFailedTranslationIsReportedAndNeverShowsTheSourceAsTranslated)
{
    struct Case {
        const char* what;
        bool automatic;
        bool silent;
    };
    for (const Case& c : { Case { "by hand, refused", false, false }, Case { "automatic, refused", true, false },
             Case { "by hand, no answer", false, true } }) {
        SCOPED_TRACE(c.what);
        aws.ClearFailures();
        if (c.silent)
            aws.NeverAnswer(AwsFakeService::Translate);
        else
            aws.Fail(AwsFakeService::Translate, { 400, "UnsupportedLanguagePairException", "Unsupported language pair: fr to en." });
        store->EditAppData("autoTranslate", c.automatic);
        // As the recognition of a new French page sets it (the capture page resets it).
        store->EditAppData("sourceLanguageCode", std::string("fr"));
        // Requests add up over the cases, so each one measures from its own start.
        const size_t before = Sent();
        ShowNewText(kFrench);
        if (!c.automatic)
            Tap(kTranslateButton);
        ASSERT_TRUE(Pending());
        ASSERT_TRUE(StepUntil([&] { return !Pending(); }));
        driver->Step();
        EXPECT_EQ(Vars().detectedText, kFrench);
        EXPECT_FALSE(Vars().isTranslationEnabled);
        EXPECT_TRUE(SourceIndicator());
        // No language pair stays recorded for a translation that never came, and the tap further
        // down does send a new request.
        EXPECT_EQ(Vars().usedSourceLanguage, "");
        EXPECT_EQ(Vars().usedTargetLanguage, "");
        EXPECT_EQ(Label(), "The translation could not be made");
        EXPECT_TRUE(LabelShown());
        EXPECT_TRUE(ButtonAt(kTranslateButton)->interactable());

        // The next tap asks again, and with the service back the translation is shown.
        aws.ClearFailures();
        TapTranslate();
        // A refusal and the new try make two. For the unanswered case only the new try is counted
        // on, and "at least" leaves room for repeated attempts by the client.
        EXPECT_GE(Sent(), before + (c.silent ? 1u : 2u));
        EXPECT_EQ(Vars().detectedText, std::string("[en] ") + kFrench);
        EXPECT_TRUE(TranslationIndicator());
        PageRouter::instance->LaunchScreen("Screen_Capture", "");
        driver->Step();
    }
}

TEST_F(TranslationToggleTest, BeforeAnyRecognitionChoseAProviderTheLabelKeepsItsText)
{
    // Takes away the provider chosen in SetUp. Translation goes on without it; only the label is
    // left alone, which the "Before" text makes visible.
    ocr->cloudService.reset();
    ShowNewText(kFrench);
    translation->traductionToLabel->SetText("Before");
    TapTranslate();
    EXPECT_EQ(Label(), "Before");
    EXPECT_EQ(Vars().detectedText, std::string("[en] ") + kFrench);
}

TEST_F(TranslationToggleTest, ATranslationUnderWayWhenThePageTurnsArrivesOnTheOtherPage)
{
    const std::string landscapeButton = "Screen_Resultat_Landscape/BottomMenu/TranslateButton";
    ShowNewText(kFrench);
    Tap(kTranslateButton);
    ASSERT_TRUE(Pending());
    portrait->SwitchFromAngle();
    driver->Step();
    ASSERT_TRUE(On("Screen_Resultat_Landscape"));
    // The answer may already have come during the turn, so the button is checked only if the
    // request is still open.
    if (Pending())
        EXPECT_FALSE(ButtonAt(landscapeButton)->interactable());
    // The portrait page's manager is asked although the landscape page is shown: the wait works
    // only if the open request can be seen from there after the turn.
    ASSERT_TRUE(StepUntil([&] { return !Pending(); }));
    driver->Step();
    EXPECT_EQ(Vars(landscape).detectedText, std::string("[en] ") + kFrench);
    EXPECT_EQ(Vars(landscape).baseText, kFrench);
    EXPECT_TRUE(landscape->translationOn->activeSelf());
    EXPECT_TRUE(ButtonAt(landscapeButton)->interactable());

    // Back on the portrait page, the translation is there and the button usable.
    landscape->SwitchFromAngle();
    driver->Step(2);
    ASSERT_TRUE(On("Screen_Resultat"));
    EXPECT_EQ(Vars().detectedText, std::string("[en] ") + kFrench);
    EXPECT_TRUE(TranslationIndicator());
    EXPECT_TRUE(ButtonAt(kTranslateButton)->interactable());
    EXPECT_EQ(Label(), "English > French");
    EXPECT_TRUE(LabelShown());
    // One request for both turns: the landscape page took over the one under way, and nothing was
    // asked again on the way back.
    EXPECT_EQ(Sent(), 1u);
}

TEST_F(TranslationToggleTest, APdfPagesTranslationIsKeptForThatPageAndItsOwnTextComesBack)
{
    using Corvane::Scripts::Tools::Stores::TemporaryPdfResults;
    Platform::TemporaryFolders folders { "quilbo-toggle-pdf" };
    const auto book = folders.Root() / "book.pdf";
    Tests::Import::WritePdf(book, { Tests::Import::Portrait("un"), Tests::Import::Portrait("deux") });
    ASSERT_TRUE(ocr->SetOCRPdfToProcess(book.string()));
    // The book has two pages and the second is asked for. Page 1 gets no result, so the check on
    // it below can show that the translation was not filed there.
    Corvane::Scripts::Tools::Service::PdfService::instance->requestedPdfPage = 2;
    const std::string page = "Texte de la page deux.";
    // Stored before the page is shown, as it is this text the second tap must bring back.
    TemporaryPdfResults::instance->AddResult(page, 2);
    ShowNewText(page);
    TapTranslate();
    EXPECT_EQ(LastSent()["Text"], page);
    EXPECT_EQ(TemporaryPdfResults::instance->GetPageTranslation(2), "[en] " + page);
    EXPECT_FALSE(TemporaryPdfResults::instance->HasTranslation(1));
    EXPECT_EQ(translation->traductionToLabelPopup->GetComponent<Engine::UI::RectTransform>()->anchoredPosition().y, 300);

    // Back to the source: the page's own stored text, whatever the page showed before.
    Vars().baseText = "autre chose";
    TapTranslate();
    EXPECT_EQ(Vars().detectedText, page);
}
