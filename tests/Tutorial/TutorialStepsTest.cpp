// The tutorial over the real pages: each step's wait ends on what the step asks and not on another action; the
// masks with a button keep the tap from the capture page; the example reaches the result page.
#include "Tutorial/TutorialFixture.h"

#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/Image.h"

#include <algorithm>
#include "Scripts/Tools/Storage/SettingsAccess.h"

namespace Tests {
namespace {

using Corvane::Scripts::Tools::Storage::SettingsAccess;
using S = TutorialState;

class TutorialSteps : public TutorialFixture { };

TEST_F(TutorialSteps, WelcomeShowsTheGuideOverTheExampleAndEndsOnATouchAfterASecond)
{
    Open();
    EXPECT_EQ(State(), S::WelcomeMessage);
    EXPECT_TRUE(overlay->activeInHierarchy());
    EXPECT_TRUE(capturePage->activeInHierarchy());
    for (const char* part : { "FakeImage", "DarkenBackground", "Ozmund", "Bubble", "ClickLimit0" })
        EXPECT_TRUE(Shown(part)) << part;
    EXPECT_NE(tutorial->bubbleTitle->text().find("Bienvenue"), std::string::npos) << tutorial->bubbleTitle->text();
    // The body's three lines, each looked up.
    EXPECT_EQ(std::count(tutorial->bubbleContent->text().begin(), tutorial->bubbleContent->text().end(), '\n'), 2);

    // A touch held from before the second is over ends it once the second is over: a touch present, not a new one.
    driver->RunFor(0.5);
    Press(Anywhere());
    EXPECT_EQ(State(), S::WelcomeMessage);
    driver->RunFor(0.6);
    EXPECT_NE(State(), S::WelcomeMessage);
    Lift(Anywhere());
}

TEST_F(TutorialSteps, CameraStepIsSkippedWhenAllowedAndWaitsForTheDialogOtherwise)
{
    Open();
    DoStep(S::WelcomeMessage);
    EXPECT_EQ(State(), S::ShowImportAndPictureButtons) << "the camera is allowed: nothing to ask";

    tutorial->OnLeaveClick();
    driver->Step();
    UserPermission::canUseCamera = UserPermission::NOT_ALLOWED;
    camera->access = Platform::AccessStatus::Denied;
    camera->holdAccessAnswer = true;
    Open();
    DoStep(S::WelcomeMessage);
    ASSERT_EQ(State(), S::AskForCameraPermission);
    driver->RunFor(0.6);
    Press(Anywhere());
    Lift(Anywhere());
    EXPECT_EQ(camera->accessRequests, 1);
    // The platform shows no dialog: focus never went, so the step ends half a second after the request.
    driver->RunFor(0.3);
    EXPECT_EQ(State(), S::AskForCameraPermission);
    driver->RunFor(0.3);
    EXPECT_EQ(State(), S::ShowImportAndPictureButtons);
}

TEST_F(TutorialSteps, MaskedPhotoButtonEndsTheStepWithoutACaptureAndShowsTheExample)
{
    Open();
    WalkTo(S::ShowImportAndPictureButtons);
    EXPECT_FALSE(Shown("DarkenBackground")) << "the first second shows the page itself";
    driver->RunFor(1.1);
    EXPECT_TRUE(Shown("DarkenBackground"));
    EXPECT_TRUE(Shown("CutoutMaskButton0"));
    EXPECT_TRUE(Shown("CutoutMaskButton1"));
    // A touch elsewhere does not end the step.
    TapAnywhere();
    EXPECT_EQ(State(), S::ShowImportAndPictureButtons);

    const int loaderBefore = loaderShows->shown;
    TapAt(CentreOf(capture->photoButton.get()));
    EXPECT_EQ(State(), S::ShowScreenResult);
    EXPECT_FALSE(Find("Screen_Edit_Image")->activeInHierarchy()) << "the tap on the mask reached the photo button";
    EXPECT_EQ(processingShows->shown, 0);
    EXPECT_EQ(loaderShows->shown, loaderBefore);
    EXPECT_TRUE(Shown("FakeLoader"));
    EXPECT_FALSE(Shown("FakeImage"));
    driver->Step(2);
    EXPECT_TRUE(On("Screen_Resultat"));
    EXPECT_EQ(Vars().detectedText, TutorialManager::kFrenchExample);
    EXPECT_EQ(SettingsAccess::TryGetString("textToUseOnTutorialResultScreen"), "");
    EXPECT_FALSE(SettingsAccess::TryGetBool("resultFromClipboard"));
    EXPECT_EQ(PageRouter::instance->activePageName, "Tutorial_Overlay");
}

TEST_F(TutorialSteps, MaskedImportButtonEndsTheStepWithoutOpeningAChooser)
{
    Open();
    WalkTo(S::ShowImportAndPictureButtons);
    driver->RunFor(1.1);
    TapAt(CentreOf(capture->gameObject()->FindChild("BottomMenu/FileButton")));
    EXPECT_EQ(State(), S::ShowScreenResult);
    EXPECT_EQ(processingShows->shown, 0);
    EXPECT_FALSE(Find("Screen_Edit_Image")->activeInHierarchy());
}

TEST_F(TutorialSteps, EnglishAndFrenchExamplesFollowTheUILanguage)
{
    struct Case {
        const char* language;
        const char* example;
    };
    for (const Case& c : { Case { "English", TutorialManager::kEnglishExample }, Case { "French", TutorialManager::kFrenchExample } }) {
        UseLanguage(c.language);
        Open();
        EXPECT_EQ(tutorial->imageText, c.example);
        auto* picture = overlay->FindChild("FakeImage/Image")->GetComponent<Engine::UI::Image>();
        EXPECT_EQ(picture->sprite(), std::string(c.language) == "French" ? tutorial->frenchExampleSprite : tutorial->englishExampleSprite);
        WalkTo(S::ShowScreenResult);
        driver->Step(2);
        EXPECT_EQ(Vars().detectedText, c.example) << c.language;
        tutorial->OnLeaveClick();
        driver->Step();
    }
}

TEST_F(TutorialSteps, ResultStepsOpenThePopupOnTheDisplayAndEndOnWhatTheyAsk)
{
    Open();
    WalkTo(S::ShowScreenResult);
    driver->RunFor(2.1);
    EXPECT_FALSE(Shown("FakeLoader"));
    EXPECT_FALSE(ResultButton("BottomMenu/SpeechButton")->interactable());
    EXPECT_FALSE(ResultButton("BottomMenu/TranslateButton")->interactable());
    EXPECT_FALSE(ResultButton("BottomMenu/TurnButton")->interactable());
    driver->RunFor(1.1);
    EXPECT_FALSE(ResultButton("BottomMenu/ExportButton")->enabled());
    EXPECT_FALSE(ResultButton("TopMenu/ShareButton")->enabled());
    TapAnywhere();
    EXPECT_EQ(State(), S::ShowScreenResult) << "only the settings button ends it";
    DoStep(S::ShowScreenResult);
    ASSERT_EQ(State(), S::InviteToClickOnFontDropDown);
    ASSERT_TRUE(portrait->PopupSettings->activeSelf());
    EXPECT_TRUE(portrait->PopupSettings->FindChild("Panel/Scroll")->activeSelf()) << "the display settings are shown";

    // Step 4: the open list, not a touch.
    TapAnywhere();
    EXPECT_EQ(State(), S::InviteToClickOnFontDropDown);
    DoStep(S::InviteToClickOnFontDropDown);
    ASSERT_EQ(State(), S::InviteToClickOnFontChoice);
    EXPECT_TRUE(Popup()->fontDropdown->IsExpanded());

    // Step 5 ends as soon as the list closes, also without a new font.
    DoStep(S::InviteToClickOnFontChoice);
    ASSERT_EQ(State(), S::InviteToSlideFontSize);

    // Step 6: not while a finger stays down, even once the value moved.
    auto* slider = Popup()->fontSizeSlider.get();
    Press(Anywhere());
    slider->SetValue(slider->value() + 3);
    driver->Step(3);
    EXPECT_EQ(State(), S::InviteToSlideFontSize);
    Lift(Anywhere());
    driver->Step();
    ASSERT_EQ(State(), S::ConfusionPresetChange);
    EXPECT_TRUE(Shown("SwipeUp"));
    EXPECT_FALSE(Shown("DarkenBackground"));

    // Step 7: scrolled down, the view is held and the presets shown; a change of one character is not enough.
    tutorial->popupScrollRect->SetVerticalNormalizedPosition(0.3f);
    driver->Step(3);
    EXPECT_TRUE(tutorial->popupScrollRect->enabled()) << "0.3 is not far enough down";
    tutorial->popupScrollRect->SetVerticalNormalizedPosition(0.1f);
    driver->Step(3);
    EXPECT_FALSE(tutorial->popupScrollRect->enabled());
    EXPECT_FALSE(Shown("SwipeUp"));
    EXPECT_TRUE(Shown("CutoutMask0"));
    EXPECT_TRUE(Shown("CutoutMask1"));
    ExpectConfusionFieldInView();
    const std::string confusion = SettingsAccess::TryGetString("confusion");
    SettingsAccess::TrySave("confusion", confusion + "x");
    driver->Step(2);
    EXPECT_EQ(State(), S::ConfusionPresetChange);
    SettingsAccess::TrySave("confusion", confusion + "xyz");
    driver->Step();
    ASSERT_EQ(State(), S::ValidateSettings);
    EXPECT_TRUE(tutorial->popupScrollRect->enabled());

    // Step 8: the close button's mask closes the popup.
    TapAnywhere();
    EXPECT_EQ(State(), S::ValidateSettings);
    DoStep(S::ValidateSettings);
    ASSERT_EQ(State(), S::AskForContinue);
    EXPECT_FALSE(portrait->PopupSettings->activeSelf());
    EXPECT_TRUE(Shown("AskForContinuePopup"));
    DoStep(S::AskForContinue);
    EXPECT_EQ(State(), S::ShowAudio);
    EXPECT_FALSE(Shown("AskForContinuePopup"));
}

TEST_F(TutorialSteps, ConfusionStepEndsOnARemovedPairToo)
{
    SettingsAccess::TrySave("confusion", "b d p q");
    Open();
    WalkTo(S::ConfusionPresetChange);
    tutorial->popupScrollRect->SetVerticalNormalizedPosition(0);
    driver->Step(3);
    SettingsAccess::TrySave("confusion", "b d pq");
    driver->Step();
    EXPECT_EQ(State(), S::ConfusionPresetChange) << "one character less";
    SettingsAccess::TrySave("confusion", "x d pq");
    driver->Step();
    EXPECT_EQ(State(), S::ConfusionPresetChange) << "a replacement of the same length";
    SettingsAccess::TrySave("confusion", "b d");
    driver->Step();
    EXPECT_EQ(State(), S::ValidateSettings);
}

// A step ended while its control still pops: the control, and the mask the next step places, are at their own
// size and stay so.
TEST_F(TutorialSteps, AStepEndedDuringItsPopLeavesNothingScaled)
{
    Open();
    WalkTo(S::InviteToSlideFontSize);
    auto* slider = Popup()->fontSizeSlider->rectTransform();
    driver->Step(2);
    ASSERT_NE(slider->localScale().x, 1.0f) << "the pop is running";
    DoStep(S::InviteToSlideFontSize);
    ASSERT_EQ(State(), S::ConfusionPresetChange);
    tutorial->popupScrollRect->SetVerticalNormalizedPosition(0);
    for (int frame = 0; frame < 25; ++frame) {
        driver->Step();
        EXPECT_EQ(slider->localScale().x, 1.0f) << "frame " << frame;
        EXPECT_EQ(Engine::UI::RectTransform::Of(overlay->FindChild("CutoutMask0"))->localScale().x, 1.0f) << "frame " << frame;
    }
    EXPECT_TRUE(Shown("CutoutMask0"));
}

TEST_F(TutorialSteps, AudioAndTranslationStepsEndOnTheirOwnTriggers)
{
    Open();
    WalkTo(S::ShowAudioSettings);
    EXPECT_TRUE(portrait->PopupSettings->activeSelf());
    EXPECT_TRUE(portrait->PopupSettings->FindChild("Panel/SpeechScroll")->activeSelf());
    DoStep(S::ShowAudioSettings);
    ASSERT_EQ(State(), S::ShowLongPressAudioStart);
    EXPECT_FALSE(portrait->PopupSettings->activeSelf());

    // Step 12: the chosen word, not a touch.
    driver->RunFor(1.1);
    TapAnywhere();
    EXPECT_EQ(State(), S::ShowLongPressAudioStart);
    DoStep(S::ShowLongPressAudioStart);
    ASSERT_EQ(State(), S::ShowTranslation);

    // Step 13: FR, UK, ES, BR two seconds apart from the first touch after a second, then the example again.
    driver->RunFor(1.1);
    TapAnywhere();
    const std::vector<std::string> shown = { Vars().detectedText };
    EXPECT_EQ(shown[0], "Bienvenue sur Quilbo, l'application d'aide à la lecture");
    EXPECT_EQ(tutorial->tradFlagDisplay->sprite(), tutorial->tradFlags[1]);
    EXPECT_TRUE(Shown("TradOzmund"));
    driver->RunFor(2);
    EXPECT_EQ(Vars().detectedText, "Welcome on Quilbo, the application that helps you read");
    EXPECT_EQ(tutorial->tradFlagDisplay->sprite(), tutorial->tradFlags[0]);
    driver->RunFor(2);
    EXPECT_EQ(Vars().detectedText, "Bienvenido en Quilbo, la aplicacion de ayuda de lectura");
    driver->RunFor(2);
    EXPECT_EQ(Vars().detectedText, "Bem-vindo ao Quilbo, o aplicativo de ajuda leitura");
    EXPECT_EQ(tutorial->tradFlagDisplay->sprite(), tutorial->tradFlags[3]);
    EXPECT_EQ(State(), S::ShowTranslation);
    driver->RunFor(2.1);
    EXPECT_EQ(Vars().detectedText, tutorial->imageText);
    ASSERT_EQ(State(), S::ShowTranslationSettings);
    EXPECT_FALSE(Shown("TradOzmund"));
    EXPECT_TRUE(portrait->PopupSettings->FindChild("Panel/LanguageScroll")->activeSelf());
}

TEST_F(TutorialSteps, FreeUseGivesThePageBackAndKeepsItsStep)
{
    Open();
    WalkTo(S::FreeUse);
    EXPECT_TRUE(Shown("Bubble"));
    DoStep(S::FreeUse);
    EXPECT_EQ(State(), S::FreeUse);
    EXPECT_FALSE(Shown("Bubble"));
    EXPECT_FALSE(Shown("Ozmund"));
    EXPECT_FALSE(Shown("DarkenBackground"));
    EXPECT_TRUE(Shown("CutoutMask0"));
    EXPECT_TRUE(ResultButton("BottomMenu/ExportButton")->enabled());
    EXPECT_TRUE(ResultButton("TopMenu/ShareButton")->enabled());
    EXPECT_TRUE(ResultButton("BottomMenu/SpeechButton")->interactable());
    // A further end runs the end action again and stays.
    tutorial->EndStep();
    EXPECT_EQ(State(), S::FreeUse);
    EXPECT_TRUE(Shown("CutoutMask0"));
    EXPECT_TRUE(overlay->activeInHierarchy());
}

TEST_F(TutorialSteps, JapaneseSkipsTheFontListAndUsesItsOwnExampleAndScrollMark)
{
    UseLanguage("Japanese");
    Open();
    WalkTo(S::ShowScreenResult);
    driver->Step(2);
    EXPECT_EQ(SettingsAccess::TryGetString("sourceLanguageCode"), "Japanese");
    EXPECT_EQ(Vars().detectedText, LanguageManagerText(TutorialManager::kEnglishExample));
    EXPECT_NE(Vars().detectedText, TutorialManager::kEnglishExample);
    EXPECT_EQ(tutorial->imageText, TutorialManager::kEnglishExample);
    DoStep(S::ShowScreenResult);
    EXPECT_EQ(State(), S::InviteToSlideFontSize) << "steps 4 and 5 end at once";
    DoStep(S::InviteToSlideFontSize);
    ASSERT_EQ(State(), S::ConfusionPresetChange);
    // Below 0.35 is enough in Japanese; the view is then held where the letters' caption and field show.
    tutorial->popupScrollRect->SetVerticalNormalizedPosition(0.3f);
    driver->Step(3);
    EXPECT_FALSE(tutorial->popupScrollRect->enabled());
    ExpectConfusionFieldInView();
    // The demonstration ends on the sentence chosen at the welcome, the English one, not on the Japanese example.
    WalkTo(S::ShowTranslation);
    DoStep(S::ShowTranslation);
    EXPECT_EQ(State(), S::ShowTranslationSettings);
    EXPECT_EQ(Vars().detectedText, TutorialManager::kEnglishExample);
}

}
}

namespace Tests {
namespace {

TEST_F(TutorialSteps, SideLimitsSpanToTheScreenEdgesAndOneNarrowerThanTwentyStaysHidden)
{
    Open();
    WalkTo(TutorialState::ShowScreenResult);
    // The settings button moved against the left edge: 10 units of room on that side.
    auto* settings = Engine::UI::RectTransform::Of(portrait->gameObject()->FindChild("BottomMenu/SettingsButton"));
    const float overlayWidth = Engine::UI::RectTransform::Of(overlay)->rect().width;
    const float width = settings->rect().width;
    settings->SetAnchors({ 0, 0.5f }, { 0, 0.5f });
    settings->SetAnchoredPosition({ 10 + width / 2, 0 });
    driver->RunFor(3.2);
    auto* mask = tutorial->cutoutMasksWithButtons[0].get();
    ASSERT_TRUE(mask->gameObject()->activeSelf());
    auto* left = tutorial->clickLimits[0].get();
    auto* right = tutorial->clickLimits[1].get();
    EXPECT_NEAR(left->sizeDelta().x, 10, 0.5f);
    EXPECT_FALSE(left->gameObject()->activeSelf());
    ASSERT_TRUE(right->gameObject()->activeSelf());
    // The right limit runs from the hole's right edge to the screen's.
    const float maskRight = mask->anchoredPosition().x + mask->sizeDelta().x / 2;
    EXPECT_NEAR(right->anchoredPosition().x - right->sizeDelta().x / 2, maskRight, 0.5f);
    EXPECT_NEAR(right->anchoredPosition().x + right->sizeDelta().x / 2, overlayWidth / 2, 0.5f);
    EXPECT_FLOAT_EQ(right->sizeDelta().y, mask->sizeDelta().y);
}

}
}

namespace Tests {
namespace {

// The guide comes in through the appearing frames, which end on his own picture of the step; the wand pose moves
// through its frames for as long as the step shows it.
TEST_F(TutorialSteps, TheGuideAppearsThroughItsFramesAndTheWandMoves)
{
    auto pixels = [](const std::shared_ptr<Engine::Sprite>& sprite) { return sprite->texture->GetPixels32(); };
    Open();
    auto* guide = tutorial->Ozmund.get();
    auto* effect = overlay->FindChild("Ozmund/Disappear")->GetComponent<Engine::UI::Image>();
    std::vector<std::shared_ptr<Engine::Sprite>> seen;
    for (int frame = 0; frame < 40; ++frame) {
        if (effect->color().a > 0 && (seen.empty() || seen.back() != effect->sprite())) {
            seen.push_back(effect->sprite());
            // Under the effect he is not drawn twice.
            EXPECT_EQ(guide->color().a, 0) << "frame " << frame;
        }
        driver->Step();
    }
    EXPECT_GE(seen.size(), 5u);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(pixels(seen.back()), pixels(guide->sprite())) << "the effect ends on another picture than his";
    EXPECT_EQ(effect->color().a, 0);
    EXPECT_EQ(guide->color().a, 1);

    WalkTo(S::InviteToClickOnFontDropDown);
    std::vector<std::shared_ptr<Engine::Sprite>> wand;
    for (int frame = 0; frame < 90; ++frame) {
        if (std::find(wand.begin(), wand.end(), guide->sprite()) == wand.end())
            wand.push_back(guide->sprite());
        driver->Step();
    }
    EXPECT_GE(wand.size(), 4u) << "the wand pose stands still";
}

TEST_F(TutorialSteps, TurningTheWindowPlacesTheHoleAndTheGuideAgain)
{
    Open();
    WalkTo(TutorialState::ShowScreenResult);
    driver->RunFor(3.8);
    auto* settings = portrait->gameObject()->FindChild("BottomMenu/SettingsButton");
    auto* mask = tutorial->cutoutMasksWithButtons[0]->gameObject();
    EXPECT_LT((CentreOf(mask) - CentreOf(settings)).magnitude(), 1.0f);
    window->Resize(960, 540);
    driver->Step(3);
    EXPECT_TRUE(On("Screen_Resultat")) << "the page stays portrait while the tutorial walks it";
    EXPECT_TRUE(overlay->activeInHierarchy());
    EXPECT_LT((CentreOf(mask) - CentreOf(settings)).magnitude(), 1.0f);
    auto* bubble = overlay->FindChild("Bubble");
    auto corners = Engine::UI::RectTransform::Of(bubble)->GetWorldCorners();
    EXPECT_GE(corners[0].y, 0);
    EXPECT_LE(corners[2].y, 540);
    // The tap on the moved hole still ends the step.
    TapAt(CentreOf(settings));
    EXPECT_EQ(State(), TutorialState::InviteToClickOnFontDropDown);
}

}
}
