/*
 * Builds the picture-editing page in code: two full-page layers, one for the preview with its
 * timed wait and one for the editor, plus a renderer object outside the page. Small helpers each
 * make one piece of the tree and return the part the caller has to wire. BuildScreenEditImage adds
 * the manager before the layers, because the click and slider bindings need it, and stores
 * pointers to the pieces in its fields. Both layers are left inactive, so neither shows until it
 * is switched on. Input then goes from buttons and sliders to the manager's handlers, while the
 * crop handles are tied to their CropFrame.
 */
#include "Scene/ScreenEditImageLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Scene/IconGlyphs.h"
#include "Scene/LayoutHelpers.h"
#include "Scripts/Screens/ScreenImageEditionManager.h"
#include "Scripts/Tools/ImageEdition/CropDot.h"
#include "Scripts/Tools/ImageEdition/CropFrame.h"
#include "Scripts/Tools/ImageEdition/EditionImageDisplay.h"
#include "Scripts/Tools/ImageEdition/EditionRendering.h"
#include "Scripts/Tools/ImageEdition/MaskStrokeDisplay.h"
#include "Scripts/UI/ActivableButton.h"

#include <functional>
#include <string>

namespace Scene {

namespace {

using Corvane::Scripts::Screens::ScreenImageEditionManager;
using Engine::UI::Button;
using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::Slider;
namespace ImageEdition = Corvane::Scripts::Tools::ImageEdition;


// Above the bottom bar: the slider of the open mode and its caption.
constexpr float kToolPanelHeight = 200;
// Under the top bar: the brush's line of help.
constexpr float kInfoStripHeight = 96;
constexpr float kIconSize = 64;
constexpr float kSliderWidth = 900;
constexpr float kSliderKnob = 72;
// The touch target is larger than the visible dot, so a finger can miss the dot and still take
// hold of the handle.
constexpr float kHandleSize = kTouchTarget;
constexpr float kHandleDot = 44;
constexpr float kFrameLine = 4;

using Handler = std::function<void(ScreenImageEditionManager&)>;

// The area the image is fitted in, between the bars: the same in the preview and in the editor.
RectTransform* ImageArea(const char* name, RectTransform* parent)
{
    // The lower inset counts the tool panel and a gap of 24, and the upper one the help strip,
    // even for the preview, which has no slider. With one set of insets the picture need not jump
    // or change size between preview and editor. Positive offsets at the lower left and negative
    // ones at the upper right both move inwards.
    auto* area = FullPageBox(name, parent);
    area->SetOffsetMin({ kMargin, kBottomBarHeight + kToolPanelHeight + 24 });
    area->SetOffsetMax({ -kMargin, -kTopBarHeight - kInfoStripHeight });
    return area;
}

// A touch target of `width` in a bar: a white icon over its caption. The icon is the button's graphic, so a button
// that cannot be used shows it at the disabled opacity. `highlight` gives it a primary panel behind, shown while
// its tool is on (its activation display).
Button* ToolButton(const char* name, RectTransform* bar, Engine::Vector2 anchor, float x, float width, float height, char32_t glyph,
    const std::string& caption, Corvane::Scripts::UI::ActivableButton** highlight = nullptr)
{
    // Both anchors are the same point of the bar, so the button keeps its given size and `x` is
    // measured from that point.
    auto* rect = RectTransform::Create(name, bar);
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition({ x, 0 });
    rect->SetSizeDelta({ width, height });
    rect->gameObject()->AddComponent<Image>()->SetColor(Palette::clear); // the touch area
    if (highlight) {
        // The panel leaves 8 free on each side, and it is made before the icon and caption so that
        // they are drawn over it.
        auto* panel = Box("Active", rect, { 0, 0 }, { width - 16, height - 16 });
        auto* panelImage = panel->gameObject()->AddComponent<Image>();
        panelImage->SetColor(Palette::primary);
        panelImage->SetCornerRadius(kCornerRadius);
        panelImage->SetRaycastTarget(false);
        panel->gameObject()->SetActive(false);
        *highlight = rect->gameObject()->AddComponent<Corvane::Scripts::UI::ActivableButton>();
        (*highlight)->activationDisplay = panelImage;
    }
    // The icon's middle lies 64 * 0.75 + 12 = 60 below the button's top edge. The caption is
    // placed from the bottom edge instead, so a taller bar widens the gap between the two.
    auto* icon = Icon("icon", rect, { 0, height / 2 - kIconSize * 0.75f - 12 }, glyph, kIconSize, Palette::white);
    Label("Caption", rect, { 0, -height / 2 + kSmallestTextSize + 8 }, caption, kSmallestTextSize, Palette::white, width + 16);
    return IconButton(rect, icon);
}

// A slider across the tool panel with its caption above, hidden until its mode opens. The knob's slide area is
// inset by half a knob, so the ends of the track are the ends of the range.
Slider* ToolSlider(const char* name, RectTransform* panel, const std::string& caption, float minValue, float maxValue, float value)
{
    // The slider sits 36 below the panel's middle and its caption 96 above the slider, that is 60
    // above the panel's middle. All three sliders get this same place, so no more than one should
    // be active at a time.
    auto* rect = Box(name, panel, { 0, -36 }, { kSliderWidth, kTouchTarget });
    // The clear image catches touches over the slider's full height; track, fill and knob let them
    // through, so a touch beside the thin bar counts too.
    rect->gameObject()->AddComponent<Image>()->SetColor(Palette::clear);
    // 900 - 72 = 828: the track begins 36 from the left and ends 36 from the right. At either end
    // of the range the knob's middle is on the end of the track and its edge on the edge of the
    // slider.
    auto* track = Box("Background", rect, { 0, 0 }, { kSliderWidth - kSliderKnob, 12 });
    auto* trackImage = track->gameObject()->AddComponent<Image>();
    trackImage->SetColor(Palette::white.WithAlpha(Palette::disabledAlpha));
    trackImage->SetCornerRadius(6);
    trackImage->SetRaycastTarget(false);
    auto* fillArea = Box("Fill Area", rect, { 0, 0 }, { kSliderWidth - kSliderKnob, 12 });
    auto* fill = RectTransform::Create("Fill", fillArea);
    fill->Stretch();
    auto* fillImage = fill->gameObject()->AddComponent<Image>();
    fillImage->SetColor(Palette::accent);
    fillImage->SetCornerRadius(6);
    fillImage->SetRaycastTarget(false);
    auto* slideArea = Box("Handle Slide Area", rect, { 0, 0 }, { kSliderWidth - kSliderKnob, kTouchTarget });
    auto* knob = Box("Handle", slideArea, { 0, 0 }, { kSliderKnob, kSliderKnob });
    knob->SetAnchors({ 0, 0.5f }, { 0, 0.5f });
    auto* knobImage = knob->gameObject()->AddComponent<Image>();
    knobImage->SetColor(Palette::white);
    knobImage->SetCornerRadius(kSliderKnob / 2);
    knobImage->SetRaycastTarget(false);
    Label("Caption", rect, { 0, 96 }, caption, kCaptionSize, Palette::white, kSliderWidth);
    auto* slider = rect->gameObject()->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(knob);
    // The range is set before the value, so that the start value is taken against the final
    // limits. Setting it without notice, and before the caller adds a listener, keeps the building
    // of the page from running a handler.
    slider->SetMinValue(minValue);
    slider->SetMaxValue(maxValue);
    slider->SetValueWithoutNotify(value);
    rect->gameObject()->SetActive(false);
    return slider;
}

// The crop frame over the displayed image: a clear body that drags, four white edges, and a handle on each corner
// and edge (a touch target around a round dot, the dot its first child).
RectTransform* CropFrameOver(RectTransform* display)
{
    // As a stretched child of the display, the frame covers the whole image at first.
    auto* frame = RectTransform::Create("CropFrame", display);
    frame->Stretch();
    frame->gameObject()->AddComponent<Image>()->SetColor(Palette::clear);
    auto* body = frame->gameObject()->AddComponent<ImageEdition::CropFrame>();
    // Each edge is anchored along one side of the frame, and its size is what is added to that
    // span. EdgeTop runs from (0, 1) to (1, 1) with an addition of (0, 4): as wide as the frame,
    // whatever its width, and 4 high. The lines thus follow when the frame is resized.
    const struct {
        const char* name;
        Engine::Vector2 min, max, size;
    } edges[] = {
        { "EdgeTop", { 0, 1 }, { 1, 1 }, { 0, kFrameLine } },
        { "EdgeBottom", { 0, 0 }, { 1, 0 }, { 0, kFrameLine } },
        { "EdgeLeft", { 0, 0 }, { 0, 1 }, { kFrameLine, 0 } },
        { "EdgeRight", { 1, 0 }, { 1, 1 }, { kFrameLine, 0 } },
    };
    for (const auto& edge : edges) {
        auto* line = RectTransform::Create(edge.name, frame);
        line->SetAnchors(edge.min, edge.max);
        line->SetSizeDelta(edge.size);
        auto* image = line->gameObject()->AddComponent<Image>();
        image->SetColor(Palette::white);
        image->SetRaycastTarget(false);
    }
    // The anchor of each entry has to match its type: the anchor decides where the handle is seen,
    // while the type is what tells the CropDot which corner or edge it stands for.
    const struct {
        const char* name;
        ImageEdition::DotType type;
        Engine::Vector2 anchor;
    } handles[] = {
        { "TopLeft", ImageEdition::DotType::TopLeft, { 0, 1 } },
        { "TopCenter", ImageEdition::DotType::TopCenter, { 0.5f, 1 } },
        { "TopRight", ImageEdition::DotType::TopRight, { 1, 1 } },
        { "MiddleRight", ImageEdition::DotType::MiddleRight, { 1, 0.5f } },
        { "BottomRight", ImageEdition::DotType::BottomRight, { 1, 0 } },
        { "BottomCenter", ImageEdition::DotType::BottomCenter, { 0.5f, 0 } },
        { "BottomLeft", ImageEdition::DotType::BottomLeft, { 0, 0 } },
        { "MiddleLeft", ImageEdition::DotType::MiddleLeft, { 0, 0.5f } },
    };
    for (const auto& handle : handles) {
        auto* rect = RectTransform::Create(handle.name, frame);
        rect->SetAnchors(handle.anchor, handle.anchor);
        rect->SetSizeDelta({ kHandleSize, kHandleSize });
        rect->gameObject()->AddComponent<Image>()->SetColor(Palette::clear);
        // A corner radius of half the side, 22 of 44, turns the square into a disc.
        auto* ring = Box("Inner", rect, { 0, 0 }, { kHandleDot, kHandleDot });
        auto* inner = ring->gameObject()->AddComponent<Image>();
        inner->SetColor(Palette::white);
        inner->SetCornerRadius(kHandleDot / 2);
        inner->SetRaycastTarget(false);
        auto* dot = rect->gameObject()->AddComponent<ImageEdition::CropDot>();
        dot->dotType = handle.type;
        dot->frame = body;
    }
    frame->gameObject()->SetActive(false);
    return frame;
}

// The object is created without a parent, so hiding the page does not hide it, and building the
// page twice would make two of them.
ImageEdition::EditionRendering* BuildEditionRendering()
{
    auto* root = Engine::GameObject::Create("EditionRendering");
    return root->AddComponent<ImageEdition::EditionRendering>();
}

}

void BuildScreenEditImage(Engine::GameObject& page)
{
    auto* pageRect = OwnRect(page);
    pageRect->Stretch();
    // The renderer comes first, so it already exists when the manager's component is added.
    BuildEditionRendering();
    auto* edition = page.AddComponent<ScreenImageEditionManager>();
    edition->secondsToWait = 2;
    // This copy of the area hangs from the page itself and not from one of the two layers, so it
    // stays active while both are off. It draws nothing.
    edition->availableScreenRect = ImageArea("ImageArea", pageRect);

    // Preview phase: the photo, a tap on it opens the editor; the circle fills while the page waits.
    auto* previewPhase = FullPageBox("PreviewPhase", pageRect);
    previewPhase->gameObject()->AddComponent<Image>()->SetColor(Palette::dark);
    auto* hint = RectTransform::Of(Label("Hint", previewPhase, { 0, 0 }, "Tap the picture to edit it", kBodySize, Palette::white)->gameObject());
    hint->SetAnchors({ 0.5f, 1 }, { 0.5f, 1 });
    hint->SetAnchoredPosition({ 0, -kTopBarHeight / 2 - 24 });
    auto* previewArea = ImageArea("PreviewArea", previewPhase);
    // The frame starts with no size. The photo is stretched over it, so giving the frame a size
    // also sizes the photo.
    auto* previewFrame = Box("PreviewFrame", previewArea, { 0, 0 }, { 0, 0 });
    auto* previewImage = RectTransform::Create("Image", previewFrame);
    previewImage->Stretch();
    auto* preview = previewImage->gameObject()->AddComponent<Engine::UI::RawImage>();
    Bind(previewFrame->gameObject()->AddComponent<Button>(), edition, [](ScreenImageEditionManager& m) { m.OnPreviewClick(); });
    previewFrame->gameObject()->GetComponent<Button>()->SetTargetGraphic(preview);
    auto* circle = RectTransform::Create("LoadingCircle", previewPhase);
    circle->SetAnchors({ 0.5f, 0 }, { 0.5f, 0 });
    // The circle's middle is 40 above the height of a bottom bar and its radius is 80, so its foot
    // comes 40 below that height; the line of text is placed lower still.
    circle->SetAnchoredPosition({ 0, kBottomBarHeight + 40 });
    circle->SetSizeDelta({ 160, 160 });
    // The inner disc has the colour of the layer's background, so the circle looks like a hollow
    // ring: 160 across, less 20 on each side, leaves a middle of 120. What comes back is the part
    // that fills, which the manager gets as `loadingCircle`.
    auto* fill = BuildProgressCircle(circle, { .size = 160, .ringWidth = 20, .track = Palette::loaderTrack, .fill = Palette::accent, .inner = Palette::dark });
    auto* waitLine = Label("Text", previewPhase, { 0, 0 }, "Your text will be read in a moment", kBodySize, Palette::white);
    auto* waitRect = RectTransform::Of(waitLine->gameObject());
    waitRect->SetAnchors({ 0.5f, 0 }, { 0.5f, 0 });
    waitRect->SetAnchoredPosition({ 0, kBottomBarHeight / 2 - 24 });
    previewPhase->gameObject()->SetActive(false);
    // In spite of its name this field holds the whole preview layer, so switching it acts on the
    // photo, the hint and the circle too.
    edition->animationBackground = previewPhase->gameObject();
    edition->capturePreviewFrame = previewFrame;
    edition->capturePreview = preview;
    edition->loadingCircle = fill;

    // Editor.
    auto* editor = FullPageBox("Edition", pageRect);
    editor->gameObject()->AddComponent<Image>()->SetColor(Palette::dark);
    auto* displayArea = ImageArea("DisplayArea", editor);
    // The mask and the crop frame are stretched children of this rectangle, so sizing it alone
    // keeps them aligned with the image.
    auto* displayRect = Box("ImageDisplay", displayArea, { 0, 0 }, { 0, 0 });
    auto* display = displayRect->gameObject()->AddComponent<ImageEdition::EditionImageDisplay>();
    display->SetRaycastTarget(false);
    auto* maskRect = RectTransform::Create("MaskDisplay", displayRect);
    maskRect->Stretch();
    auto* mask = maskRect->gameObject()->AddComponent<ImageEdition::MaskStrokeDisplay>();
    // The stroke under way shows in the accent so that it stands out on paper; painted, it turns to paper.
    mask->SetColor(Palette::accent);
    maskRect->gameObject()->SetActive(false);
    auto* frame = CropFrameOver(displayRect);
    edition->imageEditionDisplay = display;
    edition->maskDisplay = mask;
    edition->cropFrame = frame;

    auto* info = Label("MaskingInfo", editor, { 0, 0 }, "Paint over what should not be read", kCaptionSize, Palette::white);
    auto* infoRect = RectTransform::Of(info->gameObject());
    infoRect->SetAnchors({ 0.5f, 1 }, { 0.5f, 1 });
    // This is the middle of the strip that ImageArea leaves free under the top bar, so the help
    // does not cover the picture.
    infoRect->SetAnchoredPosition({ 0, -kTopBarHeight - kInfoStripHeight / 2 });
    info->gameObject()->SetActive(false);
    edition->maskingInfo = info->gameObject();

    auto* top = Bar("TopMenu", editor, kTopBarHeight, 1);
    // 160 wide buttons leave room for the done button and for captions such as "Original" at the smallest size.
    const float topWidth = 160, topButton = kTopBarHeight - 8;
    Bind(ToolButton("BackButton", top, { 0, 0.5f }, kMargin + topWidth / 2, topWidth, topButton, kBackGlyph, "Back"), edition,
        [](ScreenImageEditionManager& m) { m.OnCancelButton(); });
    // The three middle buttons stand 180 apart, which leaves gaps of 20. They are centred on -30
    // and not 0 because Done is 220 wide and Back 160: the middle of the space between those two
    // lies (160 - 220) / 2 = -30 from the bar's middle.
    auto* undo = ToolButton("UndoButton", top, { 0.5f, 0.5f }, -210, topWidth, topButton, kUndoGlyph, "Undo");
    Bind(undo, edition, [](ScreenImageEditionManager& m) { m.OnUndoButton(); });
    auto* redo = ToolButton("RedoButton", top, { 0.5f, 0.5f }, -30, topWidth, topButton, kRedoGlyph, "Redo");
    Bind(redo, edition, [](ScreenImageEditionManager& m) { m.OnRedoButton(); });
    Bind(ToolButton("ResetButton", top, { 0.5f, 0.5f }, 150, topWidth, topButton, kResetGlyph, "Reset"), edition,
        [](ScreenImageEditionManager& m) { m.OnResetImageClick(); });
    auto* end = RectTransform::Create("EndButton", top);
    end->SetAnchors({ 1, 0.5f }, { 1, 0.5f });
    end->SetAnchoredPosition({ -kMargin - 110, 0 });
    end->SetSizeDelta({ 220, kTouchTarget });
    auto* endImage = end->gameObject()->AddComponent<Image>();
    endImage->SetColor(Palette::accent);
    endImage->SetCornerRadius(kCornerRadius);
    // Inside the 220 wide button the icon covers -96 to -40 and the caption's box -38 to 98, so a
    // longer caption needs new positions or a wider button.
    Icon("icon", end, { -68, 0 }, kCheckGlyph, 56, Palette::dark);
    Label("Caption", end, { 30, 0 }, "Done", kCaptionSize, Palette::dark, 136);
    auto* endButton = end->gameObject()->AddComponent<Button>();
    endButton->SetTargetGraphic(endImage);
    Bind(endButton, edition, [](ScreenImageEditionManager& m) { m.OnEndEditButton(); });
    edition->undoButton = undo;
    edition->redoButton = redo;

    auto* panel = RectTransform::Create("ToolPanel", editor);
    panel->SetAnchors({ 0, 0 }, { 1, 0 });
    // With the pivot at its foot, the panel stands on the top edge of the bottom bar; a width of 0
    // added to stretched anchors means the full width of the editor.
    panel->SetPivot({ 0.5f, 0 });
    panel->SetAnchoredPosition({ 0, kBottomBarHeight });
    panel->SetSizeDelta({ 0, kToolPanelHeight });
    auto* rotation = ToolSlider("RotationSlider", panel, "Turn", -180, 180, 0);
    rotation->SetWholeNumbers(true);
    // The listener holds the manager weakly, so a change that arrives after the manager is gone
    // does nothing. The other two sliders do the same.
    rotation->onValueChanged.AddPersistentListener([weak = Engine::WeakPtr<ScreenImageEditionManager>(edition)](float value) {
        if (weak)
            weak->OnRotationSliderValueChanged(value);
    });
    auto* brightness = ToolSlider("BrightnessSlider", panel, "Brightness", 0, 2, 1);
    brightness->onValueChanged.AddPersistentListener([weak = Engine::WeakPtr<ScreenImageEditionManager>(edition)](float value) {
        if (weak)
            weak->OnBrightnessSliderValueChanged(value);
    });
    auto* brush = ToolSlider("BrushSlider", panel, "Brush size", 0, 2, 1);
    // Whole numbers over 0 to 2 leave three brush stops, 0, 1 and 2, starting on the middle one;
    // the handler still receives them as a float.
    brush->SetWholeNumbers(true);
    brush->onValueChanged.AddPersistentListener([weak = Engine::WeakPtr<ScreenImageEditionManager>(edition)](float value) {
        if (weak)
            weak->OnBrushSizeSliderValueChanged(value);
    });
    edition->rotationSlider = rotation;
    edition->brightnessSlider = brightness;
    edition->brushSlider = brush;

    auto* bottom = Bar("BottomMenu", editor, kBottomBarHeight, 0);
    const float modeWidth = 300, modeHeight = kBottomBarHeight - 16;
    // Passing the address of this pointer is what makes ToolButton add the highlight panel and its
    // ActivableButton. The component stays on its button when the next call overwrites the
    // pointer.
    Corvane::Scripts::UI::ActivableButton* activable = nullptr;
    // Buttons 300 wide at a spacing of 330 leave gaps of 30 and take 960 in all, from -480 to 480.
    Bind(ToolButton("TransformButton", bottom, { 0.5f, 0.5f }, -330, modeWidth, modeHeight, kCropRotateGlyph, "Crop and turn", &activable), edition,
        [](ScreenImageEditionManager& m) { m.OnCropClick(); });
    Bind(ToolButton("BrightnessButton", bottom, { 0.5f, 0.5f }, 0, modeWidth, modeHeight, kBrightnessGlyph, "Brightness", &activable), edition,
        [](ScreenImageEditionManager& m) { m.OnBrightnessClick(); });
    Bind(ToolButton("MaskButton", bottom, { 0.5f, 0.5f }, 330, modeWidth, modeHeight, kBrushGlyph, "Mask", &activable), edition,
        [](ScreenImageEditionManager& m) { m.OnMaskClick(); });
    edition->BottomMenu = bottom->gameObject();
    editor->gameObject()->SetActive(false);
    // As with the preview, the field holds the whole editor layer, bars and tools included, and
    // not just its dark background.
    edition->editionBackground = editor->gameObject();
}

}
