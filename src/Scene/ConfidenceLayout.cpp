/*
 * Builds the recognition-quality controls of a result page and wires them to a ConfidenceManager
 * added to that page. The manager comes first, because the popup and the information page read its
 * colour, bind their buttons to it and store their objects in its fields. Both are built inactive,
 * and the debug overlay is built disabled. Texts start without words here, except for the continue
 * button's label. The order of children matters, since the manager looks some texts up by
 * position.
 */
#include "Scene/ConfidenceLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "Scene/LayoutHelpers.h"
#include "Scene/Palette.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/Confidence/ConfidenceDebugger.h"
#include "Scripts/Tools/Confidence/ConfidenceManager.h"

namespace Scene {

namespace {

using Corvane::Scripts::Tools::Confidence::ConfidenceDebugger;
using Corvane::Scripts::Tools::Confidence::ConfidenceManager;
using Engine::UI::Image;
using Engine::UI::RectTransform;

constexpr float kPopupHeight = 132;
constexpr float kBannerHeight = 320;
// Where the popup sits: a gap under the top bar.
constexpr float kPopupTop = kTopBarHeight + kMargin / 2;
// Also sets the width of the overlay column, and half the height is the corner radius of a row.
constexpr Engine::Vector2 kDebugRowSize { 120, 56 };

// Text the manager writes (already localised), so it carries no key of its own.
Engine::TextElement* Text(const char* name, RectTransform* parent, Engine::Vector2 center, Engine::Vector2 size, float fontSize,
    Engine::HorizontalAlignment alignment)
{
    auto* rect = Box(name, parent, center, size);
    auto* text = rect->gameObject()->AddComponent<Engine::TextElement>();
    text->SetFontSize(fontSize);
    text->SetColor(Palette::text);
    // Lets a tap on the words go to the image behind them, which is the button's graphic on the
    // popup and the page buttons.
    text->SetRaycastTarget(false);
    text->SetHorizontalAlignment(alignment);
    text->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
    return text;
}

// The whole pill is one button. It starts in the medium quality colour, and its place is not set
// here: the two anchored positions are handed to the manager instead.
void BuildPopup(RectTransform& page, ConfidenceManager& confidence)
{
    auto* popup = RectTransform::Create("ConfidencePopup", &page);
    // Anchors and pivot all sit at the top centre, so an anchored y of -kPopupTop puts the upper
    // edge of the popup that far below the page's top.
    popup->SetAnchors({ 0.5f, 1 }, { 0.5f, 1 });
    popup->SetPivot({ 0.5f, 1 });
    popup->SetSizeDelta({ kTextWidth, kPopupHeight });
    // The text comes first: the manager finds it as the popup's first child.
    Text("Text", popup, { 0, 0 }, { kTextWidth - 2 * kCornerRadius, kPopupHeight }, kCaptionSize, Engine::HorizontalAlignment::Center);
    auto* image = popup->gameObject()->AddComponent<Image>();
    image->SetColor(confidence.mediumQualityColor);
    image->SetCornerRadius(kCornerRadius);
    auto* button = popup->gameObject()->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(image);
    Bind(button, &confidence, [](ConfidenceManager& c) { c.OnConfidencePopupClick(); });
    // Under the top bar, for a photo and for a PDF (whose page row is in the top bar): the translation label
    // keeps the foot of the page.
    const Engine::Vector2 underTopBar { 0, -kPopupTop };
    confidence.pictureAnchoredPosition = underTopBar;
    confidence.pdfAnchoredPosition = underTopBar;
    popup->gameObject()->SetActive(false);
    confidence.confidencePopup = popup->gameObject();
}

// The developer's overlay of per-block counts: a narrow column of dark pills at the right, under the warning's
// place and above the translation label's, clipped there when the blocks are many. It lets taps through.
void BuildDebugOverlay(RectTransform& page)
{
    auto* overlay = RectTransform::Create("ConfidenceDebugger", &page);
    // Anchored to the full height of the page's right edge, so the offsets below are insets: the
    // column is 120 wide, ends kMargin / 2 from the edge, and starts kMargin / 2 under the foot of
    // the popup.
    overlay->SetAnchors({ 1, 0 }, { 1, 1 });
    overlay->SetPivot({ 1, 0.5f });
    overlay->SetOffsetMin({ -kMargin / 2 - kDebugRowSize.x, kBottomBarHeight + kTouchTarget + kMargin });
    overlay->SetOffsetMax({ -kMargin / 2, -(kPopupTop + kPopupHeight + kMargin / 2) });
    overlay->gameObject()->AddComponent<Engine::UI::RectMask2D>();
    auto* column = overlay->gameObject()->AddComponent<Engine::UI::VerticalLayoutGroup>();
    column->SetChildAlignment(Engine::UI::TextAnchor::UpperRight);
    column->SetSpacing(8);
    // With expansion and size control off, the group only places the rows and they keep
    // kDebugRowSize.
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);

    auto* debugger = overlay->gameObject()->AddComponent<ConfidenceDebugger>();
    // Captures nothing, so it can be called long after this function has returned. Each call adds
    // a new row to the given parent and returns it, active.
    debugger->rowTemplate = [](Engine::GameObject* parent) {
        auto* row = Box(ConfidenceDebugger::kTemplateName, RectTransform::Of(parent), { 0, 0 }, kDebugRowSize);
        auto* number = Text("Count", row, { 0, 0 }, kDebugRowSize, kCaptionSize, Engine::HorizontalAlignment::Center);
        number->SetColor(Palette::white);
        auto* pill = row->gameObject()->AddComponent<Image>();
        pill->SetColor(Palette::dark);
        // Half of 56 is 28, which makes the short ends of the row full half circles.
        pill->SetCornerRadius(kDebugRowSize.y / 2);
        pill->SetRaycastTarget(false);
        return row->gameObject();
    };
    // One row is made at once and left inactive under the overlay, named kTemplateName.
    debugger->rowTemplate(overlay->gameObject())->SetActive(false);
    // Off until the developer page turns it on.
    debugger->SetEnabled(false);
}

// A wide button at `y` above the page's foot; its label is the manager's to write.
Engine::UI::Button* PageButton(const char* name, RectTransform* parent, float y, ButtonKind kind, Engine::TextElement*& label)
{
    const Engine::Vector2 size { kButtonWidth + 2 * kMargin, kTouchTarget };
    auto* rect = Box(name, parent, { 0, y }, size);
    // Moves the button from Box's anchoring to the foot of the page, so the position has to be set
    // again for y to count from there.
    rect->SetAnchors({ 0.5f, 0 }, { 0.5f, 0 });
    rect->SetAnchoredPosition({ 0, y });
    auto* background = rect->gameObject()->AddComponent<Image>();
    background->SetCornerRadius(kCornerRadius);
    background->SetColor(kind == ButtonKind::Primary ? Palette::primary : Palette::hairline);
    auto* button = rect->gameObject()->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(background);
    // Handed back through the reference, because the caller gives the manager the label and binds
    // the returned button.
    label = Text("Text", rect, { 0, 0 }, size, kBodySize, Engine::HorizontalAlignment::Center);
    label->SetColor(kind == ButtonKind::Primary ? Palette::white : Palette::text);
    return button;
}

// Lays out a white full-page box from top to bottom: banner, explanation, retake button, continue
// button. The manager's fields are filled at the end, once every part exists.
void BuildInformationPage(RectTransform& page, ConfidenceManager& confidence)
{
    auto* info = FullPageBox("ConfidencePage", &page);
    info->gameObject()->AddComponent<Image>()->SetColor(Palette::white); // takes the taps over the text

    auto* banner = RectTransform::Create("Banner", info);
    // The anchors span the page's width, so a width delta of 0 means exactly as wide as the page,
    // while the height is kBannerHeight itself.
    banner->SetAnchors({ 0, 1 }, { 1, 1 });
    banner->SetPivot({ 0.5f, 1 });
    banner->SetSizeDelta({ 0, kBannerHeight });
    banner->SetAnchoredPosition({ 0, 0 });
    // The title first: the manager finds it as the banner's first child.
    Text("Title", banner, { 0, 0 }, { kTextWidth, kBannerHeight - 2 * kMargin }, kTitleSize, Engine::HorizontalAlignment::Center);
    auto* bannerImage = banner->gameObject()->AddComponent<Image>();
    bannerImage->SetColor(confidence.mediumQualityColor);
    bannerImage->SetRaycastTarget(false);

    auto* body = RectTransform::Create("Body", info);
    body->Stretch();
    // The lower inset leaves room for both buttons. With centred pivots the retake button ends at
    // kBottomBarHeight / 2 + 2 * kTouchTarget + kMargin / 2, so the text stops kBottomBarHeight /
    // 2 + 1.5 * kMargin above it. Change this together with continueY.
    body->SetOffsetMin({ kMargin, kBottomBarHeight + 2 * kTouchTarget + 2 * kMargin });
    body->SetOffsetMax({ -kMargin, -(kBannerHeight + kMargin) });
    auto* text = body->gameObject()->AddComponent<Engine::TextElement>();
    text->SetFontSize(kBodySize);
    text->SetColor(Palette::text);
    text->SetRaycastTarget(false);
    text->SetHorizontalAlignment(Engine::HorizontalAlignment::Left);
    text->SetVerticalAlignment(Engine::VerticalAlignment::Top);
    text->SetLineSpacing(35);

    Engine::TextElement* retakeLabel = nullptr;
    const float continueY = kBottomBarHeight / 2 + kTouchTarget / 2;
    // The two centres are kTouchTarget + kMargin / 2 apart, which leaves a gap of kMargin / 2
    // between buttons of height kTouchTarget.
    auto* retake = PageButton("RetakeButton", info, continueY + kTouchTarget + kMargin / 2, ButtonKind::Primary, retakeLabel);
    Bind(retake, &confidence, [](ConfidenceManager& c) { c.OnRetakeButtonClick(); });
    // The continue button keeps the layout's label, localised like any other.
    auto* continueButton = TextButton("ContinueButton", info, {}, "Continue", ButtonKind::Quiet);
    auto* continueRect = continueButton->rectTransform();
    // TextButton got an empty position, so the button is anchored to the page's foot and given the
    // same size as the retake button here.
    continueRect->SetAnchors({ 0.5f, 0 }, { 0.5f, 0 });
    continueRect->SetSizeDelta({ kButtonWidth + 2 * kMargin, kTouchTarget });
    continueRect->SetAnchoredPosition({ 0, continueY });
    // The label is taken as the button's first child. Without such a child the manager's label
    // field is set to null; with one, its box is widened to match the button.
    Engine::GameObject* continueText = continueButton->gameObject()->GetChild(0);
    auto* continueLabel = continueText ? continueText->GetComponent<Engine::TextElement>() : nullptr;
    if (continueText)
        OwnRect(*continueText)->SetSizeDelta({ kButtonWidth + 2 * kMargin, kTouchTarget });
    Bind(continueButton, &confidence, [](ConfidenceManager& c) { c.CloseConfidenceInformationPage(); });

    info->gameObject()->SetActive(false);
    confidence.confidencePage = info->gameObject();
    confidence.confidencePageText = text;
    confidence.confidencePageBanner = bannerImage;
    // Despite their names, this field and the next hold the text elements of the buttons, not the
    // buttons.
    confidence.retakeButton = retakeLabel;
    confidence.continueButtonOnConfidencePage = continueLabel;
}

}

void BuildConfidenceControls(RectTransform& page, Corvane::Scripts::Screens::ScreenResultatManager& manager)
{
    auto* confidence = page.gameObject()->AddComponent<ConfidenceManager>();
    BuildDebugOverlay(page);
    BuildPopup(page, *confidence);
    BuildInformationPage(page, *confidence);
    manager.confidenceManager = confidence;
    // Found by name, so the reader view must already be a child of the page when this runs;
    // otherwise the manager's readerView is left as it was.
    if (auto* view = page.gameObject()->FindChild("ReaderView"))
        confidence->readerView = RectTransform::Of(view);
    // Equals the popup's height plus the kMargin / 2 gap above it and as much again below.
    confidence->readerViewClearance = kPopupHeight + kMargin;
}

}
