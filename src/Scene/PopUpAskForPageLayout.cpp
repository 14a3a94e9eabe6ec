/*
 * Builds the page picker over an area and wires it to its PopUpAskForPage component. The component
 * is added before the controls because their handlers need it, and it receives the finished
 * controls through its fields at the end. The panel, the preview and the controls are siblings
 * under the picker, so creation order decides which is on top. The extract button alone runs a
 * callback from the caller; the other buttons and the page field call the component through weak
 * pointers.
 */
#include "Scene/PopUpAskForPageLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Scene/IconGlyphs.h"
#include "Scene/LayoutHelpers.h"
#include "Scripts/Screens/PopUpAskForPage.h"

#include <functional>

namespace Scene {

namespace {

using Corvane::Scripts::Screens::PopUpAskForPage;
using Engine::UI::Button;
using Engine::UI::Image;
using Engine::UI::RectTransform;

// The page row and the action row under the preview, with their gaps.
constexpr float kControlsHeight = kMargin + kTouchTarget + 24 + kTouchTarget + 24;

// Connects a click to a method of `target` without keeping the target alive: the listener holds a
// weak pointer, and a click that comes after the target is gone does nothing.
template <class Target>
void Bind(Button* button, Target* target, std::function<void(Target&)> handler)
{
    Engine::WeakPtr<Target> weak(target);
    button->onClick.AddPersistentListener([weak, handler] {
        if (weak)
            handler(*weak);
    });
}

// A rectangle at the bottom centre of `parent`, `y` above its bottom edge.
RectTransform* BottomBox(const char* name, RectTransform* parent, float x, float y, Engine::Vector2 size)
{
    auto* rect = RectTransform::Create(name, parent);
    rect->SetAnchors({ 0.5f, 0 }, { 0.5f, 0 });
    // With the pivot on the lower edge, `y` is the distance to the bottom of the box and not to
    // its centre, so a change of height grows the box upwards only.
    rect->SetPivot({ 0.5f, 0 });
    rect->SetAnchoredPosition({ x, y });
    rect->SetSizeDelta(size);
    return rect;
}

// A square touch target whose corner radius is half its side, which makes it a disc. The disc is
// also the button's target graphic.
Button* RoundIconButton(const char* name, RectTransform* parent, float x, float y, char32_t glyph)
{
    auto* rect = BottomBox(name, parent, x, y, { kTouchTarget, kTouchTarget });
    auto* disc = rect->gameObject()->AddComponent<Image>();
    disc->SetColor(Palette::hairline);
    disc->SetCornerRadius(kTouchTarget / 2);
    Icon("icon", rect, { 0, 0 }, glyph, 72, Palette::primary);
    auto* button = rect->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(disc);
    return button;
}

// One of the two actions along the bottom: `side` -1 at left, 1 at right, each half the panel.
Button* ActionButton(const char* name, RectTransform* picker, const std::string& key, ButtonKind kind, int side)
{
    // Two buttons and the gap of 24 between them fill the panel's inner width.
    const float width = (kTextWidth - 2 * kMargin - 24) / 2;
    auto* button = TextButton(name, picker, { 0, 0 }, key, kind);
    auto* rect = OwnRect(*button->gameObject());
    rect->SetAnchors({ 0.5f, 0 }, { 0.5f, 0 });
    rect->SetPivot({ 0.5f, 0 });
    // The centres lie half a button and half the gap from the middle. With a width of 400 they
    // would be at -212 and 212, the inner edges at -12 and 12, leaving the gap of 24.
    rect->SetAnchoredPosition({ float(side) * (width + 24) / 2, kMargin });
    rect->SetSizeDelta({ width, kTouchTarget });
    // The label is a child with a size of its own and has to follow the button's new width. It is
    // found by the name "Text", which TextButton must keep.
    OwnRect(*button->gameObject()->FindChild("Text"))->SetSizeDelta({ width, kTouchTarget });
    return button;
}

// Text for the page row: the typed number, the slash and the total. It lets taps through, so the
// one inside the page field does not take them from the field.
Engine::TextElement* PlainLabel(const char* name, RectTransform* parent, float x, float y, Engine::Vector2 size, float fontSize)
{
    auto* rect = BottomBox(name, parent, x, y, size);
    auto* text = rect->gameObject()->AddComponent<Engine::TextElement>();
    text->SetFontSize(fontSize);
    text->SetColor(Palette::text);
    text->SetRaycastTarget(false);
    text->SetHorizontalAlignment(Engine::HorizontalAlignment::Center);
    text->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
    return text;
}

}

Engine::GameObject* BuildPopUpAskForPage(RectTransform* area, std::function<void()> onExtract)
{
    // The picker is the panel's area; the dimming reaches past it to the page's edges.
    auto* picker = RectTransform::Create("PdfViewer", area);
    picker->Stretch();
    // Positive at the lower left and negative at the upper right: both offsets move the edges
    // inwards by the margin.
    picker->SetOffsetMin({ kMargin, kMargin });
    picker->SetOffsetMax({ -kMargin, -kMargin });
    auto* dim = RectTransform::Create("Dim", picker);
    dim->Stretch();
    // These offsets cancel the picker's own inset, so a change to one pair needs the same change
    // to the other.
    dim->SetOffsetMin({ -kMargin, -kMargin });
    dim->SetOffsetMax({ kMargin, kMargin });
    dim->gameObject()->AddComponent<Image>()->SetColor(Palette::dimmed);
    // Only a background: the controls are not its children but come later under the picker, and so
    // are drawn over it.
    auto* panel = RectTransform::Create("Panel", picker);
    panel->Stretch();
    auto* panelImage = panel->gameObject()->AddComponent<Image>();
    panelImage->SetColor(Palette::white);
    panelImage->SetCornerRadius(kCornerRadius);

    auto* pickerScript = picker->gameObject()->AddComponent<PopUpAskForPage>();

    auto* top = RectTransform::Create("TopZone", picker);
    // Anchored along the whole top edge: a width of 0 here means as wide as the picker, and the
    // height runs down from the top.
    top->SetAnchors({ 0, 1 }, { 1, 1 });
    top->SetPivot({ 0.5f, 1 });
    top->SetSizeDelta({ 0, kTopBarHeight });
    auto* title = Label("Title", top, { 0, 0 }, "Choose a page", kTitleSize, Palette::primary, kTextWidth - 2 * kMargin);
    OwnRect(*title->gameObject())->SetSizeDelta({ kTextWidth - 2 * kMargin, kTopBarHeight });

    // The preview keeps the page's shape: the picker sizes it to each page image (ResizePdfVizualisation).
    auto* background = BottomBox("PdfBackground", picker, 0, kControlsHeight, { kTextWidth - 2 * kMargin, 900 });
    background->gameObject()->AddComponent<Image>()->SetColor(Palette::hairline);
    auto* preview = RectTransform::Create("PdfPageImage", background);
    preview->Stretch();
    // Leaves 4 of the grey background around the page image as a frame. The image is stretched, so
    // it follows when the background is resized.
    preview->SetOffsetMin({ 4, 4 });
    preview->SetOffsetMax({ -4, -4 });
    auto* previewImage = preview->gameObject()->AddComponent<Engine::UI::RawImage>();
    previewImage->SetRaycastTarget(false);

    // Starts off and overlaps the rows below, from 100 up to 1300. It is created before the
    // buttons, so they stay drawn over it.
    auto* full = BottomBox("FullScreen", picker, 0, 100, { kTextWidth - 2 * kMargin, 1200 });
    auto* fullImage = full->gameObject()->AddComponent<Engine::UI::RawImage>();
    fullImage->SetRaycastTarget(false);
    full->gameObject()->SetActive(false);

    // The page row: previous, the page field over its underline, "/ N", next.
    const float rowY = kMargin + kTouchTarget + 24;
    // Across the row the field spans -190 to -10, the slash -4 to 44 and the total 50 to 170, with
    // the round buttons centred at -300 and 300.
    auto* previous = RoundIconButton("PrevButton", picker, -300, rowY, kPreviousGlyph);
    Bind<PopUpAskForPage>(previous, pickerScript, [](PopUpAskForPage& p) { p.OnPrevButtonClick(); });
    auto* next = RoundIconButton("NextButton", picker, 300, rowY, kNextGlyph);
    Bind<PopUpAskForPage>(next, pickerScript, [](PopUpAskForPage& p) { p.OnNextButtonClick(); });
    auto* fieldRect = BottomBox("PageInput", picker, -100, rowY, { 180, kTouchTarget });
    auto* fieldImage = fieldRect->gameObject()->AddComponent<Image>();
    fieldImage->SetColor(Palette::hairline);
    fieldImage->SetCornerRadius(kCornerRadius);
    auto* fieldLabel = PlainLabel("Text", fieldRect, 0, 0, { 180, kTouchTarget }, kBodySize + 8);
    // The field gets its box and its label ready made, so both are created first. The handler
    // holds a weak pointer, as Bind does, but also passes on the text.
    auto* field = PageNumberField(fieldRect, fieldImage, fieldLabel, [weak = Engine::WeakPtr<PopUpAskForPage>(pickerScript)](const std::string& text) {
        if (weak)
            weak->OnValueEndEdit(text);
    });
    PlainLabel("Slash", picker, 20, rowY, { 48, kTouchTarget }, kBodySize + 8)->SetText("/");
    auto* total = PlainLabel("TotalPages", picker, 110, rowY, { 120, kTouchTarget }, kBodySize + 8);

    // The actions: extract or see the stored result, side by side with cancel.
    auto* extract = ActionButton("ExtractButton", picker, "Read this page", ButtonKind::Primary, 1);
    // The caller's function is connected as it is, without the weak pointer of Bind, so its
    // lifetime is the caller's concern. It is moved from and must not be used below.
    extract->onClick.AddPersistentListener(std::move(onExtract));
    auto* switchToResult = ActionButton("SwitchButton", picker, "See the text", ButtonKind::Primary, 1);
    Bind<PopUpAskForPage>(switchToResult, pickerScript, [](PopUpAskForPage& p) { p.CheckForTempAndShowResult(); });
    // It occupies the same place as the extract button and is drawn over it, so only one of the
    // two should be on at a time; the picker opens with extract.
    switchToResult->gameObject()->SetActive(false);
    auto* cancel = ActionButton("CancelButton", picker, "Cancel", ButtonKind::Quiet, -1);
    Bind<PopUpAskForPage>(cancel, pickerScript, [](PopUpAskForPage& p) { p.OnCancelClick(); });

    // The component finds its controls only through these fields, so a control replaced above must
    // be assigned here too.
    pickerScript->pdfPageImage = previewImage;
    pickerScript->fullScreenImage = fullImage;
    pickerScript->nextButton = next->gameObject();
    pickerScript->prevButton = previous->gameObject();
    pickerScript->switchButton = switchToResult->gameObject();
    pickerScript->extractButton = extract->gameObject();
    pickerScript->cancelButton = cancel->gameObject();
    pickerScript->pdfBackground = background->gameObject();
    pickerScript->topZone = top->gameObject();
    pickerScript->fullScreen = full->gameObject();
    pickerScript->pageInput = field;
    pickerScript->totalPageOutput = total;
    pickerScript->titleText = title;

    // Returned switched off; the caller decides when to show it.
    picker->gameObject()->SetActive(false);
    return picker->gameObject();
}

}
