/*
 * Drives a guided tour as a state machine: currentState names the running step, and two maps hold
 * each step's start and end action. OnEnable starts one waiting coroutine per state; once its
 * state is reached, the start action places the guide, his bubble, the cut-outs and the click
 * limits, and may start a trigger that waits for a touch or for focus. EndStep clears the
 * cut-outs, runs the end action and advances the state, which wakes the next waiter. Placements
 * are remembered so that LateUpdate can repeat them after a size change.
 */
#include "Scripts/Screens/TutorialManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Scripts/Screens/ScreenCaptureManager.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/Router/PageRouter.h"
#include "Scripts/Tools/Service/UserPermission.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"
#include "Scripts/Tools/Translation/LanguageManager.h"
#include "Scripts/UI/FreeSpot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace Corvane::Scripts::Screens {

namespace {

using Engine::UI::RectTransform;
using Tools::Router::PageRouter;
using Tools::Service::UserPermission;
using Tools::Storage::SettingsAccess;
using Tools::Translation::LanguageManager;

// One entry per step, in step order.
const std::array<TutorialManager::BubbleTexts, kTutorialStateCount> kTexts { {
    { "<color=#7EF4B5>Welcome on Quilbo</color>!",
        "I'm <color=#7EF4B5>Ozmund</color>, I will guide you through the application.\nYou may leave at any time.\nClick anywhere to continue." },
    { "First of all, <color=#7EF4B5>let's take a photo.</color>",
        "To be able to capture images, the app needs <color=#7EF4B5>access to your camera.</color>\nYou can also do that later!" },
    { "Perfect, let's start!",
        "You can either take a picture or import one using <color=#7EF4B5>these buttons</color>.\nWe'll be using an example for this tutorial." },
    { "<color=#7EF4B5>Congratulations!</color>\nThe text was correctly extracted!",
        "Let's modify its display to make it more readable.\n<color=#7EF4B5>This button</color> will open the <color=#7EF4B5>settings.</color>" },
    { "<color=#7EF4B5>Let's go!</color>", "Let's start by changing the <color=#7EF4B5>font family</color> right here." },
    { "<color=#7EF4B5>Let's go!</color>", "Let's start by changing the <color=#7EF4B5>font family</color> right here." },
    { "", "Now let's change the <color=#7EF4B5>font size</color> using this slider." },
    { "", "You can <color=#7EF4B5>select confusing characters</color>, or <color=#7EF4B5>type them</color> directly in the field below." },
    { "", "Then you can <color=#7EF4B5>validate your preferences</color> and enjoy <color=#7EF4B5>easy reading</color> by clicking here.\nThis will take us back to the result" },
    { "<color=#7EF4B5>Good job!</color>",
        "Now you can <color=#7EF4B5>use Quilbo</color>, or <color=#7EF4B5>discover</color> the app's <color=#7EF4B5>other features.</color>" },
    { "<color=#7EF4B5>Alright, let's continue!</color>",
        "You can <color=#7EF4B5>listen to the text</color> using the <color=#7EF4B5>Play button</color> right here." },
    { "", "You can change settings for the <color=#7EF4B5>audio reader</color> in the <color=#7EF4B5>settings</color>. You may change the <color=#7EF4B5>voice type</color> and the <color=#7EF4B5>voice speed</color>." },
    { "", "You can <color=#7EF4B5>select the word to start</color> the reader at with a <color=#7EF4B5>long press.</color>" },
    { "Use Quilbo with <color=#7EF4B5>any language!</color>",
        "No matter what the language of the text you want to adapt is, <color=#7EF4B5>Quilbo can translate</color> it if you press <color=#7EF4B5>this button.</color>" },
    { "", "You can change settings for the <color=#7EF4B5>translation</color> in the <color=#7EF4B5>settings</color>." },
    { "", "You can  <color=#7EF4B5>download the result as a PDF</color>, or you can share it as a text" },
    { "", "You can switch between <color=#7EF4B5>landscape and portrait</color> using <color=#7EF4B5>this button</color>." },
    { "", "You can <color=#7EF4B5>go back to the capture screen</color> by leaving the result at any time." },
    { "<color=#7EF4B5>You're an expert now!</color>",
        "You can use Quilbo with complete piece of mind now! If you need help, you can <color=#7EF4B5>find informations</color> in the <color=#7EF4B5>main menu</color>" },
} };

// Empty lines are kept: "a\n\nb" gives "a", "" and "b", and an empty text gives one empty line.
// TextKeys and BubbleText both cut with this function, so the keys listed are the keys looked up.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t from = 0;
    while (true) {
        const size_t end = text.find('\n', from);
        lines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos)
            return lines;
        from = end + 1;
    }
}

}

const char* const TutorialManager::kSwipeUpBody = "Now let's take a look at the <color=#7EF4B5>dyslexia adaptations.</color>";

const TutorialManager::BubbleTexts& TutorialManager::TextsOf(TutorialState state)
{
    // A state outside the table gets the first or the last entry instead of reading past the
    // array.
    return kTexts[std::clamp(int(state), 0, kTutorialStateCount - 1)];
}

// Lists each distinct non-empty line once, in the order first met. The two font steps have the
// same title and body, for example, and add them a single time. The swipe-up body and the English
// example are not in kTexts, so they are added by hand.
std::vector<std::string> TutorialManager::TextKeys()
{
    std::vector<std::string> keys;
    auto add = [&keys](const std::string& text) {
        for (auto& line : Lines(text)) {
            if (!line.empty() && std::find(keys.begin(), keys.end(), line) == keys.end())
                keys.push_back(line);
        }
    };
    for (const auto& texts : kTexts) {
        add(texts.title);
        add(texts.body);
    }
    add(kSwipeUpBody);
    add(kEnglishExample);
    return keys;
}

// Each line is translated on its own, because the keys are single lines. A line break is added
// before a line once some text is there, so a blank line in the middle survives while blank lines
// at the start vanish.
std::string TutorialManager::BubbleText(const std::string& key, Engine::TextElement* element)
{
    std::string shown;
    for (auto& line : Lines(key)) {
        if (!shown.empty())
            shown += '\n';
        if (!line.empty())
            shown += LanguageManager::GetText(line, element);
    }
    return shown;
}

// The result is the pose asked for, not necessarily the one shown: AimShowingHand may replace one
// of the three hand poses by another of them. The return after the switch covers a value outside
// the enum.
Ozmund_Visual TutorialManager::PoseOf(TutorialState state)
{
    switch (state) {
    case TutorialState::WelcomeMessage:
    case TutorialState::AskForContinue:
    case TutorialState::DownloadResults:
        return Ozmund_Visual::HandTop;
    case TutorialState::AskForCameraPermission:
    case TutorialState::InviteToClickOnFontChoice:
    case TutorialState::FreeUse:
        return Ozmund_Visual::BothHands;
    case TutorialState::ShowImportAndPictureButtons:
    case TutorialState::ShowRotation:
    case TutorialState::ShowBackButton:
        return Ozmund_Visual::HandBot;
    case TutorialState::ShowScreenResult:
    case TutorialState::ValidateSettings:
    case TutorialState::ShowAudio:
    case TutorialState::ShowTranslation:
        return Ozmund_Visual::HandCenter;
    case TutorialState::InviteToClickOnFontDropDown:
    case TutorialState::InviteToSlideFontSize:
    case TutorialState::ConfusionPresetChange:
        return Ozmund_Visual::AnimatedWithWand;
    case TutorialState::ShowAudioSettings:
    case TutorialState::ShowTranslationSettings:
        return Ozmund_Visual::WandUp;
    case TutorialState::ShowLongPressAudioStart:
        return Ozmund_Visual::OzmundClick;
    }
    return Ozmund_Visual::HandTop;
}

bool TutorialManager::IsJapaneseUI()
{
    auto* language = LanguageManager::instance.get();
    return language && language->currentLanguage == "Japanese";
}

// ---- Lifecycle and step engine -------------------------------------------------------------------------------

void TutorialManager::Awake()
{
    waiter = std::make_unique<Services::Time::Waiter>();
    stateStart.clear();
    stateEnd.clear();
    // Every state gets an empty action first; the two builders below then overwrite those they
    // need, so they must come after this loop.
    for (int k = 0; k < kTutorialStateCount; ++k) {
        stateStart[TutorialState(k)] = [] { };
        stateEnd[TutorialState(k)] = [] { };
    }
    BuildCaptureSteps();
    BuildResultSteps();
    currentState = TutorialState::WelcomeMessage;
}

void TutorialManager::OnEnable()
{
    // Waiters left over from an earlier showing would react to the same states as the new ones and
    // start a step twice.
    if (currentState == TutorialState::WelcomeMessage)
        StopAllCoroutines();
    m_leaveCause = LeaveCause::Router;
    FindPages();
    if (auto* menu = RouterPage("Screen_App_Menu"); menu && menu->activeSelf())
        menu->SetActive(false);
    // The popup is switched only when it is found open, because it has to end up closed.
    if (auto* popup = PopupSettingsObject(); popup && popup->activeSelf() && screenResultManager)
        screenResultManager->SwitchSettingsPopup();
    // The size is stored before a step starts, since the limits and the bubble are computed from
    // it; LateUpdate later compares against it to notice a change.
    if (auto* rect = OverlayRect()) {
        screenWidth = rect->rect().width;
        screenHeight = rect->rect().height;
    }
    SetDimming(true);
    hasFocus = true;
    PlaceLeaveButton();
    static_cast<void>(StartCoroutine(AnimateCloseButton()));
    // Set up before the step routines: the first one starts its step at once.
    for (int k = 0; k < kTutorialStateCount; ++k)
        static_cast<void>(StartCoroutine(WaitForStateAndStart(TutorialState(k))));
}

void TutorialManager::OnDisable()
{
    // After OnLeaveClick this is the second reset in a row. ResetTutorial can be repeated, and a
    // disabling from elsewhere gets its reset here.
    ResetTutorial();
    // A pop stopped half-way would leave the real control scaled: hiding the masks ends the pops.
    HideCutOutMasks();
    if (screenResultManager)
        GiveResultPageBack();
    // Reading the cause also puts it back to Router, so one click on leave counts for a single
    // disabling.
    const LeaveCause cause = std::exchange(m_leaveCause, LeaveCause::Router);
    // Only a leave of the tutorial's own opens capture: when the router switched the overlay off it is showing
    // another page, which a launch from here would turn off again.
    if (cause == LeaveCause::OwnChoice) {
        if (auto* capture = RouterPage("Screen_Capture"); capture && capture->activeSelf())
            capture->SetActive(false);
        if (auto* router = PageRouter::instance.get())
            router->LaunchScreen("Screen_Capture", "");
    }
}

// Fills in the references that are still missing and keeps those already set. The scroll rect is
// taken from the result page, so it comes last.
void TutorialManager::FindPages()
{
    if (!screenCaptureManager) {
        if (auto* page = RouterPage("Screen_Capture"))
            screenCaptureManager = page->GetComponent<ScreenCaptureManager>();
    }
    if (!screenResultManager) {
        if (auto* page = RouterPage(ScreenResultatManager::kPortraitPage))
            screenResultManager = page->GetComponent<ScreenResultatManager>();
    }
    if (!popupScrollRect && screenResultManager)
        popupScrollRect = screenResultManager->scrollRectSettings;
}

Engine::GameObject* TutorialManager::RouterPage(const char* name) const
{
    auto* router = PageRouter::instance.get();
    if (!router)
        return nullptr;
    auto* page = router->GetPageWithName(name);
    // The name is compared again, so a page with another name handed back by the router counts as
    // not found.
    return page && page->name() == name ? page : nullptr;
}

// A waiter runs its start action once and ends. OnEnable has to start a new set for the tour to
// run again.
Engine::Routine TutorialManager::WaitForStateAndStart(TutorialState state)
{
    Engine::WaitUntil reached([this, state] { return currentState == state; });
    co_await reached;
    RunAction(stateStart, state);
}

void TutorialManager::RunAction(const std::map<TutorialState, std::function<void()>>& actions, TutorialState state)
{
    auto found = actions.find(state);
    if (found != actions.end() && found->second)
        found->second();
}

// Ends the running step. The state is remembered before the end action, because that action may
// itself choose another state; the step to the next number is then left out. FreeUse is not
// advanced from here either.
void TutorialManager::EndStep()
{
    HideCutOutMasks();
    const TutorialState ending = currentState;
    RunAction(stateEnd, ending);
    if (ending != TutorialState::FreeUse && currentState == ending)
        currentState = TutorialState(int(ending) + 1);
}

// Used by delayed triggers: if the tour has moved on or was reset during their wait, the late call
// must not end a step it does not belong to.
void TutorialManager::EndStepIfStill(TutorialState state)
{
    if (currentState == state)
        EndStep();
}

void TutorialManager::StartTrigger(Engine::Routine trigger) { static_cast<void>(StartCoroutine(std::move(trigger))); }

void TutorialManager::OnLeaveClick()
{
    // The cause must be set before the object is deactivated, because deactivating runs OnDisable,
    // which reads it to decide whether to open the capture page.
    ResetTutorial();
    m_leaveCause = LeaveCause::OwnChoice;
    gameObject()->SetActive(false);
}

// Brings the tour back to its first step and puts away what a step may have left on screen.
// References are tested before use, so it works at any step and with parts missing from the
// layout.
void TutorialManager::ResetTutorial()
{
    if (AskForContinuePopup && AskForContinuePopup->activeSelf())
        AskForContinuePopup->SetActive(false);
    if (FakeLoader)
        FakeLoader->SetActive(false);
    if (swipeUp)
        swipeUp->SetActive(false);
    if (m_demonstration)
        m_demonstration.Stop();
    if (tradOzmund)
        tradOzmund->gameObject()->SetActive(false);
    if (OzmundAnim)
        ResetOzmundAnim();
    // Step 7 takes the popup's scrolling away; it must not stay away after the tutorial.
    if (popupScrollRect)
        popupScrollRect->SetEnabled(true);
    // With the state back at the welcome step, the next OnEnable stops old coroutines and begins
    // the tour anew.
    currentState = TutorialState::WelcomeMessage;
    m_freeUse = false;
    m_guide = {};
    m_guideSteppedAside = false;
}

// Free use counts as not guiding even though the overlay object may still be active.
bool TutorialManager::IsGuiding() const { return gameObject()->activeInHierarchy() && !m_freeUse; }

void TutorialManager::SetBubbleSize(float scaleFactor)
{
    if (!bubble)
        return;
    // Scales the height alone: with a factor of 1.5, a bubble 600 wide and 400 high becomes 600 by
    // 600.
    const Engine::Vector2 size = bubble->sizeDelta();
    bubble->SetSizeDelta({ size.x, size.y * scaleFactor });
    if (auto* content = bubbleContent.get()) {
        if (auto* rect = content->rectTransform())
            rect->SetOffsetMin({ rect->offsetMin().x, 190 });
    }
}

// ---- Triggers -------------------------------------------------------------------------------------------------

Engine::Routine TutorialManager::WaitForAnyInputAndEndStep(float delay)
{
    // The step is noted before the first wait, so that the end of the wait can tell whether it is
    // still the running one.
    const TutorialState state = currentState;
    co_await Engine::WaitForSeconds { delay };
    // Any finger on the screen counts once the delay is over, even one put down during it. The
    // delay keeps the touch that brought the step up from ending it right away.
    Engine::WaitUntil touched([] { return Engine::Input::touchCount() > 0; });
    co_await touched;
    EndStepIfStill(state);
}

Engine::Routine TutorialManager::WaitForAnyInputAndAskCameraAccess()
{
    const TutorialState state = currentState;
    co_await Engine::WaitForSeconds { 0.5 };
    Engine::WaitUntil touched([] { return Engine::Input::touchCount() > 0; });
    co_await touched;
    // The same check as EndStepIfStill, written out because the touch leads to the camera request
    // here and not to the end of the step.
    if (currentState == state)
        RequestCameraAccess();
}

void TutorialManager::RequestCameraAccess()
{
    UserPermission::RequestCameraAccess();
    // The step ends when the app has the focus again, whatever the answer to the request was.
    StartTrigger(WaitForFocusAndEndStep());
}

Engine::Routine TutorialManager::WaitForFocusAndEndStep()
{
    const TutorialState state = currentState;
    // OnEnable sets hasFocus to true, so testing it at once could succeed before the request has
    // taken the focus away.
    co_await Engine::WaitForSeconds { 0.5 };
    Engine::WaitUntil focused([this] { return hasFocus; });
    co_await focused;
    EndStepIfStill(state);
}

// ---- Cut-out masks, click limits --------------------------------------------------------------------------------

RectTransform* TutorialManager::OverlayRect() const { return RectTransform::Of(gameObject()); }

// An index beyond the layout's masks gives null, which PositionCutoutMask reports and skips.
RectTransform* TutorialManager::ButtonMask(size_t index) const
{
    return index < cutoutMasksWithButtons.size() ? cutoutMasksWithButtons[index].get() : nullptr;
}

RectTransform* TutorialManager::PlainMask(size_t index) const
{
    return index < cutoutMasksNoButton.size() ? cutoutMasksNoButton[index].get() : nullptr;
}

// The target's bounds in `parent`'s space, as an anchored position from the parent's centre.
Engine::Vector2 TutorialManager::CentreIn(RectTransform* parent, RectTransform* target) const
{
    // The limits start inverted, so the first corner sets all four. Taking the extremes of the
    // corners gives an upright box even for a rotated target. Corners from 100 to 300 in x with
    // the parent's centre at 50 give a centre of 150 and a half width of 100.
    Engine::Vector2 lo { 1e30f, 1e30f }, hi { -1e30f, -1e30f };
    for (const auto& corner : target->GetWorldCorners()) {
        Engine::Vector2 local;
        if (!parent->InverseTransformPoint({ corner.x, corner.y }, local))
            return {};
        lo = { std::min(lo.x, local.x), std::min(lo.y, local.y) };
        hi = { std::max(hi.x, local.x), std::max(hi.y, local.y) };
    }
    // The half size is a second result, kept in a member that the next successful call overwrites.
    // Callers must read it before they measure another rectangle.
    m_lastExtents = (hi - lo) * 0.5f;
    return (lo + hi) * 0.5f - parent->rect().center();
}

// Nine tenths in both directions are enough: on a 1080 by 1920 screen, from 972 by 1728 on. A bar
// across the full width is not counted, because its height falls short.
bool TutorialManager::CoversScreen(Engine::Vector2 size) const
{
    return size.x >= screenWidth * 0.9f && size.y >= screenHeight * 0.9f;
}

Engine::Rect TutorialManager::VisibleBoxIn(RectTransform* parent, RectTransform* target) const
{
    const Engine::Vector2 centre = CentreIn(parent, target);
    // Copied now, since measuring the clipping views below overwrites m_lastExtents.
    Engine::Vector2 half = m_lastExtents;
    const Engine::Vector3 scale = target->localScale();
    // Takes the target's own scale out again, so a control caught in the middle of a pop is
    // measured at its resting size: a half width of 110 at scale 1.1 gives 100. The test keeps a
    // zero scale out of the division.
    if (scale.x > 0 && scale.y > 0)
        half = { half.x / scale.x, half.y / scale.y };
    Engine::Rect box = Engine::Rect::AroundCentre(centre, half);
    for (auto* view = target->parentRect(); view; view = view->parentRect()) {
        // Ancestors without a RectMask2D do not clip, so they have no effect on the box. With
        // several clipping ancestors the box is cut by each in turn.
        if (!view->gameObject()->GetComponent<Engine::UI::RectMask2D>())
            continue;
        const Engine::Vector2 at = CentreIn(parent, view);
        box = box.Intersect(Engine::Rect::AroundCentre(at, m_lastExtents));
    }
    return box;
}

// Lays a mask over a control and records everything needed to undo or repeat that: m_placements
// serves LateUpdate, activeCutoutMasks serves the click limits and HideCutOutMasks, and m_popped
// names the controls whose scale has to be restored.
void TutorialManager::PositionCutoutMask(RectTransform* mask, RectTransform* target, float topOffset, Pop pop, float widthOffset, float botOffset)
{
    if (!mask || !target) {
        // A missing mask or control costs the step this cut-out and nothing more; the message
        // tells which of the two is absent.
        Engine::Debug::LogWarning("Tutorial step {0}: no {1} for a cut-out", int(currentState), mask ? "control" : "mask");
        return;
    }
    if (!PlaceMask(mask, target, topOffset, widthOffset, botOffset))
        return;
    m_placements.push_back({ Engine::WeakPtr<RectTransform>(mask), Engine::WeakPtr<RectTransform>(target), topOffset, widthOffset, botOffset });
    mask->gameObject()->SetActive(true);
    // The position in this list matters: CreateLeftAndRightLimits gives the n-th active mask the
    // n-th pair of limits.
    activeCutoutMasks.emplace_back(mask);
    if (pop == Pop::Yes) {
        m_popped.emplace_back(target);
        // Control and mask run the same animation, so the opening keeps to the control's outline
        // while both grow and shrink.
        static_cast<void>(StartCoroutine(AnimateButton(Engine::WeakPtr<RectTransform>(target))));
        static_cast<void>(StartCoroutine(AnimateButton(Engine::WeakPtr<RectTransform>(mask))));
    }
}

// The mask over the target at the target's own size (a pop may be scaling it), with the offsets.
bool TutorialManager::PlaceMask(RectTransform* mask, RectTransform* target, float topOffset, float widthOffset, float botOffset)
{
    auto* parent = mask->parentRect();
    if (!parent)
        return false;
    const Engine::Rect shown = VisibleBoxIn(parent, target);
    Engine::Vector2 centre = shown.center();
    Engine::Vector2 size = shown.size();
    // Centre anchors and a centre pivot make the anchored position the offset from the parent's
    // centre, which is how VisibleBoxIn expresses its box.
    mask->SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
    mask->SetPivot({ 0.5f, 0.5f });
    if (topOffset != 0)
        centre.y += topOffset;
    if (widthOffset != 0)
        size.x += widthOffset;
    // Raises the lower edge and leaves the upper one: a box 200 high centred on 0 with an offset
    // of 40 becomes 160 high centred on 20, so it reaches from -60 to 100 instead of from -100.
    if (botOffset != 0) {
        size.y -= botOffset;
        centre.y += botOffset / 2;
    }
    mask->SetAnchoredPosition(centre);
    mask->SetSizeDelta(size);
    return true;
}

// The window turned or was resized: everything the step placed is placed again over its control.
void TutorialManager::LateUpdate()
{
    auto* rect = OverlayRect();
    if (!rect)
        return;
    // Done each frame, so the button also changes place when the step changes, without a call from
    // the steps.
    PlaceLeaveButton();
    const Engine::Vector2 size { rect->rect().width, rect->rect().height };
    if (size.x != screenWidth || size.y != screenHeight) {
        screenWidth = size.x;
        screenHeight = size.y;
        // Again next frame too: the pages under the overlay lay themselves out for the new size then.
        m_relayoutFrames = 2;
    }
    // The count covers the frame of the change and the one after it; in other frames nothing is
    // placed again.
    if (m_relayoutFrames <= 0)
        return;
    --m_relayoutFrames;
    for (auto& placement : m_placements) {
        if (placement.mask && placement.target)
            PlaceMask(placement.mask.get(), placement.target.get(), placement.topOffset, placement.widthOffset, placement.botOffset);
    }
    // The band and the left limit of the first mask are the same object, clickLimits[0]. The band
    // is placed first and the limits after it, the order the buttons step uses too.
    if (m_bandPlaced)
        PositionClickLimitOnBottomMenu();
    if (m_limitsPlaced) {
        // The side limits are switched off before they are computed again, because
        // CreateTopAndBotLimits reads the active limits and would otherwise work from old ones.
        // The band has just been placed and stays on.
        for (auto& limit : clickLimits) {
            if (limit && limit.get() != (m_bandPlaced && !clickLimits.empty() ? clickLimits[0].get() : nullptr))
                limit->gameObject()->SetActive(false);
        }
        PositionClickLimitsAroundButton(*m_limitsPlaced);
    }
    if (m_guide.placed && Ozmund && bubble && bubble->gameObject()->activeSelf()) {
        // The text the guide leaves in sight has moved with the page: measure it again before placing him.
        if (m_guide.text == ShownText::ExampleSentence)
            ExampleSentenceArea();
        else if (m_guide.text == ShownText::ResultLines)
            ShownTextArea();
        PlaceGuide();
    }
}

// Takes away the cut-outs, the click limits and running pops together. It runs at the end of a
// step and when the overlay is disabled.
void TutorialManager::HideCutOutMasks()
{
    // A pop still running would go on scaling a mask the next step places, or its control after the step.
    ++m_popGeneration;
    // A pop interrupted by the new generation number leaves its control at an in-between scale, so
    // the scale is put back here. The masks get the same treatment below.
    for (auto& weak : m_popped) {
        if (weak)
            weak->SetLocalScale({ 1, 1, 1 });
    }
    m_popped.clear();
    for (auto& mask : activeCutoutMasks) {
        if (mask) {
            mask->SetLocalScale({ 1, 1, 1 });
            mask->gameObject()->SetActive(false);
        }
    }
    for (auto& limit : clickLimits) {
        if (limit)
            limit->gameObject()->SetActive(false);
    }
    // With the lists empty and both flags cleared, LateUpdate has no cut-out or limit to place
    // again for the finished step.
    activeCutoutMasks.clear();
    m_placements.clear();
    m_bandPlaced = false;
    m_limitsPlaced.reset();
}

// The size must be set before this call. A side limit hidden here is also passed over by
// CreateTopAndBotLimits, which looks at active limits.
void TutorialManager::ShowLimitIfLargeEnough(RectTransform* limit)
{
    const Engine::Vector2 size = limit->sizeDelta();
    limit->gameObject()->SetActive(size.x > kLimitMinSize && size.y > kLimitMinSize);
}

void TutorialManager::PositionClickLimitOnBottomMenu()
{
    auto* band = clickLimits.empty() ? nullptr : clickLimits[0].get();
    if (!band)
        return;
    band->SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
    band->SetSizeDelta({ screenWidth, bottomBandHeight });
    // Puts the band's lower edge on the screen's: with a screen height of 1920 and a band of 200
    // the centre is at 100 - 960 = -860, so the band reaches from -960 to -760.
    band->SetAnchoredPosition({ 0, bottomBandHeight / 2 - screenHeight / 2 });
    band->gameObject()->SetActive(true);
    m_bandPlaced = true;
}

// Works from the masks already placed, so it has to follow the PositionCutoutMask calls of the
// step. The upper and lower limits are derived from the side ones and therefore come last.
void TutorialManager::PositionClickLimitsAroundButton(Limits limits)
{
    m_limitsPlaced = limits;
    for (size_t n = 0; n < activeCutoutMasks.size(); ++n)
        CreateLeftAndRightLimits(n);
    if (limits == Limits::All)
        CreateTopAndBotLimits();
}

void TutorialManager::CreateLeftAndRightLimits(size_t n)
{
    // Mask 0 uses limits 0 and 1, mask 1 uses 2 and 3; a mask without a full pair gets no side
    // limits.
    if (2 * n + 1 >= clickLimits.size())
        return;
    auto* mask = activeCutoutMasks[n].get();
    auto* left = clickLimits[2 * n].get();
    auto* right = clickLimits[2 * n + 1].get();
    if (!mask || !left || !right)
        return;
    const Engine::Vector2 p = mask->anchoredPosition();
    const float w = mask->sizeDelta().x, h = mask->sizeDelta().y;
    // Fills the row beside the mask up to both screen edges. On a screen 1000 wide, a mask 200
    // wide at x = 100 covers 0 to 200; the left limit becomes 500 wide centred on -250, the right
    // one 300 wide centred on 350.
    left->SetSizeDelta({ screenWidth / 2 + p.x - w / 2, h });
    left->SetAnchoredPosition({ p.x - left->sizeDelta().x / 2 - w / 2, p.y });
    right->SetSizeDelta({ screenWidth / 2 - p.x - w / 2, h });
    right->SetAnchoredPosition({ p.x + w / 2 + right->sizeDelta().x / 2, p.y });
    ShowLimitIfLargeEnough(left);
    ShowLimitIfLargeEnough(right);
}

void TutorialManager::CreateTopAndBotLimits()
{
    // Limits 4 and 5 are the upper and lower ones; a layout with fewer than six gets the side
    // limits alone.
    if (clickLimits.size() < 6 || !clickLimits[4] || !clickLimits[5])
        return;
    auto* top = clickLimits[4].get();
    auto* bottom = clickLimits[5].get();
    const float b = resultBottomMenuHeight;
    // Each active limit overwrites the result, so the last active one decides. Take a screen 1920
    // high, a limit at y = 0 and its height and resultBottomMenuHeight both 200: the upper area is
    // 960 - 100 = 860 high and centred on 530, reaching from 100 to 960.
    for (auto& weak : clickLimits) {
        auto* limit = weak.get();
        if (!limit || !limit->gameObject()->activeSelf())
            continue;
        const float y = limit->anchoredPosition().y, hl = limit->sizeDelta().y;
        top->SetSizeDelta({ screenWidth, screenHeight / 2 - y - b / 2 });
        top->SetAnchoredPosition({ 0, y + hl / 2 + top->sizeDelta().y / 2 });
        bottom->SetSizeDelta({ screenWidth, screenHeight / 2 + y - b / 2 });
        bottom->SetAnchoredPosition({ 0, y - hl / 2 - bottom->sizeDelta().y / 2 });
    }
    ShowLimitIfLargeEnough(top);
    ShowLimitIfLargeEnough(bottom);
}

// ---- The guide and the bubble -----------------------------------------------------------------------------------

void TutorialManager::SetGuideShown(bool shown)
{
    if (Ozmund)
        Ozmund->gameObject()->SetActive(shown);
    if (bubble)
        bubble->gameObject()->SetActive(shown);
}

// Over the page the step shows: the capture page until the example is read, the result page after.
void TutorialManager::PlaceLeaveButton()
{
    auto* button = leaveTutorialButton.get();
    if (!button)
        return;
    // The steps are compared by their number, so inserting a step into the enum before
    // ShowScreenResult extends the capture part.
    const LeavePlace& place = int(currentState) < int(TutorialState::ShowScreenResult) ? leaveOverCapture : leaveOverResult;
    button->SetAnchors(place.anchor, place.anchor);
    button->SetPivot(place.pivot);
    button->SetAnchoredPosition(place.position);
}

// Fades the label according to the button's present width and returns the opacity, which
// AnimateCloseButton uses to decide when the cross takes over.
float TutorialManager::FadeLeaveLabel()
{
    auto* button = leaveTutorialButton.get();
    auto* label = leaveTutorialText ? leaveTutorialText->GetComponent<Engine::TextElement>() : nullptr;
    // No text to fade: the label shows as it is, and the width alone brings the cross.
    if (!button || !label)
        return 1;
    const float width = button->rect().width;
    // Asking for the text's size in a very wide space gives its length on one line, whatever the
    // button's current width.
    const float needed = label->GetPreferredValues(1e6f).x + 2 * kLeaveLabelPadding;
    // At the start width the label is fully visible even if a long translation needs more room.
    // Below it the opacity follows the spare width: were the label to need 200 and the fade length
    // 50, a width of 225 would give 0.5 and 200 or less would give 0.
    const float alpha = width >= kLeaveStartWidth ? 1.0f : std::clamp((width - needed) / kLeaveLabelFade, 0.0f, 1.0f);
    label->SetColor(label->color().WithAlpha(alpha));
    return alpha;
}

void TutorialManager::SetDimming(bool shown)
{
    if (darkenBackground)
        darkenBackground->SetActive(shown);
}

void TutorialManager::ResetOzmundAnim()
{
    auto* animator = OzmundAnim.get();
    if (!animator)
        return;
    animator->Stop();
    if (auto* image = animator->gameObject()->GetComponent<Engine::UI::Image>()) {
        // Back to the first picture but fully transparent, so nothing of the effect is seen until
        // it is played again.
        image->SetSprite(firstDisappearSprite);
        image->SetColor(Engine::Color(1, 1, 1, 0));
    }
    // The effect hides the guide while it grows into him; stopped early, it must not leave him hidden.
    if (Ozmund)
        Ozmund->SetColor(Ozmund->color().WithAlpha(1));
}

// The effect ends on the guide as he now stands: its frames are drawn again for a new picture.
void TutorialManager::PrepareAppearFrames()
{
    auto* guide = Ozmund.get();
    // The frames depend on the guide's picture alone, so they are drawn again when that has
    // changed and reused otherwise.
    if (!guide || !appearFrames || !drawAppearFrames || guide->sprite() == m_appearDrawnFor)
        return;
    m_appearDrawnFor = guide->sprite();
    *appearFrames = drawAppearFrames(m_appearDrawnFor);
}

// Shows the guide and his bubble for a step. The request is stored in m_guide first and then
// carried out by PlaceGuide, so LateUpdate can repeat the placing later from the same data without
// setting the texts again.
void TutorialManager::SetOzmund(RectTransform* targetRect, const std::string& title, const std::string& content, float xOffset, float yOffset,
    GuideAnimation animation, std::vector<RectTransform*> keepClear, RectTransform* stage)
{
    // The effect is looked up when first needed and kept. Without a child named Disappear the
    // guide appears with no effect.
    if (!OzmundAnim && Ozmund) {
        if (auto* effect = Ozmund->gameObject()->FindChild("Disappear"))
            OzmundAnim = effect->GetComponent<Engine::UI::Animator>();
    }
    ResetOzmundAnim();
    SetGuideShown(true);
    m_guideSteppedAside = false;
    SetOzmundVisual();
    if (bubbleTitle) {
        bubbleTitle->SetText(BubbleText(title, bubbleTitle.get()));
        // A hidden title also takes no height: PlaceBubble counts the title only while it is
        // active.
        bubbleTitle->gameObject()->SetActive(!title.empty());
    }
    if (bubbleContent)
        bubbleContent->SetText(BubbleText(content, bubbleContent.get()));
    // A step that names nothing to keep clear means its target; a step that gives a list must name
    // the target itself if the bubble is to avoid it.
    if (keepClear.empty())
        keepClear.push_back(targetRect);
    // The way out stays in sight whatever the step.
    keepClear.push_back(leaveTutorialButton.get());
    m_guide = { true, ShownText::None, Engine::WeakPtr<RectTransform>(targetRect), { xOffset, yOffset }, {}, Engine::WeakPtr<RectTransform>(stage) };
    for (auto* rect : keepClear) {
        m_guide.keepClear.emplace_back(rect);
        // Tells which text the shared area stands for, so LateUpdate knows which measurement to
        // repeat. The value was set when the caller measured the area for its argument.
        if (rect && rect == shownTextArea.get())
            m_guide.text = m_textMeasured;
    }
    PlaceGuide();
    // Comes after PlaceGuide, because AimShowingHand may have changed the picture and the frames
    // have to end on the final one.
    if (animation == GuideAnimation::Appear && OzmundAnim) {
        PrepareAppearFrames();
        OzmundAnim->Play("OzmundDisappear");
    }
}

// Starts again from the target and the offset on each call, so repeated calls do not add up their
// shifts. Without a target the guide starts from where he stands.
void TutorialManager::PlaceGuide()
{
    auto* guide = Ozmund ? Ozmund->rectTransform() : nullptr;
    auto* overlay = OverlayRect();
    auto* target = m_guide.target.get();
    if (!guide || !overlay)
        return;
    // A guide hidden for lack of room gets a new chance, as the room may differ now. If there is
    // still none, PlaceBubble hides him again.
    if (std::exchange(m_guideSteppedAside, false))
        guide->gameObject()->SetActive(true);
    if (target) {
        // Offsets are layout units of the overlay; the world is in pixels.
        const Engine::Vector2 offset = overlay->TransformPoint(m_guide.offset) - overlay->TransformPoint({ 0, 0 });
        const Engine::Vector3 at = target->position();
        guide->SetPosition({ at.x + offset.x, at.y + offset.y, at.z });
    }
    std::vector<RectTransform*> keepClear;
    // References that have gone are passed on as null, and PlaceBubble skips those.
    for (auto& rect : m_guide.keepClear)
        keepClear.push_back(rect.get());
    PlaceBubble(keepClear);
    // Follows PlaceBubble because the direction to the control has to be taken from the guide's
    // final place.
    AimShowingHand();
}

// A pose that shows with one hand shows the step's control: of the showing poses (up, level, down), the one
// whose hand points nearest to where the control lies from him, mirrored when it lies on his other side.
void TutorialManager::AimShowingHand()
{
    auto* guide = Ozmund.get();
    auto* target = m_guide.target.get();
    auto* overlay = OverlayRect();
    const Ozmund_Visual asked = PoseOf(currentState);
    // The wand, click and two-hand poses are left as SetOzmundVisual set them.
    const bool shows = asked == Ozmund_Visual::HandTop || asked == Ozmund_Visual::HandCenter || asked == Ozmund_Visual::HandBot;
    if (!guide || !target || !overlay || !shows || !guide->gameObject()->activeSelf())
        return;
    auto* rect = guide->rectTransform();
    const Engine::Vector2 to = CentreIn(overlay, target);
    // A page or the overlay itself is a reference point, not a control to show.
    if (CoversScreen(m_lastExtents * 2))
        return;
    const Engine::Vector2 from = CentreIn(overlay, rect);
    Engine::Vector2 way = to - from;
    const float length = std::hypot(way.x, way.y);
    if (length <= 0)
        return;
    // Reduced to length 1, so the products below compare directions and not distances. A length of
    // zero has already been turned away.
    way = way / length;
    const bool mirrored = way.x < 0;
    Ozmund_Visual best = asked;
    // Lower than the product of any two vectors of length 1, which is at least -1.
    float bestDot = -2;
    for (Ozmund_Visual pose : { Ozmund_Visual::HandTop, Ozmund_Visual::HandCenter, Ozmund_Visual::HandBot }) {
        const size_t index = size_t(pose);
        if (index >= showingDirections.size())
            return;
        Engine::Vector2 hand = showingDirections[index];
        // The whole picture is turned for a control on his left, so the hand's direction is turned
        // with it before comparing.
        if (mirrored)
            hand.x = -hand.x;
        // The larger the product, the closer the directions. For a control towards (0.6, -0.8),
        // hands at (0.6, 0.8), (1, 0) and (0.6, -0.8) would give -0.28, 0.6 and 1, so the last
        // pose wins.
        const float dot = hand.x * way.x + hand.y * way.y;
        if (dot > bestDot) {
            bestDot = dot;
            best = pose;
        }
    }
    // Half a turn about the vertical axis shows the picture mirrored; zero undoes a mirroring from
    // an earlier placement.
    rect->SetLocalEulerAngles({ 0, mirrored ? 180.0f : 0.0f, 0 });
    if (size_t(best) < ozmundSprites.size())
        guide->SetSprite(ozmundSprites[size_t(best)]);
}

// Sets the pose listed for the step, before any aiming. The rotation is written in each case, so a
// mirroring left by the step before does not carry over.
void TutorialManager::SetOzmundVisual()
{
    auto* guide = Ozmund.get();
    if (!guide)
        return;
    const Ozmund_Visual pose = PoseOf(currentState);
    if (auto* rect = guide->rectTransform())
        rect->SetLocalEulerAngles({ 0, currentState == TutorialState::ShowBackButton ? 180.0f : 0.0f, 0 });
    const size_t index = size_t(pose);
    if (index < ozmundSprites.size())
        guide->SetSprite(ozmundSprites[index]);
    auto* animator = guide->gameObject()->GetComponent<Engine::UI::Animator>();
    if (!animator)
        return;
    // The animator is enabled for the wand pose and disabled for the still ones, where the sprite
    // set above is to stay. Idle is started while the animator is still enabled.
    if (pose == Ozmund_Visual::AnimatedWithWand) {
        animator->SetEnabled(true);
        animator->Play("OzmundWithWand");
    } else if (animator->enabled()) {
        animator->Play("Idle");
        animator->SetEnabled(false);
    }
}

// The bubble sits above the guide on a tall screen and beside him on a wide one. Guide and bubble together stay
// inside the screen, clear of its bars, and off the control the step explains: when the place the step asks for
// covers it, they move above, below, left or right of it, to the first side with room.
void TutorialManager::PlaceBubble(const std::vector<RectTransform*>& keepClear)
{
    // Works in overlay units measured from the screen's centre. It tries the preferred
    // arrangement, then the other one, then the bubble alone with the guide elsewhere or hidden,
    // and at last the place asked for. The variables g, the guide's centre, and bubbleFromGuide
    // carry the result through these attempts.
    auto* guide = Ozmund ? Ozmund->rectTransform() : nullptr;
    auto* box = bubble.get();
    auto* overlay = OverlayRect();
    if (!guide || !box || !overlay || screenWidth <= 0)
        return;
    // The bubble at a width, as high as its texts.
    auto sizeBubble = [&](float width) {
        box->SetSizeDelta({ width, box->sizeDelta().y });
        if (!bubbleContent)
            return;
        const float textWidth = width - 2 * bubblePadding;
        float height = 0;
        if (bubbleTitle && bubbleTitle->gameObject()->activeSelf()) {
            // The heights depend on where the text wraps, so they are measured at the width the
            // texts will really have.
            const float titleHeight = bubbleTitle->GetPreferredValues(textWidth).y;
            if (auto* titleRect = bubbleTitle->rectTransform()) {
                titleRect->SetSizeDelta({ textWidth, titleHeight });
                titleRect->SetAnchoredPosition({ 0, -bubblePadding - titleHeight / 2 });
            }
            height += titleHeight + bubblePadding / 2;
        }
        const float contentHeight = bubbleContent->GetPreferredValues(textWidth).y;
        if (auto* contentRect = bubbleContent->rectTransform()) {
            contentRect->SetSizeDelta({ textWidth, contentHeight });
            contentRect->SetAnchoredPosition({ 0, bubblePadding + contentHeight / 2 });
        }
        height += contentHeight;
        // With a padding of 20, a title 40 high and a content 100 high, the height is 40 + 10 +
        // 100 + 40 = 190; the 10 is the half padding between the two texts.
        box->SetSizeDelta({ width, height + 2 * bubblePadding });
    };
    sizeBubble(bubbleWidth);
    const float gap = 16;
    const float margin = 24;
    const Engine::Vector2 gh = guide->sizeDelta() * 0.5f;
    Engine::Vector2 bh = box->sizeDelta() * 0.5f;
    const bool wide = screenWidth > screenHeight;
    // The bubble's centre from the guide's.
    auto beside = [&] { return Engine::Vector2 { gh.x + gap + bh.x, std::max(0.0f, bh.y - gh.y) }; };
    auto above = [&] { return Engine::Vector2 { 0, gh.y + gap + bh.y }; };
    // With half sizes of (100, 200) for the guide and (150, 250) for the bubble, beside gives
    // (266, 50), which puts both lower edges level, and above gives (0, 466). A bubble lower than
    // the guide is centred on him instead. Both read the half sizes when called, so they follow a
    // resized bubble.
    Engine::Vector2 bubbleFromGuide = wide ? beside() : above();
    // For a 1080 by 1920 screen with 100 kept clear below and 80 above, the box reaches from -516
    // to 516 across and from -836 to 856 upwards.
    Engine::Rect safe = Engine::Rect::MinMax(-screenWidth / 2 + margin, -screenHeight / 2 + margin + bottomKeepClear, screenWidth / 2 - margin, screenHeight / 2 - margin - topKeepClear);
    if (auto* stage = m_guide.stage.get()) {
        // A panel laid over the bars hides them: its own edges bound the group, and it is all the room there is.
        const Engine::Rect panel = Engine::Rect::AroundCentre(CentreIn(overlay, stage), m_lastExtents);
        // The panel is first cut to the screen, then the margin is taken off on all four sides.
        // The two keep-clear heights play no part here.
        safe = Engine::Rect::MinMax(std::max(-screenWidth / 2, panel.xMin()) + margin, std::max(-screenHeight / 2, panel.yMin()) + margin,
            std::min(screenWidth / 2, panel.xMax()) - margin, std::min(screenHeight / 2, panel.yMax()) - margin);
    }

    // The controls to leave visible, as much of them as shows. A full-screen target (a page, the overlay) is a
    // reference point, not a control.
    std::vector<Engine::Rect> controls;
    for (auto* target : keepClear) {
        if (!target)
            continue;
        const Engine::Rect shown = VisibleBoxIn(overlay, target);
        // A control scrolled out of its view has an empty box and gives nothing to avoid.
        if (shown.width > 0 && shown.height > 0 && !CoversScreen(shown.size()))
            controls.push_back(shown);
    }

    // Places the group (the guide and his bubble, or the bubble alone) near `g`, clear of the controls if it can.
    auto placeGroup = [&](Engine::Vector2 g, bool withGuide, bool& isClear) {
        // The box around guide and bubble together, including the corner between them, or the
        // bubble's box when he is left out.
        auto group = [&](Engine::Vector2 at) {
            const Engine::Rect bubbleBox = Engine::Rect::AroundCentre(at + bubbleFromGuide, bh);
            if (!withGuide)
                return bubbleBox;
            const Engine::Rect guideBox = Engine::Rect::AroundCentre(at, gh);
            return Engine::Rect::MinMax(std::min(guideBox.xMin(), bubbleBox.xMin()), std::min(guideBox.yMin(), bubbleBox.yMin()),
                std::max(guideBox.xMax(), bubbleBox.xMax()), std::max(guideBox.yMax(), bubbleBox.yMax()));
        };
        // Inside the safe part of the screen first.
        const Engine::Rect wanted = group(g);
        // Each side that sticks out pushes the group back by that much: a right edge at 560
        // against 516 moves it 44 to the left. All four amounts come from the box before moving,
        // so a group too large for the space is pushed from both sides and the amounts offset each
        // other.
        g.x -= std::max(0.0f, wanted.xMax() - safe.xMax());
        g.x += std::max(0.0f, safe.xMin() - wanted.xMin());
        g.y -= std::max(0.0f, wanted.yMax() - safe.yMax());
        g.y += std::max(0.0f, safe.yMin() - wanted.yMin());
        const Engine::Rect now = group(g);
        // With no controls at all the group counts as clear.
        isClear = std::none_of(controls.begin(), controls.end(), [&](const Engine::Rect& c) { return now.Overlaps(c); });
        if (isClear || controls.empty())
            return g;
        // Else the free place nearest to it, a margin off every control.
        if (const auto spot = UI::FindFreeSpot(safe, now.size(), now.center(), controls, margin)) {
            isClear = true;
            // The spot is the centre of the whole box while g is the guide's centre, so g moves by
            // the difference: a box centre going from (0, 100) to (0, 300) lifts the guide by 200.
            return g + (*spot - now.center());
        }
        return g;
    };
    const Engine::Vector2 asked = CentreIn(overlay, guide);
    bool isClear = false;
    // Even when no clear place is found, g now lies where the allowed box put it, and that is the
    // fallback used at the end.
    Engine::Vector2 g = placeGroup(asked, true, isClear);
    if (!isClear) {
        // The other way round (beside him on a tall screen, above him on a wide one) may fit where this did not.
        const Engine::Vector2 preferred = bubbleFromGuide;
        // Must change before the next call, because placeGroup reads bubbleFromGuide by reference.
        // It is put back if this arrangement does not fit either.
        bubbleFromGuide = wide ? above() : beside();
        const Engine::Vector2 other = placeGroup(asked, true, isClear);
        if (isClear)
            g = other;
        else
            bubbleFromGuide = preferred;
    }
    if (!isClear) {
        // No room for both: the bubble alone, narrower if it must, in the free place nearest the one asked for;
        // the guide in another free place if there is one, else he steps out of the way.
        bool bubbleClear = false;
        const Engine::Vector2 alone = placeGroup(asked, false, bubbleClear);
        std::optional<Engine::Vector2> spot;
        // placeGroup returns the guide's centre even when he is left out, so the offset is added
        // to get the bubble's.
        if (bubbleClear)
            spot = alone + bubbleFromGuide;
        // Entered when no spot was found at the normal width. With a width of 600, a step of 100
        // and a narrowest width of 400 it tries 600, 500 and 400; a narrower bubble may grow
        // taller as its text wraps more.
        for (float width = bubbleWidth; !spot && !controls.empty() && width >= kNarrowestBubble; width -= kBubbleWidthStep) {
            sizeBubble(width);
            // sizeBubble has changed the bubble, so the half size is read again before the search
            // and for the box added below.
            bh = box->sizeDelta() * 0.5f;
            spot = UI::FindFreeSpot(safe, bh * 2, asked + bubbleFromGuide, controls, margin);
        }
        if (spot) {
            // The placed bubble becomes something to avoid too, otherwise the guide could be put
            // on top of it.
            controls.push_back(Engine::Rect::AroundCentre(*spot, bh));
            if (const auto stand = UI::FindFreeSpot(safe, gh * 2, *spot - bubbleFromGuide, controls, gap)) {
                g = *stand;
            } else {
                // The hidden guide still gets a position, the one matching the bubble's spot,
                // since the last line places the bubble relative to it.
                g = *spot - bubbleFromGuide;
                guide->gameObject()->SetActive(false);
                m_guideSteppedAside = true;
            }
            // Worked out backwards so that g plus this offset is exactly the spot found, wherever
            // the guide ended up.
            bubbleFromGuide = *spot - g;
        } else {
            // Nowhere free: where it was asked for, at its own width.
            sizeBubble(bubbleWidth);
        }
    }
    guide->SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
    guide->SetAnchoredPosition(g);
    box->SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
    box->SetAnchoredPosition(g + bubbleFromGuide);
}

// ---- Steps 0 to 2 ---------------------------------------------------------------------------------------------

void TutorialManager::BuildCaptureSteps()
{
    // The first two steps have no end action of their own. The buttons step ends by launching the
    // example, and EndStep runs that before the state moves on to the result page.
    stateStart[TutorialState::WelcomeMessage] = [this] { ShowWelcomeMessage(); };
    stateStart[TutorialState::AskForCameraPermission] = [this] { ShowPermissionRequest(); };
    stateStart[TutorialState::ShowImportAndPictureButtons] = [this] { ShowImportAndPictureButtons(); };
    stateEnd[TutorialState::ShowImportAndPictureButtons] = [this] { LaunchTutorialResult(); };
}

void TutorialManager::SetUIandTextFromSysLang()
{
    auto* language = LanguageManager::instance.get();
    // Every language but French, and a missing LanguageManager, gets the English picture and text.
    const bool french = language && language->currentLanguage == "French";
    imageText = french ? kFrenchExample : kEnglishExample;
    if (!FakeImage)
        return;
    if (auto* child = FakeImage->FindChild("Image")) {
        if (auto* picture = child->GetComponent<Engine::UI::Image>())
            picture->SetSprite(french ? frenchExampleSprite : englishExampleSprite);
    }
}

// Over the example's sentence in its picture (drawn whole inside its box, its aspect kept): the reader is to see
// what the tutorial will read.
RectTransform* TutorialManager::ExampleSentenceArea()
{
    // Measures the part of the example picture that holds the sentence and lays the shared text
    // area over it. It returns null when a piece is missing; PlaceBubble skips such an entry, so
    // the bubble is placed without regard to the sentence.
    auto* area = shownTextArea.get();
    auto* overlay = OverlayRect();
    auto* child = FakeImage ? FakeImage->FindChild("Image") : nullptr;
    auto* picture = child ? child->GetComponent<Engine::UI::Image>() : nullptr;
    auto* rect = child ? RectTransform::Of(child) : nullptr;
    const auto sprite = picture ? picture->sprite() : nullptr;
    if (!area || !overlay || !rect || !sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0)
        return nullptr;
    const Engine::Rect box = rect->rect();
    // The smaller ratio is the one at which the picture fits both ways: a sprite of 800 by 400 in
    // a box of 400 by 300 is scaled by 0.5 to 400 by 200, which leaves 50 free above and below.
    const float scale = std::min(box.width / sprite->rect.width, box.height / sprite->rect.height);
    const float width = sprite->rect.width * scale, height = sprite->rect.height * scale;
    // The share of the picture's height, counted from its top, that the area covers: at 0.4, a
    // picture drawn 200 high gives an area 80 high.
    const float foot = imageText == kFrenchExample ? frenchExampleFoot : englishExampleFoot;
    const Engine::Vector2 centre = box.center();
    const float top = centre.y + height / 2;
    Engine::Vector2 topLeft, bottomRight;
    // Goes from the picture's space through the world into the overlay's, as the two may be scaled
    // and placed differently.
    if (!overlay->InverseTransformPoint(rect->TransformPoint({ centre.x - width / 2, top }), topLeft)
        || !overlay->InverseTransformPoint(rect->TransformPoint({ centre.x + width / 2, top - height * foot }), bottomRight))
        return nullptr;
    area->SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
    area->SetAnchoredPosition((topLeft + bottomRight) * 0.5f - overlay->rect().center());
    area->SetSizeDelta({ std::abs(bottomRight.x - topLeft.x), std::abs(topLeft.y - bottomRight.y) });
    // SetOzmund copies this into m_guide when the area is among the things to keep clear.
    m_textMeasured = ShownText::ExampleSentence;
    return area;
}

void TutorialManager::ShowWelcomeMessage()
{
    // Must come before the sentence is measured, because both the sprite and the foot of the
    // sentence depend on the example chosen here.
    SetUIandTextFromSysLang();
    if (FakeImage)
        FakeImage->SetActive(true);
    SetDimming(true);
    const auto& texts = TextsOf(TutorialState::WelcomeMessage);
    // The sentence the tutorial will read stays in sight.
    SetOzmund(ResultRect(""), texts.title, texts.body, -200, 200, GuideAnimation::Appear, { ExampleSentenceArea() });
    PositionClickLimitOnBottomMenu();
    StartTrigger(WaitForAnyInputAndEndStep(1));
}

void TutorialManager::ShowPermissionRequest()
{
    // With access already given the step ends inside its own start action, before the bubble is
    // set, and the tour goes straight on.
    if (UserPermission::IsCameraAllowed()) {
        EndStep();
        return;
    }
    PositionClickLimitOnBottomMenu();
    const auto& texts = TextsOf(TutorialState::AskForCameraPermission);
    SetOzmund(ResultRect(""), texts.title, texts.body, -200, 0, GuideAnimation::Appear, { ExampleSentenceArea() });
    StartTrigger(WaitForAnyInputAndAskCameraAccess());
}

void TutorialManager::ShowImportAndPictureButtons()
{
    PositionClickLimitOnBottomMenu();
    // The capture page is shown plain and undimmed for a second before its buttons are pointed out
    // by the coroutine.
    SetGuideShown(false);
    SetDimming(false);
    StartTrigger(ShowImportAndPictureButtonsLater());
}

Engine::Routine TutorialManager::ShowImportAndPictureButtonsLater()
{
    const TutorialState state = currentState;
    co_await Engine::WaitForSeconds { 1 };
    // If the tour was left or moved on during that second, nothing may be placed over the page now
    // shown.
    if (currentState != state)
        co_return;
    SetDimming(true);
    auto* capture = screenCaptureManager.get();
    // The photo button comes from the page's own reference and the import button from its place in
    // the hierarchy. A renamed child gives null, which costs that cut-out and logs a warning.
    RectTransform* photo = capture && capture->photoButton ? RectTransform::Of(capture->photoButton.get()) : nullptr;
    RectTransform* import = capture ? RectTransform::Of(capture->gameObject()->FindChild("BottomMenu/FileButton")) : nullptr;
    PositionCutoutMask(ButtonMask(0), photo, 0, Pop::Yes);
    PositionCutoutMask(ButtonMask(1), import, 0, Pop::Yes);
    // Called after both cut-outs so that each gets its pair of side limits, four in all. The first
    // pair includes the band's object, which stops being a band from here on.
    PositionClickLimitsAroundButton(Limits::Sides);
    const auto& texts = TextsOf(state);
    SetOzmund(ButtonMask(0), texts.title, texts.body, -300, 550, GuideAnimation::Appear, { ButtonMask(0), ButtonMask(1), ExampleSentenceArea() });
}

void TutorialManager::LaunchTutorialResult()
{
    if (FakeLoader)
        FakeLoader->SetActive(true);
    SetGuideShown(false);
    if (FakeImage)
        FakeImage->SetActive(false);
    // The example goes through the translation table, which is why TextKeys lists the English one
    // as a key.
    SettingsAccess::TrySave("textToUseOnTutorialResultScreen", LanguageManager::GetText(imageText));
    // In a Japanese UI the saved text is the example looked up for Japanese, so its source
    // language is stored along with it.
    if (IsJapaneseUI())
        SettingsAccess::TrySave("sourceLanguageCode", "Japanese");
    // The settings are written first, so they are in place when the capture page is told to go on.
    if (auto* capture = screenCaptureManager.get())
        capture->OnClipBoardButton(true);
    else
        Engine::Debug::LogWarning("Tutorial: no capture page to show the example from");
}

// ---- Effects ----------------------------------------------------------------------------------------------------

Engine::Routine TutorialManager::AnimateButton(Engine::WeakPtr<RectTransform> button)
{
    // Grows for the first frames and shrinks for the rest, in equal steps that bring the scale
    // back to 1. Were the start 1, the peak 1.2 and the growth 10 of 30 frames, it would rise by
    // 0.02 and fall by 0.01 per frame.
    float scale = kPopStart;
    constexpr float grow = (kPopPeak - kPopStart) / kPopGrowingFrames;
    constexpr float shrink = (kPopPeak - 1.0f) / (kPopFrames - kPopGrowingFrames);
    const int generation = m_popGeneration;
    for (int frame = 0; frame < kPopFrames; ++frame) {
        // HideCutOutMasks raises the number and resets the scales itself, so an outdated pop stops
        // without touching the control again.
        if (!button || generation != m_popGeneration)
            co_return;
        scale += frame < kPopGrowingFrames ? grow : -shrink;
        button->SetLocalScale({ scale, scale, 1 });
        co_await Engine::NextFrame {};
    }
}

Engine::Routine TutorialManager::AnimateCloseButton()
{
    auto* button = leaveTutorialButton.get();
    if (!button)
        co_return;
    // The button may be destroyed while the coroutine waits, so after each wait it is reached
    // through this reference and tested first.
    Engine::WeakPtr<RectTransform> weak(button);
    button->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, kLeaveStartWidth);
    if (leaveTutorialText)
        leaveTutorialText->SetActive(true);
    FadeLeaveLabel();
    if (leaveTutorialCross)
        leaveTutorialCross->SetActive(false);
    co_await waiter->Proceed(3, Engine::Time::deltaTime());
    if (!weak)
        co_return;
    // A scale of 0 or less would never grow to the wanted scale.
    if (weak->localScale().x <= 0)
        weak->SetLocalScale({ 1, 1, 1 });
    // Grows by 3 percent a frame: from 1, a wanted scale of 1.2 is passed on the seventh frame, at
    // about 1.23.
    while (weak && weak->localScale().x < kLeaveWantedScale) {
        const Engine::Vector3 s = weak->localScale();
        weak->SetLocalScale({ s.x * 1.03f, s.y * 1.03f, s.z * 1.03f });
        co_await Engine::NextFrame {};
    }
    // One frame at 0.6 takes 1.23 down to about 0.74, which is below 1; the scale is therefore set
    // to exactly 1 after the loop.
    while (weak && weak->localScale().x > 1) {
        const Engine::Vector3 s = weak->localScale();
        weak->SetLocalScale({ s.x * 0.6f, s.y * 0.6f, s.z * 0.6f });
        co_await Engine::NextFrame {};
    }
    if (!weak)
        co_return;
    weak->SetLocalScale({ 1, 1, 1 });
    // Narrows by 20 a frame and stops at the first width that is not above the end width, so the
    // last one can be a little smaller: 110 goes to 90 when the end is 100.
    while (weak && weak->rect().width > kLeaveEndWidth) {
        const float width = weak->rect().width - 20;
        weak->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
        // The cross takes the label's place as soon as the label has faded out: the pill is never empty.
        const float labelAlpha = FadeLeaveLabel();
        // The width test covers a label whose opacity stays at 1 because it has no text element:
        // with 460 and 100 as start and end it applies below 120. Testing that the label is still
        // active makes the exchange happen once.
        if ((labelAlpha <= 0 || width < (kLeaveStartWidth - kLeaveEndWidth) / 3) && leaveTutorialText && leaveTutorialText->activeSelf()) {
            leaveTutorialText->SetActive(false);
            if (leaveTutorialCross)
                leaveTutorialCross->SetActive(true);
        }
        co_await Engine::NextFrame {};
    }
}

}
