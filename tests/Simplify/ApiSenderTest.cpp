// The result page's simplify button against the loopback AI fakes: the answer replaces the text, whole or as it
// streams in, the next press puts the text back exactly, and a failure or a hidden page never loses the reader's
// text.

#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Slider.h"
#include "Result/ResultFixture.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Tools/CloudService/AI/ApiSender.h"
#include "Scripts/Tools/Rendering/MarkHighlighter.h"
#include "Scripts/Tools/CloudService/AI/SimplificationLevelSlierValueToText.h"
#include "Scripts/Tools/Speech/SpeechManager.h"
#include "Scripts/UI/MultiScrollRect.h"
#include "Support/AiFakeServices.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Tests;
namespace AI = Corvane::Scripts::Tools::CloudService::AI;

namespace {

// Long enough for held streams not to run into it; the test of a failing stream installs 2 seconds
// instead.
constexpr double kLongBound = 600;
// Holds several b and d letters, which the confusion "b d" marks in the first test, and accents
// that take more than one byte.
const std::string kText = "Le bébé dort dans le pré, près de la rivière.";

// Sixty numbered sentences, enough text for the scroll position to be worth checking and for an
// answer of many chunks.
std::string LongText()
{
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "Le bébé dort dans le pré " + std::to_string(i) + ". ";
    return text;
}

// Two fake servers run side by side: the base fixture's server for recognition and settings, and
// ai.server for the agents and their answers. sender is the portrait page's; the landscape page
// has its own.
struct ApiSenderTest : ResultFixture {
    void SetUp() override
    {
        ResultFixture::SetUp();
        ai.Start();
        Install(kLongBound);
        store->EditAppData("sourceLanguageCode", "fr");
        store->EditAppData("targetLanguageCode", "en");
        sender = portrait->apiSender.get();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use sender
        // without checking it.
        ASSERT_NE(sender, nullptr);
    }
    void TearDown() override
    {
        ResultFixture::TearDown();
        ai.Stop();
    }

    // The AI fakes' settings over those the recognition road had.
    void Install(double bound)
    {
        // These two addresses belong to the base fixture's server, not to ai, so they have to be
        // handed over with each install.
        ai.InstallSettings(bound, { { "QUILBO_EXTRACTION_SERVICE_URL", server.BaseUrl() },
                                      { "QUILBO_SETTINGS_SERVICE_URL", server.BaseUrl() + "/mobile-app" } });
    }

    void Press() { Tap("Screen_Resultat/BottomMenu/SimplifyButton"); }
    bool Usable(const char* path) const { return ButtonAt(std::string("Screen_Resultat/") + path)->interactable(); }
    // True when none of the four buttons can be used. It is not the opposite of AllUsable: with
    // some usable and some not, both are false. AllUsable also asks for the speech button, which
    // is left out here.
    bool HeldBack() const
    {
        for (const char* path : { "BottomMenu/TranslateButton", "BottomMenu/ExportButton", "BottomMenu/TurnButton", "TopMenu/ShareButton" }) {
            if (Usable(path))
                return false;
        }
        return true;
    }
    bool AllUsable() const
    {
        for (const char* path : { "BottomMenu/TranslateButton", "BottomMenu/ExportButton", "BottomMenu/TurnButton", "TopMenu/ShareButton", "BottomMenu/SpeechButton" }) {
            if (!Usable(path))
                return false;
        }
        return true;
    }
    // Counts the posts to the chat address alone, so the key and body files fetched before a
    // message do not add to it.
    size_t Messages() const
    {
        size_t count = 0;
        for (auto& request : ai.server.Requests())
            count += request.path == AiFakeServices::kMistralPath;
        return count;
    }
    // Looks at the whole hierarchy, so a loader under a hidden parent counts as not shown.
    bool LoaderShown() const { return sender->AiMiniLoader && sender->AiMiniLoader->gameObject()->activeInHierarchy(); }
    // Takes off spaces at the end and nothing else, for comparing the text as shown on the page
    // with the plain text behind it.
    std::string Trimmed(std::string text) const
    {
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text;
    }

    AiFakeServices ai;
    AI::ApiSender* sender = nullptr;
};

}

TEST_F(ApiSenderTest, AWholeAnswerReplacesTheTextAndTheNextPressPutsTheOriginalBackExactly)
{
    store->EditAppData("AiStreamingMode", false);
    Corvane::Scripts::Managers::AppManager::instance->AddConfusion("b d");
    ShowNewText(kText);
    Frames(2);
    // The text element's content as the page built it. The later comparison with it is stricter
    // than one with detectedText, since it covers what the page made of the text.
    const std::string built = Text().text();
    const size_t marks = portrait->markHighlighter->letterQuads().size();
    // With no marks at the start, finding the same number again at the end would prove nothing.
    ASSERT_GT(marks, 0u);
    // Plants the state of a text that has already been spoken. That speech belongs to the old
    // text, so both flags must be down once the answer has replaced it.
    portrait->speechManager->speechGenerated = true;
    Vars().hasStartedSpeaking = true;

    Press();
    EXPECT_TRUE(sender->isWorking);
    EXPECT_TRUE(HeldBack());
    EXPECT_TRUE(LoaderShown());
    Press(); // ignored while working
    ASSERT_TRUE(StepUntil([&] { return !sender->isWorking; }));
    // One message after two presses: the second started no request of its own.
    EXPECT_EQ(Messages(), 1u);
    EXPECT_TRUE(sender->isEnhanced);
    EXPECT_EQ(Vars().detectedText, "Simple: " + kText);
    EXPECT_EQ(Trimmed(Shown()), "Simple: " + kText);
    EXPECT_FALSE(portrait->speechManager->speechGenerated);
    EXPECT_FALSE(Vars().hasStartedSpeaking);
    EXPECT_FALSE(LoaderShown());
    Frames(2);
    EXPECT_TRUE(AllUsable());

    // Putting the text back needs no server, so it is checked right after the press, and the
    // message count below stays at 1.
    Press();
    EXPECT_FALSE(sender->isEnhanced);
    EXPECT_EQ(Vars().detectedText, kText);
    EXPECT_EQ(Text().text(), built);
    Frames(2);
    // The marks are counted after two frames, and must be those of the original text again.
    EXPECT_EQ(portrait->markHighlighter->letterQuads().size(), marks);
    EXPECT_EQ(Messages(), 1u);
    // And again: a new request.
    Press();
    ASSERT_TRUE(StepUntil([&] { return !sender->isWorking; }));
    EXPECT_EQ(Messages(), 2u);
    EXPECT_EQ(Vars().detectedText, "Simple: " + kText);
}

TEST_F(ApiSenderTest, AStreamedAnswerFillsThePageAsItArrivesKeptScrolledToItsEnd)
{
    // The fake keeps the parts of its answer until they are released, so the page can be looked at
    // halfway.
    ai.holdStreams = true;
    const std::string text = LongText();
    ShowNewText(text);
    Press();
    ASSERT_TRUE(StepUntil([&] { return Messages() == 1; }));
    // Asks the fake how it cuts this very answer, so that half can be released without a fixed
    // number that depends on the text.
    const size_t chunks = AiFakeServices::MistralStream("Simple: " + text).size();
    ai.server.ReleaseChunks(chunks / 2);
    // Half the chunks should bring about half the text; asking for more than a third leaves room
    // for parts of unequal length.
    ASSERT_TRUE(StepUntil([&] { return Vars().detectedText.starts_with("Simple: Le bébé") && Vars().detectedText.size() > text.size() / 3; }));
    EXPECT_TRUE(sender->isWorking);
    // The answer counts as shown only when it is complete. Until then the page is working and its
    // buttons stay held back, though the loader has already gone.
    EXPECT_FALSE(sender->isEnhanced);
    EXPECT_FALSE(LoaderShown());
    EXPECT_TRUE(HeldBack());
    EXPECT_EQ(Trimmed(Shown()), Trimmed(Vars().detectedText));
    Frames(2);
    // Position 0 is the end of the text. It must hold while the text grows, and again after the
    // last part.
    EXPECT_FLOAT_EQ(portrait->scrollRectReader->verticalNormalizedPosition(), 0);

    ai.server.ReleaseChunks(chunks);
    ASSERT_TRUE(StepUntil([&] { return !sender->isWorking; }));
    EXPECT_TRUE(sender->isEnhanced);
    EXPECT_EQ(Vars().detectedText, "Simple: " + text);
    Frames(2);
    EXPECT_FLOAT_EQ(portrait->scrollRectReader->verticalNormalizedPosition(), 0);
    Press();
    EXPECT_EQ(Vars().detectedText, text);
}

TEST_F(ApiSenderTest, AStreamThatFailsAfterItsFirstPartsPutsTheTextSentBack)
{
    // Replaces the long bound from SetUp with 2 seconds, so that the stalled stream fails within
    // the test.
    Install(2);
    ai.holdStreams = true;
    ShowNewText(kText);
    const std::string built = Text().text();
    Press();
    ASSERT_TRUE(StepUntil([&] { return Messages() == 1; }, 30));
    // Three parts are let through and the rest held, which leaves the reader with a partial text
    // on the page and a server gone quiet.
    ai.server.ReleaseChunks(3);
    ASSERT_TRUE(StepUntil([&] { return Vars().detectedText.starts_with("Simple: Le"); }, 30));
    // 2.5 seconds go beyond the bound of 2 even when counted from here, so the failure has
    // happened when the checks run.
    driver->RunFor(2.5);
    EXPECT_FALSE(sender->isWorking);
    EXPECT_FALSE(sender->isEnhanced);
    EXPECT_EQ(Vars().detectedText, kText);
    EXPECT_EQ(Text().text(), built);
    Frames(2);
    EXPECT_TRUE(AllUsable());
    // Lets the held parts go, so the fake is not left waiting on them when the test ends.
    ai.server.ReleaseChunks(100);
}

TEST_F(ApiSenderTest, APageHiddenMidStreamKeepsTheOriginalAndItsButtonWorksAgain)
{
    ai.holdStreams = true;
    ShowNewText(kText);
    const std::string built = Text().text();
    Press();
    ASSERT_TRUE(StepUntil([&] { return Messages() == 1; }));
    ai.server.ReleaseChunks(3);
    ASSERT_TRUE(StepUntil([&] { return Vars().detectedText.starts_with("Simple: Le"); }));

    // Leaves the result page while the answer is still arriving. One frame later the original must
    // be back and the work ended, without waiting for the server.
    PageRouter::instance->LaunchScreen("Screen_Capture", "Screen_Resultat");
    Frames(1);
    EXPECT_EQ(Vars().detectedText, kText);
    EXPECT_FALSE(sender->isWorking);
    // The rest of the answer is sent when nobody wants it any more. The checks after the page
    // returns show that it did not reach the text.
    ai.server.ReleaseChunks(100);
    PageRouter::instance->LaunchScreen("Screen_Resultat", "Screen_Resultat");
    Frames(2);
    EXPECT_EQ(Text().text(), built);
    EXPECT_TRUE(AllUsable());
    EXPECT_FALSE(LoaderShown());

    // A full round after the interruption: a new answer and its removal both work, so nothing of
    // the broken run was kept.
    ai.holdStreams = false;
    Press();
    ASSERT_TRUE(StepUntil([&] { return !sender->isWorking; }));
    EXPECT_EQ(Vars().detectedText, "Simple: " + kText);
    Press();
    EXPECT_EQ(Text().text(), built);
}

TEST_F(ApiSenderTest, TurningMidStreamHandsTheOriginalToTheOtherPage)
{
    ai.holdStreams = true;
    ShowNewText(kText);
    Press();
    ASSERT_TRUE(StepUntil([&] { return Messages() == 1; }));
    ai.server.ReleaseChunks(3);
    ASSERT_TRUE(StepUntil([&] { return Vars().detectedText.starts_with("Simple: Le"); }));
    // The turn button is held back; the window turning still switches.
    portrait->SwitchFromAngle();
    Frames(2);
    ai.server.ReleaseChunks(100);
    ASSERT_TRUE(landscape->gameObject()->activeInHierarchy());
    // The other page must receive the text that was sent, not the part of the answer on show at
    // the turn, and its own sender must not think it is working.
    EXPECT_EQ(Vars(landscape).detectedText, kText);
    EXPECT_EQ(Trimmed(Shown(landscape)), kText);
    EXPECT_EQ(Vars().detectedText, kText);
    EXPECT_FALSE(landscape->apiSender->isWorking);

    // An answer shown when the page turns can still be put back there.
    ai.holdStreams = false;
    // Landscape's sender fetches this answer and portrait's puts the text back. That works only if
    // the original goes along with the answer when the page turns.
    Tap("Screen_Resultat_Landscape/BottomMenu/SimplifyButton");
    ASSERT_TRUE(StepUntil([&] { return landscape->apiSender->isEnhanced; }));
    landscape->SwitchFromAngle();
    Frames(2);
    ASSERT_TRUE(portrait->gameObject()->activeInHierarchy());
    EXPECT_EQ(Vars().detectedText, "Simple: " + kText);
    Press();
    EXPECT_EQ(Vars().detectedText, kText);
    EXPECT_EQ(Trimmed(Shown()), kText);
}

TEST_F(ApiSenderTest, WithoutAnAgentOrWithoutTheServicesNothingIsAskedAndTheTextStays)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        // Whether the page must tell the reader with its popup. Having no agent chosen passes in
        // silence; a service that is not set up brings the message.
        bool message;
    };
    const Case cases[] = {
        { "agent index -1", [&] { store->EditAppData("agentIndex", int32_t(-1)); }, false },
        { "no credentials for the file server", [] { AiFakeServices::InstallNoSecrets(); }, true },
        { "no Devana key", [&] { store->EditAppData("AiUsingMistral", false); AiFakeServices::InstallNoSecrets(); }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        // Good settings and stored values come first, then the case's own change. Installing after
        // arrange would bring back the secrets it removed.
        Install(kLongBound);
        store->EditAppData("agentIndex", int32_t(0));
        store->EditAppData("AiUsingMistral", true);
        c.arrange();
        ShowNewText(kText);
        const std::string built = Text().text();
        // Counts requests of all kinds, so fetching a key file would fail the case as much as
        // sending a message.
        const size_t before = ai.server.RequestCount();
        Press();
        Frames(3);
        EXPECT_FALSE(sender->isWorking);
        EXPECT_FALSE(sender->isEnhanced);
        EXPECT_EQ(Vars().detectedText, kText);
        EXPECT_EQ(Text().text(), built);
        EXPECT_EQ(ai.server.RequestCount(), before);
        EXPECT_TRUE(AllUsable());
        EXPECT_FALSE(LoaderShown());
        EXPECT_EQ(On("Screen_Resultat/PopupSimplifyMessage"), c.message);
        if (c.message) {
            // Closes the popup through its own button, which also gives the next case a page
            // without it.
            Tap("Screen_Resultat/PopupSimplifyMessage/Panel/CloseButton");
            EXPECT_FALSE(On("Screen_Resultat/PopupSimplifyMessage"));
        }
    }
}

TEST_F(ApiSenderTest, TheLevelLabelNamesTheWholePartOfTheSlidersValue)
{
    auto* object = Engine::GameObject::Create("Level");
    auto* slider = object->AddComponent<Engine::UI::Slider>();
    // The range is wider than the levels 0 to 3, so that -1 and 4 reach the label without being
    // clamped by the slider.
    slider->SetMinValue(-2);
    slider->SetMaxValue(5);
    auto* label = Engine::GameObject::Create("LevelLabel")->AddComponent<Engine::TextElement>();
    auto* levels = label->gameObject()->AddComponent<AI::SimplificationLevelSlierValueToText>();
    levels->slider = slider;
    struct Case {
        float value;
        const char* english;
        const char* french;
    };
    // 2.7 must give level 2: the fraction is cut off, where rounding would give 3. Whole parts
    // that name no level show "Normal".
    for (const Case& c : { Case { 0, "Reorder", "Réorganiser" }, Case { 1.2f, "Clear language", "Langage clair" },
             Case { 2.7f, "Accessible language", "Langage accessible" }, Case { 3, "Simplified language", "Langage simplifié" },
             Case { 4, "Normal", "Normal" }, Case { -1, "Normal", "Normal" } }) {
        SCOPED_TRACE(c.value);
        slider->SetValue(c.value);
        language->SwitchTranslationTo("English");
        // The label takes a new value or language on a frame, so one is stepped before it is read.
        driver->Step();
        EXPECT_EQ(label->text(), c.english);
        language->SwitchTranslationTo("French");
        driver->Step();
        EXPECT_EQ(label->text(), c.french);
    }
}

TEST_F(ApiSenderTest, TheLevelSliderOfTheSettingsNamesTheLevelAndTheNextSimplificationAsksItsAgent)
{
    store->EditAppData("AiStreamingMode", false);
    language->SwitchTranslationTo("English");
    const std::string tab = "Screen_Resultat/PopupSettings/Panel/Tabs/LanguageTab";
    const std::string row = "Screen_Resultat/PopupSettings/Panel/LanguageScroll/Content/SimplificationLevelSlider";
    // Finds the label again at each call, so the text read is the current one.
    auto label = [&] { return Find("Screen_Resultat/PopupSettings/Panel/LanguageScroll/Content/SimplificationLevelSliderCaption/Level")->GetComponent<Engine::TextElement>()->text(); };
    auto* slider = Find(row)->GetComponent<Engine::UI::Slider>();
    auto openLevels = [&] {
        Tap("Screen_Resultat/BottomMenu/SettingsButton");
        Tap(tab);
        driver->Step();
    };
    // A press on the track where level `level` of 0..3 lies.
    auto pressLevel = [&](int level) {
        auto* area = Engine::UI::RectTransform::Of(Find(row + "/Handle Slide Area"));
        const Engine::Rect r = area->rect();
        TapAt(area->TransformPoint({ r.x + r.width * float(level) / 3, r.y + r.height / 2 }));
        driver->Step();
    };
    // Lists the agents' body files in the order they were fetched, leaving out the key file.
    // substr(7) drops "/files/", so "/files/COG02.json" becomes "COG02.json".
    auto agentsAsked = [&] {
        std::vector<std::string> asked;
        for (auto& request : ai.server.Requests()) {
            if (request.path.starts_with("/files/") && request.path != AiFakeServices::kKeyPath)
                asked.push_back(request.path.substr(7));
        }
        return asked;
    };

    // Shown, the slider and its label take the stored agent.
    store->EditAppData("agentIndex", int32_t(3));
    ShowNewText(kText);
    openLevels();
    EXPECT_EQ(slider->value(), 3);
    EXPECT_EQ(label(), "Simplified language");

    struct Case {
        int level;
        const char* label;
        const char* agent;
    };
    // Each level differs from the one before, starting from 3, so every press has to move the
    // slider. Level 0 asks for DEV01.json, the others for the COG file of their number.
    for (const Case& c : { Case { 2, "Accessible language", "COG02.json" }, Case { 0, "Reorder", "DEV01.json" },
             Case { 1, "Clear language", "COG01.json" }, Case { 3, "Simplified language", "COG03.json" } }) {
        SCOPED_TRACE(c.label);
        // The popup is still open on the first pass. Later passes have closed it to reach the
        // simplify button and must open it again.
        if (!On(row.c_str()))
            openLevels();
        pressLevel(c.level);
        EXPECT_EQ(slider->value(), c.level);
        EXPECT_EQ(label(), c.label);
        // The press on the track must reach the store, as the next simplification takes its agent
        // from there.
        EXPECT_EQ(store->GetIntAppDataValueFromKey("agentIndex"), c.level);
        Tap("Screen_Resultat/PopupSettings/Panel/Tabs/CloseButton");
        const size_t before = agentsAsked().size();
        Press();
        ASSERT_TRUE(StepUntil([&] { return !sender->isWorking; }));
        // One body file for each simplification: the agent is fetched anew, not kept from the pass
        // before.
        ASSERT_EQ(agentsAsked().size(), before + 1);
        EXPECT_EQ(agentsAsked().back(), c.agent);
        Press(); // the text back for the next level
    }

    // The label follows the UI language; a level stored elsewhere shows at once, and an index of no level shows
    // at the nearest one without being written over.
    openLevels();
    language->SwitchTranslationTo("French");
    Frames(2);
    EXPECT_EQ(label(), "Langage simplifié");
    // Written straight to the store with the popup open, so slider and label must follow the store
    // and not just their own input.
    store->EditAppData("agentIndex", int32_t(1));
    Frames(2);
    EXPECT_EQ(slider->value(), 1);
    EXPECT_EQ(label(), "Langage clair");
    store->EditAppData("agentIndex", int32_t(-1));
    Frames(2);
    EXPECT_EQ(slider->value(), 0);
    // The slider stands at 0 for display; had it stored its own value, the index would now read 0
    // and the choice of no agent would be lost.
    EXPECT_EQ(store->GetIntAppDataValueFromKey("agentIndex"), -1);
}
