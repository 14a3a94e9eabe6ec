#pragma once
// The guided tutorial, the overlay page "Tutorial_Overlay": 19 steps (TutorialState) over the real capture page,
// then over the portrait result page showing an example text and its settings popup. In each step the guide
// stands by the control being explained with a speech bubble, the screen is dimmed except for cut-out holes over
// that control, and touch-blocking click limits around the holes keep taps on it.
//
// Step engine: when the overlay is shown, one routine per step waits for its step and runs the step's start
// action once; the start action sets the step up and usually starts a trigger, which calls EndStep when the
// reader has done what the step asks (a touch, a tap on the highlighted control, a change in the popup, a long
// press, focus back from the camera dialog). EndStep hides the holes and limits, runs the step's end action and
// moves to the next step; FreeUse stays. A trigger ends only the step it was started for.
//
// Masks that carry a button take the tap themselves (the control under them never gets it); plain masks let taps
// through to the control. Leaving by the leave button or the continue popup resets the tutorial and opens the
// capture page afresh; when the router switches the overlay off (another page was launched), the tutorial only
// resets and gives the result page its buttons back. Either way the next showing starts at WelcomeMessage.
//
// References are set by the page layout (Scene/TutorialLayout); the capture and result pages are found by name
// when not set. Main thread only; every routine ends with the overlay.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Render/Rect.h"
#include "Engine/Render/Vector2.h"
#include "Scripts/Screens/Ozmund_Visual.h"
#include "Scripts/Screens/SettingsType.h"
#include "Scripts/Screens/TutorialState.h"
#include "Services/Time/Waiter.h"

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Sprite;
class TextElement;
namespace UI {
class Animator;
class Button;
class Dropdown;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
}
}

namespace Corvane::Scripts::Screens {

class ScreenCaptureManager;
class ScreenResultatManager;

class TutorialManager : public Engine::Component {
public:
    using RectTransform = Engine::UI::RectTransform;

    // A bubble's title and body, English keys; a body's line breaks part keys of their own.
    struct BubbleTexts {
        const char* title;
        const char* body;
    };

    // Whether a guide placement starts the appearing effect.
    enum class GuideAnimation { Still, Appear };
    // Whether a cut-out placement pops the control and its hole.
    enum class Pop { No, Yes };
    // Click limits above and below the holes too, or only at their sides.
    enum class Limits { Sides, All };

    static constexpr float kLimitMinSize = 20;
    static constexpr float kBottomBandHeight = 140;
    static constexpr float kLeaveStartWidth = 400;
    static constexpr float kLeaveEndWidth = 60;
    static constexpr float kLeaveWantedScale = 1.1f;
    static constexpr float kPopStart = 0.5f;
    static constexpr float kPopPeak = 1.25f;
    static constexpr int kPopFrames = 20;
    static constexpr int kPopGrowingFrames = 10;
    static constexpr float kNarrowestBubble = 360;
    static constexpr float kBubbleWidthStep = 40;
    // The leave button's label keeps this much room each side; it fades out over the last widths before it would
    // no longer fit.
    static constexpr float kLeaveLabelPadding = 16;
    static constexpr float kLeaveLabelFade = 40;

    static const char* const kSwipeUpBody;
    static constexpr const char* kFrenchExample = "Bienvenue sur Quilbo, l'application d'aide à la lecture";
    static constexpr const char* kEnglishExample = "Welcome on Quilbo, the application that helps you read";

    // Ends the current step: holes and limits hidden, the end action, then the next step (FreeUse stays).
    void EndStep();
    // The leave button and the popup's leave choice: resets and switches the overlay off, opening capture afresh.
    void OnLeaveClick();
    void SetBubbleSize(float scaleFactor);
    void ResetTutorial();

    // Routines of the overlay's effects.
    Engine::Routine AnimateButton(Engine::WeakPtr<RectTransform> button);
    Engine::Routine AnimateCloseButton();

    // The texts of each step's bubble, and every UI text key the tutorial looks up.
    static const BubbleTexts& TextsOf(TutorialState state);
    static std::vector<std::string> TextKeys();
    // GetText line by line: a bubble body's line breaks are kept, each line translated.
    static std::string BubbleText(const std::string& key, Engine::TextElement* element);
    static Ozmund_Visual PoseOf(TutorialState state);
    static bool IsJapaneseUI();
    // Whether the tutorial still walks the reader through the result page (it is shown and free use has not begun).
    bool IsGuiding() const;

    // Layout references.
    Engine::WeakPtr<Engine::GameObject> darkenBackground;
    Engine::WeakPtr<Engine::UI::Image> Ozmund;
    Engine::WeakPtr<Engine::UI::Image> tradOzmund;
    Engine::WeakPtr<Engine::UI::Image> tradFlagDisplay;
    std::vector<std::shared_ptr<Engine::Sprite>> ozmundSprites;
    std::vector<std::shared_ptr<Engine::Sprite>> tradFlags;
    Engine::WeakPtr<RectTransform> bubble;
    Engine::WeakPtr<Engine::TextElement> bubbleTitle;
    Engine::WeakPtr<Engine::TextElement> bubbleContent;
    std::vector<Engine::WeakPtr<RectTransform>> cutoutMasksWithButtons;
    std::vector<Engine::WeakPtr<RectTransform>> cutoutMasksNoButton;
    std::vector<Engine::WeakPtr<RectTransform>> clickLimits;
    Engine::WeakPtr<ScreenCaptureManager> screenCaptureManager;
    Engine::WeakPtr<ScreenResultatManager> screenResultManager;
    Engine::WeakPtr<Engine::UI::ScrollRect> popupScrollRect;
    TutorialState currentState = TutorialState::WelcomeMessage;
    std::map<TutorialState, std::function<void()>> stateStart;
    std::map<TutorialState, std::function<void()>> stateEnd;
    Engine::WeakPtr<Engine::UI::Dropdown> fontDropDown;
    Engine::WeakPtr<Engine::UI::Slider> fontSizeSlider;
    Engine::WeakPtr<Engine::GameObject> swipeUp;
    Engine::WeakPtr<Engine::GameObject> AskForContinuePopup;
    Engine::WeakPtr<Engine::GameObject> FakeLoader;
    Engine::WeakPtr<Engine::UI::Animator> OzmundAnim;
    Engine::WeakPtr<Engine::GameObject> FakeImage;
    std::shared_ptr<Engine::Sprite> frenchExampleSprite;
    std::shared_ptr<Engine::Sprite> englishExampleSprite;
    // How far down each example picture its sentence ends, as a share of the picture's height.
    float frenchExampleFoot = 0.5f;
    float englishExampleFoot = 0.5f;
    bool hasFocus = true;
    std::vector<Engine::WeakPtr<RectTransform>> activeCutoutMasks;
    float screenWidth = 0;
    float screenHeight = 0;
    std::string imageText;
    std::shared_ptr<Engine::Sprite> firstDisappearSprite;
    // The appearing effect's frames, which its animation plays (shared with it), and how the layout draws them
    // for the guide's picture of the moment: the effect grows into the pose he takes.
    std::shared_ptr<std::vector<std::shared_ptr<Engine::Sprite>>> appearFrames;
    std::function<std::vector<std::shared_ptr<Engine::Sprite>>(const std::shared_ptr<Engine::Sprite>&)> drawAppearFrames;
    // Where each pose's showing hand points (y up, unmirrored), in pose order; zero for a pose that shows nothing.
    std::vector<Engine::Vector2> showingDirections;
    Engine::WeakPtr<RectTransform> leaveTutorialButton;
    // An empty rectangle the tutorial lays over the result text's shown lines, for the guide to keep clear of.
    Engine::WeakPtr<RectTransform> shownTextArea;
    Engine::WeakPtr<Engine::GameObject> leaveTutorialText;
    Engine::WeakPtr<Engine::GameObject> leaveTutorialCross;
    // Where the leave button stands in the overlay, over the capture page (steps 0 to 2) and over the result page
    // (from step 3 on): its anchor (a point), its pivot and its position from that anchor. Each keeps it off the
    // page's texts and controls, its settings popup included.
    struct LeavePlace {
        Engine::Vector2 anchor { 1, 0 };
        Engine::Vector2 pivot { 1, 0.5f };
        Engine::Vector2 position;
    };
    LeavePlace leaveOverCapture;
    LeavePlace leaveOverResult;
    std::unique_ptr<Services::Time::Waiter> waiter;

    // Layout values: the bottom band's height, the result page's bottom bar height (the top and bottom limits keep
    // clear of it), the bubble's inner margin, the room the guide leaves at the top and bottom of the screen, and
    // the shifts some holes take in the reference layout (0 where the hole already covers its control).
    float bottomBandHeight = kBottomBandHeight;
    float resultBottomMenuHeight = 0;
    float bubblePadding = 32;
    float bubbleWidth = 680;
    float topKeepClear = 0;
    float bottomKeepClear = 0;
    float fontDropDownMaskLift = 835;
    float fontListMaskBottomInset = 920;
    float japaneseSliderMaskLift = 809;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool focus) override { hasFocus = focus; }

private:
    enum class LeaveCause { Router, OwnChoice };

    void BuildCaptureSteps();
    void BuildResultSteps();
    Engine::Routine WaitForStateAndStart(TutorialState state);
    void RunAction(const std::map<TutorialState, std::function<void()>>& actions, TutorialState state);
    void FindPages();
    Engine::GameObject* RouterPage(const char* name) const;

    // Overlay pieces.
    void PositionCutoutMask(RectTransform* mask, RectTransform* target, float topOffset, Pop pop, float widthOffset = 0, float botOffset = 0);
    void HideCutOutMasks();
    void PositionClickLimitOnBottomMenu();
    void PositionClickLimitsAroundButton(Limits limits);
    void CreateLeftAndRightLimits(size_t maskIndex);
    void CreateTopAndBotLimits();
    void ShowLimitIfLargeEnough(RectTransform* limit);
    // `keepClear`: the controls the guide must leave visible (by default the target itself). `stage`: a panel
    // over the bars that guide and bubble stay inside (by default the screen between its bars).
    void SetOzmund(RectTransform* targetRect, const std::string& title, const std::string& content, float xOffset, float yOffset, GuideAnimation animation,
        std::vector<RectTransform*> keepClear = {}, RectTransform* stage = nullptr);
    void SetOzmundVisual();
    void ResetOzmundAnim();
    void PlaceBubble(const std::vector<RectTransform*>& keepClear);
    void PlaceGuide();
    bool PlaceMask(RectTransform* mask, RectTransform* target, float topOffset, float widthOffset, float botOffset);
    void SetGuideShown(bool shown);
    void PlaceLeaveButton();
    void AimShowingHand();
    void PrepareAppearFrames();
    // The label's alpha for the pill's width, returned.
    float FadeLeaveLabel();
    void SetDimming(bool shown);
    RectTransform* ButtonMask(size_t index) const;
    RectTransform* PlainMask(size_t index) const;
    RectTransform* OverlayRect() const;
    Engine::Vector2 CentreIn(RectTransform* parent, RectTransform* target) const;
    // What of `target` shows at its own size (a pop may be scaling it) inside the views that clip it, in
    // `parent`'s space from its centre; empty when it is scrolled out of sight.
    Engine::Rect VisibleBoxIn(RectTransform* parent, RectTransform* target) const;
    // A target this large (a page, the overlay) is a reference point, not a control.
    bool CoversScreen(Engine::Vector2 size) const;

    // Steps 0 to 2.
    void ShowWelcomeMessage();
    void ShowPermissionRequest();
    void ShowImportAndPictureButtons();
    Engine::Routine ShowImportAndPictureButtonsLater();
    void SetUIandTextFromSysLang();
    void LaunchTutorialResult();
    void RequestCameraAccess();

    // Steps 3 to 18.
    Engine::Routine ShowScreenResult();
    void InviteToClickOnFontDropDown();
    void InviteToClickOnFontChoice();
    void InviteToSlideFontSize();
    void InviteToSwipeUpInPopupSettings();
    Engine::Routine ShowConfusionPresets();
    void ValidateSettings();
    void AskForContinue();
    void ShowAudioButton();
    void ShowAudioSettings();
    void ShowWholePopupTab(SettingsType type);
    void ShowLongPressAudioStart();
    void ShowTranslationButton();
    Engine::Routine ShowTranslationsExample();
    void ShowTranslationSettings();
    void ShowDownload();
    void ShowRotation();
    void ShowBackButton();
    void ShowFinalMessage();
    void SetupFreeUseMode();
    void SwitchPopupSettings(SettingsType type);
    void RefreshClipboardResult(const std::string& input);
    void SetFlag(const std::string& country);
    void SetDownloadButtons(bool state);
    void SetResultBottomButtonsInteractable(bool interactable);
    void GiveResultPageBack();
    Engine::GameObject* ResultChild(const char* path) const;
    RectTransform* ResultRect(const char* path) const;
    RectTransform* PopupFrame() const;
    RectTransform* ShownTextArea();
    RectTransform* ExampleSentenceArea();
    Engine::GameObject* PopupSettingsObject() const;

    // Triggers: each ends the step it was started in, and only that one.
    Engine::Routine WaitForAnyInputAndEndStep(float delay);
    Engine::Routine WaitForAnyInputAndAskCameraAccess();
    Engine::Routine WaitForFocusAndEndStep();
    Engine::Routine WaitForFontDropDownToBeExpandedAndEndStep();
    Engine::Routine WaitForUserFontFamilyChangeOrCloseDropdownAndEndStep();
    Engine::Routine WaitForUserFontSizeChangeAndEndStep();
    Engine::Routine WaitForConfusionChangeAndEndStep();
    Engine::Routine WaitForLongPressAndEndStep();
    void StartTrigger(Engine::Routine trigger);
    void EndStepIfStill(TutorialState state);

    Engine::RoutineHandle m_demonstration;
    std::vector<Engine::RoutineHandle> m_routines;
    std::vector<Engine::WeakPtr<RectTransform>> m_popped;
    // What the step placed, to place it again when the window changes shape.
    struct Placement {
        Engine::WeakPtr<RectTransform> mask;
        Engine::WeakPtr<RectTransform> target;
        float topOffset = 0, widthOffset = 0, botOffset = 0;
    };
    // The text a guide placement keeps in sight, measured again when the window changes shape.
    enum class ShownText { None, ExampleSentence, ResultLines };
    struct GuidePlacement {
        bool placed = false;
        ShownText text = ShownText::None;
        Engine::WeakPtr<RectTransform> target;
        Engine::Vector2 offset;
        std::vector<Engine::WeakPtr<RectTransform>> keepClear;
        Engine::WeakPtr<RectTransform> stage;
    };
    std::vector<Placement> m_placements;
    bool m_bandPlaced = false;
    std::optional<Limits> m_limitsPlaced;
    GuidePlacement m_guide;
    int m_relayoutFrames = 0;
    // The guide hid himself to leave the bubble room; a new placement may bring him back.
    bool m_guideSteppedAside = false;
    // Counts the hidings of the masks: a pop started before the last one stops.
    int m_popGeneration = 0;
    // What the shown-text area was last measured over.
    ShownText m_textMeasured = ShownText::None;
    std::shared_ptr<Engine::Sprite> m_appearDrawnFor;
    // Half the size of the bounds CentreIn measured last.
    mutable Engine::Vector2 m_lastExtents;
    LeaveCause m_leaveCause = LeaveCause::Router;
    bool m_freeUse = false;
    bool m_gaveButtonsAway = false;
};

}
