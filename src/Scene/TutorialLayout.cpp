/*
 * Builds the object tree of the tutorial overlay and hands its parts to the TutorialManager, which
 * runs the steps. BuildTutorialOverlay adds the manager first, because the helpers store what they
 * make in its fields and bind buttons to it. The order of creation matters: later siblings lie
 * over earlier ones, both in the picture and for taps. Most parts start hidden, many with no size
 * or place, and wait for the manager to set them. BuildGuide has to run before
 * BuildTranslationGuide, which borrows one of its sprites.
 */
#include "Scene/TutorialLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Animator.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scene/BarLayout.h"
#include "Scene/IconGlyphs.h"
#include "Scene/LayoutHelpers.h"
#include "Scene/Palette.h"
#include "Scene/TutorialArt.h"
#include "Scripts/Screens/TutorialManager.h"
#include "Scripts/UI/CutoutMaskUI.h"

#include <memory>
#include <string>
#include <vector>

namespace Scene {

namespace {

using Corvane::Scripts::Screens::TutorialManager;
using Engine::UI::Image;
using Engine::UI::RectTransform;

constexpr char32_t kSwipeUpGlyph = 0xE5CE;
// The guide is drawn 300 by 400 and keeps his proportions, so the height decides: he fills 240 by
// 320 of this box.
constexpr Engine::Vector2 kGuideSize { 260, 320 };
constexpr float kBubbleWidth = 680;
constexpr float kLeaveHeight = 88;
constexpr Engine::Color kDimming(0.008f, 0.067f, 0.25f, 0.72f);

// An invisible image still gives its rectangle a shape and can catch taps; blocksTaps decides
// whether a tap stops here or goes on to what lies underneath.
Image* ClearImage(RectTransform* rect, bool blocksTaps)
{
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->SetColor(Palette::clear);
    image->SetRaycastTarget(blocksTaps);
    return image;
}

// Returns its argument so that a part can be hidden and stored in one expression. The object and
// its components stay in place, and showing it needs only SetActive(true).
RectTransform* Hidden(RectTransform* rect)
{
    rect->gameObject()->SetActive(false);
    return rect;
}

void BuildGuide(RectTransform* overlay, TutorialManager* manager)
{
    auto* guideRect = Box("Ozmund", overlay, { 0, 0 }, kGuideSize);
    auto* guide = guideRect->gameObject()->AddComponent<Image>();
    guide->SetPreserveAspect(true);
    guide->SetRaycastTarget(false);
    manager->ozmundSprites = BuildGuideSprites();
    if (!manager->ozmundSprites.empty())
        guide->SetSprite(manager->ozmundSprites.front());
    // The wand pose moves: its frames in a loop, with a slight breath.
    auto* wand = guideRect->gameObject()->AddComponent<Engine::UI::Animator>();
    // Drawn once here and shared with the tween, separately from the still poses in ozmundSprites.
    auto wandFrames = std::make_shared<const std::vector<std::shared_ptr<Engine::Sprite>>>(BuildGuideWandFrames());
    // The breath grows for 0.6 seconds and shrinks for 0.6 after a delay of 0.6, which adds up to
    // the 1.2 seconds of the frames. Each round therefore ends at scale 1, where the next begins;
    // changing one duration means changing the others.
    wand->AddState("OzmundWithWand",
        { Engine::UI::Tween::Flip(guide, wandFrames, 1.2f), Engine::UI::Tween::ScaleTo(guideRect, { 1, 1, 1 }, { 1.04f, 1.04f, 1 }, 0.6f),
            Engine::UI::Tween::ScaleTo(guideRect, { 1.04f, 1.04f, 1 }, { 1, 1, 1 }, 0.6f, 0.6f) },
        Engine::UI::Animator::Loop::Repeat);
    // Sets the scale back to 1 at once, in case the loop was left in the middle of a breath.
    wand->AddState("Idle", { Engine::UI::Tween::ScaleTo(guideRect, { 1, 1, 1 }, { 1, 1, 1 }, 0) });
    // Off at the start, so the wand loop does not play over a still pose until the animator is
    // enabled.
    wand->SetEnabled(false);
    manager->Ozmund = guide;
    // Same order and length as ozmundSprites: the index of a pose finds both its picture and its
    // direction.
    manager->showingDirections = GuideShowingDirections();

    // The appearing effect over the guide: a sparkle that opens and grows into him, drawn for the picture he
    // shows (the tutorial draws the frames again when his pose changes). He stays hidden under it until its
    // last frame, which is himself.
    auto* effectRect = FullPageBox("Disappear", guideRect);
    auto* effect = effectRect->gameObject()->AddComponent<Image>();
    effect->SetPreserveAspect(true);
    effect->SetRaycastTarget(false);
    // One shared vector goes to the manager and to the tween below. Frames redrawn for another
    // pose belong in this vector, since a new pointer in the manager would not reach the tween.
    manager->appearFrames = std::make_shared<std::vector<std::shared_ptr<Engine::Sprite>>>(BuildGuideAppearFrames());
    // Gives the manager a way to redraw the effect for the current pose without calling the
    // drawing code itself.
    manager->drawAppearFrames = [](const std::shared_ptr<Engine::Sprite>& pose) { return BuildGuideAppearFrames(pose); };
    if (!manager->appearFrames->empty())
        manager->firstDisappearSprite = manager->appearFrames->front();
    effect->SetSprite(manager->firstDisappearSprite);
    // Transparent until the animation runs, or the first sparkle would lie over the guide whenever
    // he is shown without the effect.
    effect->SetColor(Engine::Color(1, 1, 1, 0));
    auto* appear = effectRect->gameObject()->AddComponent<Engine::UI::Animator>();
    constexpr float kAppearSeconds = 0.5f;
    // Both fades last no time and wait for the full 0.5 seconds, so they act as a switch: until
    // then the effect is opaque and the guide transparent, then they swap. As the last frame is
    // the guide at full size, the swap does not show.
    appear->AddState("OzmundDisappear",
        { Engine::UI::Tween::Flip(effect, manager->appearFrames, kAppearSeconds), Engine::UI::Tween::Fade(effect, 1, 0, 0, kAppearSeconds),
            Engine::UI::Tween::Fade(guide, 0, 1, 0, kAppearSeconds) });
    manager->OzmundAnim = appear;
    guideRect->gameObject()->SetActive(false);

    auto* bubble = Box("Bubble", overlay, { 0, 0 }, { kBubbleWidth, 300 });
    auto* panel = bubble->gameObject()->AddComponent<Image>();
    panel->SetColor(Palette::primary);
    panel->SetCornerRadius(kCornerRadius);
    panel->SetRaycastTarget(false);
    // Title and content share this setup. The width leaves 32 free on each side of the bubble, 680
    // - 64 = 616.
    auto text = [&](const char* name, float size) {
        auto* rect = Box(name, bubble, { 0, 0 }, { kBubbleWidth - 64, 60 });
        rect->SetAnchors({ 0.5f, 1 }, { 0.5f, 1 });
        auto* element = rect->gameObject()->AddComponent<Engine::TextElement>();
        element->SetFontSize(size);
        element->SetColor(Palette::white);
        element->SetRaycastTarget(false);
        element->SetHorizontalAlignment(Engine::HorizontalAlignment::Left);
        element->SetVerticalAlignment(Engine::VerticalAlignment::Top);
        return element;
    };
    manager->bubbleTitle = text("Title", kTitleSize * 0.85f);
    auto* content = text("Content", kBodySize);
    // The title stays anchored at the top edge and the content at the bottom edge, so each keeps
    // to its own end when the height of the bubble changes.
    OwnRect(*content->gameObject())->SetAnchors({ 0.5f, 0 }, { 0.5f, 0 });
    manager->bubbleContent = content;
    manager->bubble = bubble;
    bubble->gameObject()->SetActive(false);
}

void BuildContinuePopup(RectTransform* overlay, TutorialManager* manager)
{
    // The height is that of two buttons and three margins: above, between and below them.
    auto* popup = Box("AskForContinuePopup", overlay, { 0, 0 }, { 840, 2 * kTouchTarget + 3 * kMargin });
    popup->SetAnchors({ 0.5f, 1 }, { 0.5f, 1 });
    // With the pivot on its upper edge the popup hangs down from the offset below, which leaves a
    // touch target and a margin free under the top bar.
    popup->SetPivot({ 0.5f, 1 });
    popup->SetAnchoredPosition({ 0, -kTopBarHeight - kTouchTarget - kMargin });
    auto* panel = popup->gameObject()->AddComponent<Image>();
    panel->SetColor(Palette::white);
    panel->SetCornerRadius(kCornerRadius);
    // The distance between the buttons' centres. Half of it up and half down leaves exactly one
    // margin between their edges.
    const float step = kTouchTarget + kMargin;
    auto* next = TextButton("ContinueButton", popup, { 0, step / 2 }, "Discover the other features", ButtonKind::Primary);
    Bind(next, manager, [](TutorialManager& m) { m.EndStep(); });
    auto* leave = TextButton("LeaveButton", popup, { 0, -step / 2 }, "Use Quilbo now", ButtonKind::Quiet);
    Bind(leave, manager, [](TutorialManager& m) { m.OnLeaveClick(); });
    // Wider than the usual button: the French and Japanese choices are long.
    for (auto* button : { next, leave }) {
        const Engine::Vector2 size { 840 - 2 * kMargin, kTouchTarget };
        button->rectTransform()->SetSizeDelta(size);
        // The label does not take its width from the button, so it is resized too, a margin
        // narrower on each side. The child is dereferenced directly, so TextButton has to name it
        // "Text".
        OwnRect(*button->gameObject()->FindChild("Text"))->SetSizeDelta({ size.x - 2 * kMargin, size.y });
    }
    manager->AskForContinuePopup = Hidden(popup)->gameObject();
}

void BuildSwipeHint(RectTransform* overlay, TutorialManager* manager)
{
    auto* hint = Box("SwipeUp", overlay, { 0, 0 }, { 520, kTouchTarget });
    hint->SetAnchors({ 0.5f, 0 }, { 0.5f, 0 });
    // Adding half the height puts the lower edge of the hint one margin above the bottom bar.
    hint->SetAnchoredPosition({ 0, kBottomBarHeight + kMargin + kTouchTarget / 2 });
    auto* pill = hint->gameObject()->AddComponent<Image>();
    pill->SetColor(Palette::accent);
    pill->SetCornerRadius(kTouchTarget / 2);
    // Pill, icon and label all let touches through: the swipe the hint asks for may start on the
    // hint itself.
    pill->SetRaycastTarget(false);
    Icon("icon", hint, { -200, 0 }, kSwipeUpGlyph, 72, Palette::dark)->SetRaycastTarget(false);
    Label("Text", hint, { 40, 0 }, "Swipe up", kBodySize, Palette::dark, 400)->SetRaycastTarget(false);
    manager->swipeUp = Hidden(hint)->gameObject();
}

void BuildTranslationGuide(RectTransform* overlay, TutorialManager* manager)
{
    auto* guideRect = Box("TradOzmund", overlay, { 0, 0 }, kGuideSize);
    guideRect->SetAnchors({ 0, 0 }, { 0, 0 });
    // Measured from the lower left corner to his centre: his box begins 100 to the right of the
    // margin and one margin above the bottom bar.
    guideRect->SetAnchoredPosition({ kMargin + kGuideSize.x / 2 + 100, kBottomBarHeight + kMargin + kGuideSize.y / 2 });
    auto* guide = guideRect->gameObject()->AddComponent<Image>();
    guide->SetPreserveAspect(true);
    guide->SetRaycastTarget(false);
    // Entry 4 is the pose with the raised wand. With a shorter list the image is left without a
    // sprite rather than reading past the end.
    if (manager->ozmundSprites.size() > 4)
        guide->SetSprite(manager->ozmundSprites[4]);
    // Up and to the right of the guide, on the side of the raised wand. As his child the flag
    // needs no hiding of its own. It gets no sprite here; the choices are stored in tradFlags.
    auto* flagRect = Box("Flag", guideRect, { kGuideSize.x / 2 + 60, kGuideSize.y / 2 - 40 }, { 180, 120 });
    auto* flag = flagRect->gameObject()->AddComponent<Image>();
    flag->SetPreserveAspect(true);
    flag->SetRaycastTarget(false);
    manager->tradFlags = BuildTutorialFlags();
    manager->tradOzmund = guide;
    manager->tradFlagDisplay = flag;
    Hidden(guideRect);
}

void BuildFakeLoader(RectTransform* overlay, TutorialManager* manager)
{
    auto* loader = FullPageBox("FakeLoader", overlay);
    auto* background = loader->gameObject()->AddComponent<Image>();
    background->SetColor(Palette::white);
    auto* circle = Box("Circle", loader, { 0, 80 }, { 320, 320 });
    // A still picture of progress: the circle is set to 66% once, and nothing here moves it on.
    BuildProgressCircle(circle, { .track = Palette::hairline, .fill = Palette::primary, .inner = Palette::white })->SetFillAmount(0.66f);
    Label("Text", loader, { 0, -200 }, "Reading the example", kBodySize, Palette::text);
    manager->FakeLoader = Hidden(loader)->gameObject();
}

void BuildLeaveButton(RectTransform* overlay, TutorialManager* manager)
{
    auto* button = RectTransform::Create("LeaveTutorialButton", overlay);
    // Over the capture page above the bottom bar at the right, away from the example and the buttons the steps
    // show; over the result page in the middle of its top bar, between back and share, where no text runs and the
    // settings popup (which opens under the top bar) never reaches.
    manager->leaveOverCapture = { { 1, 0 }, { 1, 0.5f }, { -kMargin, kBottomBarHeight + kMargin / 2 + kTouchTarget / 2 } };
    manager->leaveOverResult = { { 0.5f, 1 }, { 0.5f, 0.5f }, { 0, -kTopBarHeight / 2 } };
    button->SetSizeDelta({ TutorialManager::kLeaveStartWidth, kLeaveHeight });
    auto* pill = button->gameObject()->AddComponent<Image>();
    // Accent: it shows on the dimming, on the dark bars and on a white result page alike.
    pill->SetColor(Palette::accent);
    pill->SetCornerRadius(kLeaveHeight / 2);
    // The pill ends 60 wide: the touch area stays a full target around it.
    const float widen = (kTouchTarget - TutorialManager::kLeaveEndWidth) / 2, higher = (kTouchTarget - kLeaveHeight) / 2;
    // Negative padding widens the area that takes taps. At the end width the two sides add up to
    // kLeaveEndWidth + 2 * widen, which is kTouchTarget, and the height works the same way.
    pill->SetRaycastPadding({ -widen, -higher, -widen, -higher });
    auto* tap = button->gameObject()->AddComponent<Engine::UI::Button>();
    tap->SetTargetGraphic(pill);
    Bind(tap, manager, [](TutorialManager& m) { m.OnLeaveClick(); });
    // One line at the pill's full width; it fades while the pill shrinks rather than break or spill.
    auto* label = Label("Text", button, { 0, 0 }, "Leave the tutorial", kCaptionSize, Palette::dark, TutorialManager::kLeaveStartWidth - 2 * TutorialManager::kLeaveLabelPadding);
    label->SetRaycastTarget(false);
    label->SetWrapping(Engine::TextWrapping::NoWrap);
    OwnRect(*label->gameObject())->SetSizeDelta({ TutorialManager::kLeaveStartWidth - 2 * TutorialManager::kLeaveLabelPadding, kLeaveHeight });
    auto* cross = Icon("Cross", button, { 0, 0 }, kCloseGlyph, 44, Palette::dark);
    cross->SetRaycastTarget(false);
    // Stretched over the button, so the cross stays centred while the width changes.
    OwnRect(*cross->gameObject())->Stretch();
    // The button starts wide with its text, so the cross waits. Both objects go to the manager,
    // which can exchange them.
    cross->gameObject()->SetActive(false);
    manager->leaveTutorialButton = button;
    manager->leaveTutorialText = label->gameObject();
    manager->leaveTutorialCross = cross->gameObject();
}

}

// The page object must already have a rect, as OwnRect is used on it before anything is added.
// Call it once for a page: each call adds another manager and a full set of children.
void BuildTutorialOverlay(Engine::GameObject& page)
{
    auto* overlay = OwnRect(page);
    overlay->Stretch();
    auto* manager = page.AddComponent<TutorialManager>();

    // The example page the tutorial pretends to photograph, between the bars.
    auto* example = FullPageBox("FakeImage", overlay);
    // Offsets from the full page: two margins at each side, and one margin clear of the bottom and
    // the top bar.
    example->SetOffsetMin({ kMargin * 2, kBottomBarHeight + kMargin });
    example->SetOffsetMax({ -kMargin * 2, -kTopBarHeight - kMargin });
    auto* exampleImage = FullPageBox("Image", example)->gameObject()->AddComponent<Image>();
    exampleImage->SetPreserveAspect(true);
    exampleImage->SetRaycastTarget(false);
    // Each call also fills a foot value in the manager, so picture and foot come from the same
    // drawing and must be renewed together.
    manager->frenchExampleSprite = BuildTutorialExamplePage(TutorialManager::kFrenchExample, &manager->frenchExampleFoot);
    manager->englishExampleSprite = BuildTutorialExamplePage(TutorialManager::kEnglishExample, &manager->englishExampleFoot);
    manager->FakeImage = Hidden(example)->gameObject();

    auto* dimmingRect = FullPageBox("DarkenBackground", overlay);
    auto* dimming = dimmingRect->gameObject()->AddComponent<Corvane::UI::CutoutMaskUI>();
    dimming->SetColor(kDimming);
    manager->darkenBackground = Hidden(dimmingRect)->gameObject();

    // Six invisible rectangles that swallow taps. They have no size yet, so they block nothing
    // until they are placed and shown.
    for (int i = 0; i < 6; ++i) {
        auto* limit = Box(("ClickLimit" + std::to_string(i)).c_str(), overlay, { 0, 0 }, { 0, 0 });
        ClearImage(limit, true);
        manager->clickLimits.emplace_back(Hidden(limit));
    }
    // Plain masks first: a mask with a button lies over any limit that reaches into it and takes its tap.
    for (int i = 0; i < 2; ++i) {
        auto* mask = Box(("CutoutMask" + std::to_string(i)).c_str(), overlay, { 0, 0 }, { 0, 0 });
        // Not a tap target: the press has to reach the real control under the hole. The corner
        // radius gives the invisible image rounded corners.
        ClearImage(mask, false)->SetCornerRadius(kCornerRadius);
        manager->cutoutMasksNoButton.emplace_back(Hidden(mask));
        // The dimming has to know every mask, of this kind and of the next, or the mask would
        // leave no hole in it.
        dimming->cutouts.emplace_back(mask);
    }
    for (int i = 0; i < 2; ++i) {
        auto* mask = Box(("CutoutMaskButton" + std::to_string(i)).c_str(), overlay, { 0, 0 }, { 0, 0 });
        // This kind takes the tap itself and ends the step, so the control under the hole is not
        // pressed.
        auto* image = ClearImage(mask, true);
        image->SetCornerRadius(kCornerRadius);
        auto* button = mask->gameObject()->AddComponent<Engine::UI::Button>();
        button->SetTargetGraphic(image);
        Bind(button, manager, [](TutorialManager& m) { m.EndStep(); });
        manager->cutoutMasksWithButtons.emplace_back(Hidden(mask));
        dimming->cutouts.emplace_back(mask);
    }

    manager->shownTextArea = Box("ShownTextArea", overlay, { 0, 0 }, { 0, 0 });
    BuildGuide(overlay, manager);
    BuildSwipeHint(overlay, manager);
    BuildContinuePopup(overlay, manager);
    BuildTranslationGuide(overlay, manager);
    BuildFakeLoader(overlay, manager);
    BuildLeaveButton(overlay, manager);

    // Measures the manager needs to place things, passed on from the layout constants so that both
    // sides use the same numbers.
    manager->bubbleWidth = kBubbleWidth;
    manager->bottomBandHeight = kBottomBarHeight;
    manager->resultBottomMenuHeight = kBottomBarHeight;
    manager->topKeepClear = kTopBarHeight;
    manager->bottomKeepClear = kBottomBarHeight;
    // Our holes already sit on their controls: no shift of the reference layout.
    manager->fontDropDownMaskLift = 0;
    manager->fontListMaskBottomInset = 0;
    manager->japaneseSliderMaskLift = 0;
}

}
