/*
 * Builds the settings popup as a tree of objects and wires its widgets to the PopupSettingsManager
 * put on the popup itself. Three scrolling sub-screens (display, languages, speech) are filled by
 * builder functions that place rows at a Column cursor and move it down, so the order of the calls
 * is the order on the screen. The builders store the widgets in the manager's fields, and the
 * listeners reach it again through weak pointers. The manager therefore has to exist before the
 * rows, and the screens before the router and the header's tabs. The tree is handed back inactive.
 */
#include "Scene/PopupSettingsLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "Scene/IconGlyphs.h"
#include "Scene/LayoutHelpers.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Managers/ColorToggleManager.h"
#include "Scripts/Screens/PopupSettings/PopupSettingsManager.h"
#include "Scripts/Tools/CloudService/AI/SimplificationLevelSetting.h"
#include "Scripts/Tools/CloudService/AI/SimplificationLevelSlierValueToText.h"
#include "Scripts/Tools/Rendering/AppGradientAssets.h"
#include "Scripts/Tools/Rendering/HtmlColor.h"
#include "Scripts/Tools/Rendering/MarkColorDictionnary.h"
#include "Scripts/Tools/Router/PopupSettingScreenRouter.h"
#include "Scripts/Tools/Translation/UILocalizeText.h"
#include "Scripts/UI/ConfusionCellManager.h"
#include "Scripts/UI/CorvaneSwitch.h"
#include "Scripts/UI/InputFieldText.h"
#include "Scripts/UI/SettingsTabMarker.h"
#include "Scripts/UI/SliderReleaseEventData.h"
#include "Scripts/UI/VoiceSpeedSliderValueToText.h"

#include <algorithm>
#include <string>

namespace Scene {

namespace {

using Corvane::Scripts::Screens::PopupSettingsManager;
using Engine::UI::Image;
using Engine::UI::RectTransform;


// The landscape page's reference width.
constexpr float kLandscapeWidth = 1920;
constexpr float kGap = 24;
constexpr float kCaptionHeight = 48;
// The space the tabs take from the panel's top. BuildScreen leaves one more gap above the header,
// so a scroll view starts 24 below the tabs' lower edge.
constexpr float kHeaderHeight = kTouchTarget + kGap;
// Preset groups three to a row, so that a Japanese pair with its wide blank keeps to one line; themes four.
constexpr int kGroupsPerRow = 3;
constexpr int kThemesPerRow = 4;
// These limits go straight to the sliders as their end values, and the sliders step in whole
// numbers, so they should stay whole themselves.
constexpr float kFontSizeMin = 20, kFontSizeMax = 80;
constexpr float kSpacingMin = 0, kSpacingMax = 120;

// The reader's text on a theme: black on the light backgrounds, white on the dark ones (stored as "000000" and
// "FFFFFF", the first theme matching the default settings).
constexpr Engine::Color kReaderTextOnLight = Engine::Color::black();
constexpr Engine::Color kReaderTextOnDark = Engine::Color::white();

// Rows are placed down a column of the scroll content, from its top.
struct Column {
    // The parent of the rows. Several cursors may share one content: the two columns of a screen
    // differ in x and each keeps its own y.
    RectTransform* content;
    float x;      // centre, from the content's centre
    float width;
    float y = 0;  // next free line, downwards from the top (positive)
};

// Puts a row's top edge at the cursor but does not move the cursor: the caller adds the height and
// the gap itself. That lets two boxes share a line, as the gradient buttons do with their own
// width and x. A negative width stands for the column's whole width, and x is measured from the
// column's centre.
RectTransform* RowBox(const char* name, Column& column, float height, float width = -1, float x = 0)
{
    auto* rect = RectTransform::Create(name, column.content);
    // Both anchors and the pivot are at the top centre. The size delta is then the row's real
    // size, and a positive cursor turns into a negative y that runs down from the content's top.
    rect->SetAnchors({ 0.5f, 1 }, { 0.5f, 1 });
    rect->SetPivot({ 0.5f, 1 });
    rect->SetAnchoredPosition({ column.x + x, -column.y });
    rect->SetSizeDelta({ width < 0 ? column.width : width, height });
    return rect;
}

// Writes a caption at the left of the column and moves the cursor by the caption's height alone,
// without a gap, so that the control sits right under it. If the caller passes `row`, that box is
// used and `name` is ignored; it must already have been placed at the current cursor, because the
// cursor moves in both cases.
void Caption(const char* name, Column& column, const std::string& key, RectTransform* row = nullptr)
{
    auto* rect = row ? row : RowBox(name, column, kCaptionHeight);
    auto* text = Label("Text", rect, { 0, 0 }, key, kCaptionSize, Palette::secondaryText, column.width);
    text->SetHorizontalAlignment(Engine::HorizontalAlignment::Left);
    // The text box takes the column's full width, so that left-aligned text begins at the column's
    // left edge and not at the edge of a narrower centred box.
    OwnRect(*text->gameObject())->SetSizeDelta({ column.width, kCaptionHeight });
    column.y += kCaptionHeight;
}

// What callers still need once a slider row stands: the slider for its listeners, the fill area
// for the voice speed marks, and the caption box for a value written at its right.
struct SliderParts {
    Engine::UI::Slider* slider = nullptr;
    RectTransform* fillArea = nullptr;
    RectTransform* caption = nullptr;
};

// A captioned slider row: the track, its fill and a round handle, whole numbers between min and max.
SliderParts BuildSliderRow(const char* name, Column& column, const std::string& caption, float min, float max, PopupSettingsManager* manager)
{
    const std::string captionName = std::string(name) + "Caption";
    SliderParts parts;
    // The caption's box is made here and not inside Caption, so that it can be returned in the
    // parts; ValueName later adds its text to it.
    parts.caption = RowBox(captionName.c_str(), column, kCaptionHeight);
    Caption(captionName.c_str(), column, caption, parts.caption);
    auto* rect = RowBox(name, column, kTouchTarget);
    column.y += kTouchTarget + kGap;
    // First child: the touch area, reaching past the track by the insets the popup sets on it, so that the
    // slider keeps its own width to touch.
    auto* touch = RectTransform::Create("TouchArea", rect);
    // Stretched over the row and then widened: 111 more at each side and 25 more above and below,
    // so the area is 222 wider and 50 higher than the row. The image on it is clear but is left as
    // a raycast target.
    touch->Stretch();
    touch->SetOffsetMin({ -111, -25 });
    touch->SetOffsetMax({ 111, 25 });
    touch->gameObject()->AddComponent<Image>()->SetColor(Palette::clear);
    // The track, the fill area and the handle's slide area share one width, 64 less than the row.
    // That is the handle's own width, so half a handle of room remains at each end. BuildVoice
    // repeats the same 64 for its marks, so a change here must be made there too.
    auto* track = Box("Track", rect, { 0, 0 }, { column.width - 64, 16 });
    auto* trackImage = track->gameObject()->AddComponent<Image>();
    trackImage->SetColor(Palette::hairline);
    trackImage->SetCornerRadius(8);
    // The track, the fill and the knob all refuse raycasts, which leaves the touch area as the
    // row's surface for a finger.
    trackImage->SetRaycastTarget(false);
    parts.fillArea = Box("Fill Area", rect, { 0, 0 }, { column.width - 64, 16 });
    auto* fill = RectTransform::Create("Fill", parts.fillArea);
    fill->Stretch();
    auto* fillImage = fill->gameObject()->AddComponent<Image>();
    fillImage->SetColor(Palette::primary);
    fillImage->SetCornerRadius(8);
    fillImage->SetRaycastTarget(false);
    auto* slideArea = Box("Handle Slide Area", rect, { 0, 0 }, { column.width - 64, kTouchTarget });
    auto* handle = Box("Handle", slideArea, { 0, 0 }, { 64, 64 });
    handle->SetAnchors({ 0, 0.5f }, { 0, 0.5f });
    auto* knob = handle->gameObject()->AddComponent<Image>();
    knob->SetColor(Palette::primary);
    knob->SetCornerRadius(32);
    knob->SetRaycastTarget(false);

    parts.slider = rect->gameObject()->AddComponent<Engine::UI::Slider>();
    // The range is set before any caller has added a listener, so the values the slider takes
    // while it is being set up do not reach the manager as changes by the user.
    parts.slider->SetMinValue(min);
    parts.slider->SetMaxValue(max);
    parts.slider->SetWholeNumbers(true);
    parts.slider->SetFillRect(fill);
    parts.slider->SetHandleRect(handle);
    // All slider rows go into this list, the simplification level and the voice speed included,
    // not just those made by BuildSlider.
    manager->slidersToAdjust.push_back(parts.slider);
    return parts;
}

// A slider row for a setting known by its key. The slider's object also carries a
// SliderReleaseEventData with the slider and the key, so that one pair of manager methods can
// serve several settings. Two moments are reported: each change of value, and the release of the
// pointer.
Engine::UI::Slider* BuildSlider(const char* name, Column& column, const std::string& caption, const char* key, float min, float max,
    PopupSettingsManager* manager)
{
    auto* slider = BuildSliderRow(name, column, caption, min, max, manager).slider;
    auto* data = slider->gameObject()->AddComponent<SliderReleaseEventData>();
    data->slider = slider;
    data->key = key;
    // The listeners hold weak pointers and test them first, so an event that comes after the
    // manager or the data is gone does nothing.
    Engine::WeakPtr<PopupSettingsManager> weak(manager);
    Engine::WeakPtr<SliderReleaseEventData> weakData(data);
    // The key is wrapped in a std::string so that the text is compared and not the addresses.
    // Letter spacing has its own pair of handlers, which take the bare value or nothing; any other
    // key, a new one included, goes through the shared pair below.
    if (std::string(key) == "charSpacing") {
        slider->onValueChanged.AddPersistentListener([weak](float value) {
            if (weak)
                weak->OnCharSpacingUpdate(value);
        });
        slider->onPointerUp.AddPersistentListener([weak] {
            if (weak)
                weak->OnReleaseCharSpacingUpdate();
        });
    } else {
        // The value is left unnamed because the handler gets the data object, which leads to the
        // slider and its key.
        slider->onValueChanged.AddPersistentListener([weak, weakData](float) {
            if (weak && weakData)
                weak->OnSliderUpdate(*weakData);
        });
        slider->onPointerUp.AddPersistentListener([weak, weakData] {
            if (weak && weakData)
                weak->OnReleaseSliderUpdate(*weakData);
        });
    }
    return slider;
}

// A text that fills its parent, with 24 free at the left and right. It takes no string: the caller
// or a script writes one later. Callers move the offsets afterwards where an icon or a check mark
// needs room.
Engine::TextElement* PlainText(const char* name, RectTransform* parent, float size, Engine::Color color)
{
    auto* rect = RectTransform::Create(name, parent);
    rect->Stretch();
    rect->SetOffsetMin({ kGap, 0 });
    rect->SetOffsetMax({ -kGap, 0 });
    auto* text = rect->gameObject()->AddComponent<Engine::TextElement>();
    text->SetFontSize(size);
    text->SetColor(color);
    // Without raycasts a tap on the words goes through to the widget that holds them.
    text->SetRaycastTarget(false);
    text->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
    return text;
}

// The widgets take a text graphic: this one hands their texts on to the app's text element.
Engine::UI::TextGraphic* ShownIn(Engine::TextElement* text)
{
    // The relay is a child of the very text it writes to, so the two live and go together. Widgets
    // therefore hold the relay and not the TextElement; code that needs the element, such as
    // BuildTargetLanguage, has to go through `target`.
    auto* relay = RectTransform::Create("Shown", OwnRect(*text->gameObject()))->gameObject()->AddComponent<Corvane::UI::InputFieldText>();
    relay->target = text;
    relay->SetRaycastTarget(false);
    return relay;
}

// Returns the image it adds, so that the caller can make it a widget's target graphic or switch
// its raycasts off.
Image* Rounded(RectTransform* rect, Engine::Color color)
{
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    image->SetCornerRadius(kCornerRadius);
    return image;
}

// A captioned drop-down row whose value changes go to `handler`; its list shows six rows at a time.
Engine::UI::Dropdown* BuildDropdown(const char* name, const char* captionName, Column& column, const std::string& caption,
    PopupSettingsManager* manager, void (PopupSettingsManager::*handler)(int))
{
    // Caption moves the cursor itself, so the drop-down's box has to be made after it to land
    // below the caption.
    Caption(captionName, column, caption);
    auto* rect = RowBox(name, column, kTouchTarget);
    column.y += kTouchTarget + kGap;
    auto* background = Rounded(rect, Palette::hairline);
    auto* dropdown = rect->gameObject()->AddComponent<Engine::UI::Dropdown>();
    dropdown->SetTargetGraphic(background);
    auto* shown = PlainText("Label", rect, kBodySize, Palette::text);
    // The right inset grows from 24 to a whole touch target. The arrow is centred half a touch
    // target from the right edge, so a long value ends before it.
    OwnRect(*shown->gameObject())->SetOffsetMax({ -kTouchTarget, 0 });
    dropdown->SetCaptionText(ShownIn(shown));
    dropdown->SetItemHeight(kTouchTarget);
    dropdown->SetListMaxHeight(kTouchTarget * 6);
    dropdown->SetListColor(Palette::white);
    dropdown->SetCheckmarkColor(Palette::primary);
    // Makes the text of one list entry and returns its relay, as for the value shown above. Only
    // the left offset is changed, to 96; the right one keeps PlainText's 24.
    dropdown->itemLabelFactory = [](Engine::GameObject* item) -> Engine::UI::TextGraphic* {
        auto* text = PlainText("Item Label", OwnRect(*item), kBodySize, Palette::text);
        OwnRect(*text->gameObject())->SetOffsetMin({ 96, 0 });
        return ShownIn(text);
    };
    // BuildTargetLanguage looks this child up by the name "Arrow", so the two places must keep the
    // same name.
    Icon("Arrow", rect, { column.width / 2 - kTouchTarget / 2, 0 }, kExpandGlyph, 64, Palette::primary);
    Engine::WeakPtr<PopupSettingsManager> weak(manager);
    dropdown->onValueChanged.AddPersistentListener([weak, handler](int value) {
        // The brackets around the member access are needed: a call binds tighter than ->*, so
        // without them this would not compile. The handler is captured by value, as the parameter
        // is gone once the function returns.
        if (weak)
            (weak.get()->*handler)(value);
    });
    return dropdown;
}

void BuildFontList(Column& column, PopupSettingsManager* manager)
{
    // No options are added here; the layout only hands the drop-down to the manager.
    manager->fontDropdown = BuildDropdown("FontDropdown", "FontCaption", column, "Font", manager, &PopupSettingsManager::OnFontChange);
}

// A row with its text at left and the app's on/off switch at right; a click runs `handler` before the switch
// flips itself.
Corvane::UI::CorvaneSwitch* BuildSwitchRow(const char* name, Column& column, const std::string& key, PopupSettingsManager* manager,
    std::function<void(PopupSettingsManager&)> handler)
{
    constexpr float kSwitchWidth = 176;
    auto* rect = RowBox(name, column, kTouchTarget);
    column.y += kTouchTarget + kGap;
    // The text gets what the switch and one gap leave, and its centre moves left by half of both,
    // 88 + 12 = 100. In a column 1000 wide the text is 800 wide and runs from -500 to 300, and the
    // switch runs from 324 to 500.
    auto* text = Label("Text", rect, { -kSwitchWidth / 2 - kGap / 2, 0 }, key, kBodySize, Palette::text, column.width - kSwitchWidth - kGap);
    text->SetHorizontalAlignment(Engine::HorizontalAlignment::Left);
    OwnRect(*text->gameObject())->SetSizeDelta({ column.width - kSwitchWidth - kGap, kTouchTarget });
    auto* area = RectTransform::Create("Switch", rect);
    area->SetAnchors({ 1, 0.5f }, { 1, 0.5f });
    area->SetPivot({ 1, 0.5f });
    area->SetSizeDelta({ kSwitchWidth, kTouchTarget });
    area->gameObject()->AddComponent<Image>()->SetColor(Palette::clear);
    auto* toggle = OnOffSwitch(area, { 0, 0 });
    // This function adds no Button of its own: it looks for one on the area after OnOffSwitch has
    // been given that area. The two calls must keep this order.
    Bind(area->gameObject()->GetComponent<Engine::UI::Button>(), manager, std::move(handler));
    return toggle;
}

// A notice of one or two lines: an icon at left, the text beside it.
RectTransform* BuildNotice(const char* name, Column& column, char32_t glyph, const std::string& key, float height = 2 * kTouchTarget / 1.5f)
{
    auto* rect = RowBox(name, column, height);
    column.y += height + kGap;
    Icon("icon", rect, { -column.width / 2 + 40, 0 }, glyph, 56, Palette::primary);
    // Moving the centre by 48 and taking 96 off the width makes the text start 96 from the row's
    // left edge and end at its right edge. The icon, 56 wide and centred 40 from the left, covers
    // 12 to 68 and stays clear of it.
    auto* text = Label("Text", rect, { 48, 0 }, key, kCaptionSize, Palette::secondaryText, column.width - 96);
    text->SetHorizontalAlignment(Engine::HorizontalAlignment::Left);
    OwnRect(*text->gameObject())->SetSizeDelta({ column.width - 96, height });
    return rect;
}

// Two buttons share one line, and a click passes the gradient's name to the manager. The name is
// also used to find the colours, so it must match an entry of AppGradientAssets; without a match
// the button still appears, in the hairline colour.
void BuildGradientButtons(Column& column, PopupSettingsManager* manager)
{
    Caption("GradientCaption", column, "Colour gradient");
    const float width = (column.width - kGap) / 2;
    const auto gradients = Corvane::Scripts::Tools::Rendering::AppGradientAssets::Build();
    int index = 0;
    for (const char* name : { "Red", "Pink" }) {
        const auto found = std::find_if(gradients.begin(), gradients.end(), [&](const auto& g) { return g.name == name; });
        // The first button goes left of the centre and the second right. In a column 1000 wide
        // each is 488 wide with its centre at -256 or 256, so they cover -500 to -12 and 12 to
        // 500, with the gap of 24 between them.
        const float x = (index == 0 ? -1 : 1) * (width + kGap) / 2;
        auto* rect = RowBox((std::string(name) + "GradientButton").c_str(), column, kTouchTarget, width, x);
        // The gradient's two ends, side by side.
        auto* left = Rounded(rect, found != gradients.end() ? found->lightGradiant.topLeft : Palette::hairline);
        // The left colour fills the whole button, and this child covers its right half. The child
        // refuses raycasts, so that clicks land on the image below, which is the button's target
        // graphic.
        auto* right = RectTransform::Create("End", rect);
        right->Stretch();
        right->SetAnchors({ 0.5f, 0 }, { 1, 1 });
        Rounded(right, found != gradients.end() ? found->lightGradiant.topRight : Palette::hairline)->SetRaycastTarget(false);
        auto* frame = RectTransform::Create("SelectionFrame", rect);
        frame->Stretch();
        Icon("Check", frame, { 0, 0 }, kCheckGlyph, 64, Palette::white);
        // The frame with its check mark starts hidden in both buttons: nothing is shown as
        // selected until something switches a frame on.
        frame->gameObject()->SetActive(false);
        auto* button = rect->gameObject()->AddComponent<Engine::UI::Button>();
        button->SetTargetGraphic(left);
        // Copied into a string that the listener owns, so the handler does not depend on the
        // loop's pointer.
        const std::string gradient = name;
        Bind(button, manager, [gradient](PopupSettingsManager& m) { m.OnGradientClick(gradient); });
        // The list keeps the order of the loop, red first and pink second.
        manager->gradientButtons.push_back(rect->gameObject());
        ++index;
    }
    // The cursor moves once, after the loop, because both buttons stand on the same line. Moving
    // it inside the loop would push the second button down.
    column.y += kTouchTarget + kGap;
}

// The gaps lie only between cells, one fewer than the cells. A column 1000 wide gives (1000 - 72)
// / 4 = 232 for four to a row.
float CellWidth(const Column& column, int perRow) { return (column.width - (perRow - 1) * kGap) / perRow; }

// The centre of a cell, measured from the top centre of the grid's root, filling rows from the
// left. The index starts at 0. With a width of 1000 and four to a row, index 5 is row 1, slot 1: x
// is -500 + 116 + 256 = -128, and y is one and a half touch targets and one gap below the top. The
// column's own x is not used, since the root is already placed by it.
Engine::Vector2 CellCenter(const Column& column, int perRow, int index)
{
    const float width = CellWidth(column, perRow);
    const int row = index / perRow, slot = index % perRow;
    return { -column.width / 2 + width / 2 + slot * (width + kGap), -kTouchTarget / 2 - row * (kTouchTarget + kGap) };
}

void BuildConfusion(Column& column, PopupSettingsManager* manager)
{
    Caption("ConfusionCaption", column, "Letters I confuse");
    auto* rect = RowBox("ConfusionInputField", column, kTouchTarget);
    column.y += kTouchTarget + kGap;
    auto* background = Rounded(rect, Palette::hairline);
    auto* field = rect->gameObject()->AddComponent<Engine::UI::InputField>();
    field->SetTargetGraphic(background);
    field->SetTextComponent(ShownIn(PlainText("Text", rect, kBodySize, Palette::text)));
    auto* placeholder = PlainText("Placeholder", rect, kBodySize, Palette::secondaryText);
    placeholder->SetText("b d  p q");
    field->SetPlaceholder(placeholder);
    Engine::WeakPtr<PopupSettingsManager> weak(manager);
    // Every keystroke is saved: the per-frame check would undo typing that waits for the end of the edit.
    field->onValueChanged.AddPersistentListener([weak](const std::string& text) {
        if (weak)
            weak->OnConfusionEnter(text);
    });
    manager->confusionInputField = field;

    // Room for the most preset groups a UI language has (13 in Japanese).
    constexpr int kMostCells = 13;
    // Rounds up: (13 + 3 - 1) / 3 gives 5 rows, with 4 gaps between them. The height is reserved
    // in full even when fewer cells are made, so the rows below do not move with the number of
    // groups.
    const int rows = (kMostCells + kGroupsPerRow - 1) / kGroupsPerRow;
    const float height = rows * kTouchTarget + (rows - 1) * kGap;
    auto* root = RowBox("ConfusionCells", column, height);
    column.y += height + kGap;
    manager->confusionCellsRoot = root;
    // Used only for its width, with x at 0 because the root already sits on the column's centre.
    // The lambda below copies it: it is kept in the manager and can run after this function has
    // returned, when a reference would no longer be valid.
    const Column cells { root, 0, column.width };
    // Makes one preset cell on demand and returns its manager. The position comes from the index
    // and the captured width, so the parent has to be as wide as the root made above and is filled
    // from its top centre. The name `manager` inside is the cell's own manager, not the popup's.
    manager->confusionCellTemplate = [cells](RectTransform* parent, int index) {
        auto* cell = Box(("ConfusionCell " + std::to_string(index)).c_str(), parent, {}, { CellWidth(cells, kGroupsPerRow), kTouchTarget });
        cell->SetAnchors({ 0.5f, 1 }, { 0.5f, 1 });
        cell->SetAnchoredPosition(CellCenter(cells, kGroupsPerRow, index));
        auto* background = Rounded(cell, Palette::hairline);
        auto* check = Icon("Check", cell, { -CellWidth(cells, kGroupsPerRow) / 2 + 36, 0 }, kCheckGlyph, 40, Palette::primary);
        auto* label = PlainText("Label", cell, kBodySize, Palette::text);
        label->SetHorizontalAlignment(Engine::HorizontalAlignment::Center);
        // The check mark is 40 wide and centred 36 from the left edge, so it ends at 56, just
        // where the label's box begins.
        OwnRect(*label->gameObject())->SetOffsetMin({ 56, 0 });
        auto* toggle = cell->gameObject()->AddComponent<Engine::UI::Toggle>();
        toggle->SetTargetGraphic(background);
        toggle->SetGraphic(check);
        auto* manager = cell->gameObject()->AddComponent<Corvane::Scripts::UI::ConfusionCellManager>();
        manager->label = label;
        manager->toggle = toggle;
        Engine::WeakPtr<Corvane::Scripts::UI::ConfusionCellManager> weak(manager);
        toggle->onValueChanged.AddPersistentListener([weak](bool isOn) {
            if (weak)
                weak->OnClick(isOn);
        });
        return manager;
    };
}

void BuildColorThemes(Column& column, PopupSettingsManager* manager)
{
    using Corvane::Scripts::Tools::Rendering::HtmlColor;
    using Corvane::Scripts::Tools::Rendering::MarkColorDictionnary;
    Caption("ColorsCaption", column, "Colours");
    const auto& themes = MarkColorDictionnary::ScreenReaderThemeMarkColor();
    // Rounds up to whole rows: nine themes would need (9 + 3) / 4 = 3. Unlike the confusion cells,
    // the cells are all made here, so the height fits the actual number of themes.
    const int rows = (static_cast<int>(themes.size()) + kThemesPerRow - 1) / kThemesPerRow;
    const float height = rows * kTouchTarget + (rows - 1) * kGap;
    auto* root = RowBox("ColorThemes", column, height);
    column.y += height + kGap;
    const Column cells { root, 0, column.width };
    for (size_t i = 0; i < themes.size(); ++i) {
        // The table has no flag for dark themes that is read here: a theme counts as dark when its
        // confusion mark colour is the one for dark themes. A new dark theme must use that mark
        // colour, or its sample is drawn in black.
        const bool dark = themes[i].confusionMarkColor == MarkColorDictionnary::DarkThemeMarkColor();
        const Engine::Color textColor = dark ? kReaderTextOnDark : kReaderTextOnLight;
        auto* cell = Box(("ColorTheme " + std::to_string(i)).c_str(), root, {}, { CellWidth(cells, kThemesPerRow), kTouchTarget });
        cell->SetAnchors({ 0.5f, 1 }, { 0.5f, 1 });
        cell->SetAnchoredPosition(CellCenter(cells, kThemesPerRow, static_cast<int>(i)));
        auto* background = Rounded(cell, Palette::white);
        // Drawn in the theme's text colour and not in primary, so that it stands out from the
        // background as the sample text does.
        auto* check = Icon("Check", cell, { -CellWidth(cells, kThemesPerRow) / 2 + 36, 0 }, kCheckGlyph, 40, textColor);
        auto* label = PlainText("Label", cell, kBodySize, textColor);
        label->SetText("Abc");
        label->SetHorizontalAlignment(Engine::HorizontalAlignment::Center);
        OwnRect(*label->gameObject())->SetOffsetMin({ 56, 0 });
        auto* toggle = cell->gameObject()->AddComponent<Engine::UI::Toggle>();
        toggle->SetTargetGraphic(background);
        toggle->SetGraphic(check);
        // The toggle's normal colour is the theme's background: the saved colour is read from it.
        auto colors = toggle->colors();
        // A theme colour that cannot be parsed falls back to white. The other states get the same
        // colour, so that hovering, pressing or selecting does not show a different theme colour
        // from the one on offer.
        colors.normalColor = HtmlColor::TryParse(themes[i].themeColor).value_or(Palette::white);
        colors.highlightedColor = colors.normalColor;
        colors.pressedColor = colors.normalColor;
        colors.selectedColor = colors.normalColor;
        // `colors` is a copy, so the changes take effect only when it is set back on the toggle.
        toggle->SetColors(colors);
        auto* theme = cell->gameObject()->AddComponent<Corvane::Scripts::Managers::ColorToggleManager>();
        // The cell's manager gets its label, toggle and popup before the listener is added, so
        // that OnToggle finds them filled in from the first event.
        theme->label = label;
        theme->background = toggle;
        theme->isDark = dark;
        theme->popup = manager;
        Engine::WeakPtr<Corvane::Scripts::Managers::ColorToggleManager> weak(theme);
        toggle->onValueChanged.AddPersistentListener([weak](bool value) {
            if (weak)
                weak->OnToggle(value);
        });
        // The list follows the order of the theme table, so a position in it is also the theme's
        // index there.
        manager->colorToggles.push_back(theme);
    }
}

void BuildExportAndGallerySwitches(Column& column, PopupSettingsManager* manager)
{
    manager->exportBackgroundToggle = BuildSwitchRow("ExportBackgroundSwitch", column, "Use my colours in exported PDFs", manager,
        [](PopupSettingsManager& m) { m.OnCustomBackgroundToggle(); });
    manager->saveImageToggle = BuildSwitchRow("SaveImageSwitch", column, "Save my photos in the gallery", manager,
        [](PopupSettingsManager& m) { m.OnSaveImageToggle(); });
}

void BuildTargetLanguage(Column& column, PopupSettingsManager* manager)
{
    auto* dropdown = BuildDropdown("TargetLanguageDropdown", "TargetLanguageCaption", column, "Translate into", manager,
        &PopupSettingsManager::OnTargetLanguageChange);
    manager->targetLanguageDropDown = dropdown;
    // The drop-down's caption text is the relay made by ShownIn. The cast gets back to the text
    // element behind it, whose colour can then be changed; if the caption were another kind of
    // graphic, the field would be null.
    auto* shown = dynamic_cast<Corvane::UI::InputFieldText*>(dropdown->captionText());
    manager->translationDropdownTextColor = shown ? shown->target.get() : nullptr;
    manager->translationDropdownArrowColor = dropdown->gameObject()->FindChild("Arrow")->GetComponent<Engine::TextElement>();

    auto* detected = RowBox("DetectedLanguage", column, kTouchTarget * 0.75f);
    column.y += kTouchTarget * 0.75f + kGap;
    auto* label = PlainText("Text", detected, kBodySize, Palette::secondaryText);
    label->SetHorizontalAlignment(Engine::HorizontalAlignment::Left);
    // Removes PlainText's left inset, so that this line starts at the column's edge like the
    // captions.
    OwnRect(*label->gameObject())->SetOffsetMin({ 0, 0 });
    manager->languageDetectedLabel = label;

    manager->autoTranslateSwitch = BuildSwitchRow("AutoTranslateSwitch", column, "Translate automatically", manager,
        [](PopupSettingsManager& m) { m.OnAutoTranslationToggle(); });
}

// The notices under the target list, one under the other: a hidden one leaves no gap.
void BuildTargetNotices(Column& outer, PopupSettingsManager* manager)
{
    // The same expression as BuildNotice's default height, four thirds of a touch target. The two
    // must change together, or the reserved height no longer fits the rows.
    constexpr float kNoticeHeight = 2 * kTouchTarget / 1.5f;
    // Room for all four rows at once, the download button and three notices, with the three gaps
    // between them. The outer cursor moves by this fixed amount, whatever is hidden.
    const float height = kTouchTarget + 3 * kNoticeHeight + 3 * kGap;
    auto* notices = RowBox("Notices", outer, height);
    outer.y += height + kGap;
    auto* group = notices->gameObject()->AddComponent<Engine::UI::VerticalLayoutGroup>();
    group->SetChildAlignment(Engine::UI::TextAnchor::UpperCenter);
    group->SetSpacing(kGap);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    // The group does not control the children's sizes, so the rows keep the width and height that
    // RowBox gives them and only their places are up to the group.
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    // A second cursor, inside the notices box. It gives the rows their sizes and is then dropped:
    // what it adds up to is not passed on to the outer column.
    Column column { notices, 0, outer.width };

    // The target's script fonts are missing: the button offers them.
    auto* container = RowBox("FontToDownloadContainer", column, kTouchTarget);
    column.y += kTouchTarget + kGap;
    auto* background = Rounded(container, Palette::primary);
    Icon("icon", container, { -column.width / 2 + 60, 0 }, kDownloadGlyph, 56, Palette::white);
    auto* text = PlainText("Text", container, kCaptionSize, Palette::white);
    OwnRect(*text->gameObject())->SetOffsetMin({ 120, 0 });
    text->SetHorizontalAlignment(Engine::HorizontalAlignment::Left);
    manager->fontDownloadButtonText = text;
    auto* button = container->gameObject()->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(background);
    Bind(button, manager, [](PopupSettingsManager& m) { m.TogglePopupMissingFont(); });
    manager->fontToDownloadContainer = container->gameObject();
    // Hidden rows are switched off as whole objects, which is what lets the layout group close up
    // the space.
    container->gameObject()->SetActive(false);

    manager->fontToDownloadWarning = BuildNotice("FontToDownloadWarning", column, kCheckGlyph, "The font of this language is on your device")->gameObject();
    auto* noSpeech = BuildNotice("IsAudioEnabled", column, kVolumeGlyph, "Read-aloud is not available in this language");
    manager->isAudioEnabledGo = noSpeech->gameObject();
    noSpeech->gameObject()->SetActive(false);
    auto* notAllowed = BuildNotice("TranslationNotAllowed", column, kInfoGlyph, "The detected language cannot be translated");
    manager->translationNotAllowedGo = notAllowed->gameObject();
    notAllowed->gameObject()->SetActive(false);
}

// The name of the slider's value, at the right of its caption, in primary: its script writes it.
Engine::TextElement* ValueName(const char* name, const SliderParts& parts)
{
    auto* text = PlainText(name, parts.caption, kCaptionSize, Palette::primary);
    // Both insets go back to zero, so the value ends exactly at the column's right edge. It shares
    // the box with the caption, which is aligned left, so the two together have to fit in one
    // line.
    OwnRect(*text->gameObject())->SetOffsetMin({ 0, 0 });
    OwnRect(*text->gameObject())->SetOffsetMax({ 0, 0 });
    text->SetHorizontalAlignment(Engine::HorizontalAlignment::Right);
    return text;
}

// The level of the next simplification, named at the caption's right; the level chosen is the agent asked.
void BuildSimplificationLevel(Column& column, PopupSettingsManager* manager)
{
    using namespace Corvane::Scripts::Tools::CloudService::AI;
    // This row is built with BuildSliderRow and not BuildSlider, because its changes go to the
    // setting component on the slider's own object and not to the manager's shared handlers.
    auto parts = BuildSliderRow("SimplificationLevelSlider", column, "Simplification level", SimplificationLevelSetting::kLowestLevel,
        SimplificationLevelSetting::kHighestLevel, manager);
    auto* level = parts.slider->gameObject()->AddComponent<SimplificationLevelSetting>();
    level->slider = parts.slider;
    Engine::WeakPtr<SimplificationLevelSetting> weak(level);
    parts.slider->onValueChanged.AddPersistentListener([weak](float value) {
        if (weak)
            weak->OnLevelChange(value);
    });
    ValueName("Level", parts)->gameObject()->AddComponent<SimplificationLevelSlierValueToText>()->slider = parts.slider;
}

void BuildVoice(Column& column, PopupSettingsManager* manager)
{
    manager->autoSpeakSwitch = BuildSwitchRow("AutoSpeakSwitch", column, "Read aloud automatically", manager,
        [](PopupSettingsManager& m) { m.OnAutoSpeakToggle(); });

    manager->voiceDropDown = BuildDropdown("VoiceDropdown", "VoiceCaption", column, "Voice", manager, &PopupSettingsManager::OnVoiceChange);
    Engine::WeakPtr<PopupSettingsManager> weak(manager);

    // The range of 1 to 5 and the five marks made below belong together: a change to one needs the
    // same change to the other.
    auto parts = BuildSliderRow("VoiceSpeedSlider", column, "Reading speed", 1, 5, manager);
    parts.slider->onValueChanged.AddPersistentListener([weak](float value) {
        if (weak)
            weak->OnVoiceSpeedChange(value);
    });
    manager->voiceSpeedSlider = parts.slider;
    manager->voiceSpeedSliderFillArea = parts.fillArea;
    auto* named = ValueName("Speed", parts)->gameObject()->AddComponent<Corvane::Scripts::UI::VoiceSpeedSliderValueToText>();
    named->slider = parts.slider;

    // One mark under each of the five steps; the popup keeps their spacing at a fifth of the fill's width.
    constexpr float kMarksHeight = 24;
    // Must equal the track's width in BuildSliderRow, or the marks drift away from the slider's
    // steps.
    const float trackWidth = column.width - 64;
    // As wide as the marks and their spacings (5 x w/20 + 4 x w/5), so that the end marks sit at the track's ends.
    auto* marks = RowBox("VoiceSpeedMarks", column, kMarksHeight, trackWidth * 1.05f);
    // Moves the marks up by the gap that the slider row has already added to the cursor, so that
    // they touch the lower edge of that row.
    marks->SetAnchoredPosition({ column.x, -(column.y - kGap) });
    column.y += kMarksHeight;
    auto* group = marks->gameObject()->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    group->SetChildAlignment(Engine::UI::TextAnchor::MiddleCenter);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    // With a track of 1000 each mark is 50 wide and the spacing 200, so the centres lie 250 apart.
    // The box of 1050 reaches 25 past the track at each side, which puts the centres at 0, 250,
    // 500, 750 and 1000 along the track. The dot inside is only 8 wide; the width of its parent is
    // what the spacing works with.
    for (int step = 1; step <= 5; ++step) {
        auto* mark = RectTransform::Create(("Mark " + std::to_string(step)).c_str(), marks);
        mark->SetSizeDelta({ trackWidth / 20, kMarksHeight });
        auto* dot = Box("Dot", mark, { 0, 0 }, { 8, kMarksHeight });
        auto* image = dot->gameObject()->AddComponent<Image>();
        image->SetColor(Palette::secondaryText);
        image->SetCornerRadius(4);
        image->SetRaycastTarget(false);
    }
    manager->voiceSpeedButtonLayoutGroup = group;
    column.y += kGap;
}

void BuildRestartNotice(Column& column, PopupSettingsManager* manager)
{
    // From the top: a gap, two caption lines, a gap, one touch target for the button, and a gap.
    // The text's centre is then 24 + 48 = 72 below the top edge, and the button's centre is half a
    // touch target and a gap above the bottom edge.
    const float height = kCaptionHeight * 2 + kTouchTarget + 3 * kGap;
    auto* rect = RowBox("RelaunchAudioInfo", column, height);
    column.y += height + kGap;
    Rounded(rect, Palette::hairline)->SetRaycastTarget(false);
    auto* text = Label("Text", rect, { 0, height / 2 - kGap - kCaptionHeight }, "Restart the reading to hear your changes", kCaptionSize,
        Palette::text, column.width - 2 * kGap);
    OwnRect(*text->gameObject())->SetSizeDelta({ column.width - 2 * kGap, kCaptionHeight * 2 });
    auto* reload = TextButton("ReloadButton", rect, { 0, -height / 2 + kGap + kTouchTarget / 2 }, "Restart the reading", ButtonKind::Primary);
    Bind(reload, manager, [](PopupSettingsManager& m) { m.OnReloadClick(); });
    manager->relaunchAudioInfo = rect->gameObject();
    // The notice starts hidden, but the cursor has already passed it, so its room stays reserved
    // in the scroll content.
    rect->gameObject()->SetActive(false);
}

// A sub-screen: a vertical scroll view under the header whose content the rows fill.
RectTransform* BuildScreen(const char* name, RectTransform* panel)
{
    auto* view = FullPageBox(name, panel);
    view->SetOffsetMin({ 0, kGap });
    view->SetOffsetMax({ 0, -kHeaderHeight - kGap });
    view->gameObject()->AddComponent<Image>()->SetColor(Palette::clear); // takes the drags
    // Clips the rows to the view, so that they do not run over the tabs or past the panel while
    // scrolling.
    view->gameObject()->AddComponent<Engine::UI::RectMask2D>();
    auto* content = RectTransform::Create("Content", view);
    // As wide as the view and fixed to its top, with the pivot there too, so that a larger height
    // extends downwards. The height is not set here: it is known only when all rows are placed,
    // and `finish` sets it.
    content->SetAnchors({ 0, 1 }, { 1, 1 });
    content->SetPivot({ 0.5f, 1 });
    auto* scroll = view->gameObject()->AddComponent<Engine::UI::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetContent(content);
    scroll->SetViewport(view);
    // Returns the content, which is where the rows go. The screen that is shown or hidden is its
    // parent, the view.
    return content;
}

// What one tab is made from: the name of its object, its icon, the key of its title, and the
// scroll view it opens.
struct Tab {
    const char* name;
    char32_t glyph;
    const char* key;
    Engine::GameObject* screen;
};

void BuildHeader(RectTransform* panel, PopupSettingsManager* manager, Corvane::Scripts::Tools::Router::PopupSettingScreenRouter* router,
    const std::vector<Tab>& tabs)
{
    auto* header = RectTransform::Create("Tabs", panel);
    header->SetAnchors({ 0, 1 }, { 1, 1 });
    header->SetPivot({ 0.5f, 1 });
    // The header is stretched across the panel, so the negative width means the panel's width less
    // one margin at each side, while the height is the real one.
    header->SetSizeDelta({ -2 * kMargin, kTouchTarget });
    header->SetAnchoredPosition({ 0, -kGap });
    // The tabs share the header's width but the close button's evenly: each gives up its share of that.
    const float share = 1.0f / static_cast<float>(tabs.size());
    constexpr float kCloseRoom = kTouchTarget + kGap;
    for (size_t i = 0; i < tabs.size(); ++i) {
        auto* tab = RectTransform::Create(tabs[i].name, header);
        tab->Stretch();
        const float from = share * static_cast<float>(i), to = share * static_cast<float>(i + 1);
        tab->SetAnchors({ from, 0 }, { to, 1 });
        // With a header 1300 wide and 100 kept for the close button, three tabs run from 0 to 400,
        // 400 to 800 and 800 to 1200. The offsets grow with the anchors, so neighbours meet
        // exactly and the last tab ends where the close button's room begins.
        tab->SetOffsetMin({ -kCloseRoom * from, 0 });
        tab->SetOffsetMax({ -kCloseRoom * to, 0 });
        tab->gameObject()->AddComponent<Image>()->SetColor(Palette::clear);
        auto* icon = Icon("icon", tab, { 0, 0 }, tabs[i].glyph, 56, Palette::secondaryText);
        auto* iconRect = OwnRect(*icon->gameObject());
        iconRect->SetAnchors({ 0, 0.5f }, { 0, 0.5f });
        iconRect->SetAnchoredPosition({ 36, 0 });
        auto* title = Label("Title", tab, { 0, 0 }, tabs[i].key, kCaptionSize, Palette::secondaryText);
        title->SetHorizontalAlignment(Engine::HorizontalAlignment::Left);
        auto* titleRect = OwnRect(*title->gameObject());
        titleRect->Stretch();
        // The icon is 56 wide and centred 36 from the left, so it ends at 64 and the title starts
        // 12 after it.
        titleRect->SetOffsetMin({ 76, 0 });
        auto* underline = RectTransform::Create("Selected", tab);
        underline->SetAnchors({ 0, 0 }, { 1, 0 });
        underline->SetSizeDelta({ -kGap, 8 });
        underline->SetPivot({ 0.5f, 0 });
        auto* line = underline->gameObject()->AddComponent<Image>();
        line->SetColor(Palette::primary);
        line->SetRaycastTarget(false);
        // The marker is given the tab's screen, its underline, the two graphics and both colours.
        // The button's listener only asks the router for the screen and does not touch the tab's
        // looks.
        auto* marker = tab->gameObject()->AddComponent<Corvane::Scripts::UI::SettingsTabMarker>();
        marker->screen = tabs[i].screen;
        marker->selection = underline->gameObject();
        marker->graphics = { icon, title };
        marker->chosenColor = Palette::primary;
        marker->otherColor = Palette::secondaryText;
        auto* button = tab->gameObject()->AddComponent<Engine::UI::Button>();
        button->SetTargetGraphic(title);
        Engine::WeakPtr<Corvane::Scripts::Tools::Router::PopupSettingScreenRouter> weak(router);
        // The screen is captured on its own and not through `tabs`, because that list lives only
        // as long as the call that builds the header.
        Engine::WeakPtr<Engine::GameObject> screen(tabs[i].screen);
        button->onClick.AddPersistentListener([weak, screen] {
            if (weak && screen)
                weak->OpenScreen(screen.get());
        });
    }

    auto* close = RectTransform::Create("CloseButton", header);
    close->SetAnchors({ 1, 0.5f }, { 1, 0.5f });
    close->SetPivot({ 1, 0.5f });
    close->SetSizeDelta({ kTouchTarget, kTouchTarget });
    close->gameObject()->AddComponent<Image>()->SetColor(Palette::clear);
    auto* icon = Icon("icon", close, { 0, 0 }, kCloseGlyph, 64, Palette::primary);
    auto* button = close->gameObject()->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(icon);
    Bind(button, manager, [](PopupSettingsManager& m) { m.ClosePopup(); });
}

}

// Creates the whole popup under `page` and returns its root, switched off. `columns` decides
// whether the rows run in one column or two, and `top` whether the panel leaves the page's top bar
// free. The manager is added before the rows because the builders write into its fields.
Engine::GameObject* BuildPopupSettings(RectTransform* page, PopupColumns columns, PopupTop top)
{
    auto* popup = FullPageBox("PopupSettings", page);
    popup->gameObject()->AddComponent<Image>()->SetColor(Palette::dimmed);
    auto* panel = FullPageBox("Panel", popup);
    panel->SetOffsetMin({ kMargin, kMargin });
    panel->SetOffsetMax({ -kMargin, top == PopupTop::BelowTopBar ? -kTopBarHeight - kMargin / 2 : -kMargin });
    auto* background = panel->gameObject()->AddComponent<Image>();
    background->SetColor(Palette::white);
    background->SetCornerRadius(kCornerRadius);
    auto* manager = popup->gameObject()->AddComponent<PopupSettingsManager>();

    const bool two = columns == PopupColumns::Two;
    // Two margins are lost between the page and the panel, and two more between the panel and its
    // rows. The widths come from the reference page, not from the size of `page`.
    const float inner = (two ? kLandscapeWidth : kPortraitWidth) - 4 * kMargin;
    // Two columns are separated by two margins. With an inner width of 1700 and a margin of 50,
    // each is 800 wide with its centre at -450 or 450, so they cover -850 to -50 and 50 to 850. A
    // single column takes the whole width, and both centres are 0.
    const float width = two ? (inner - 2 * kMargin) / 2 : inner;
    const float left = two ? -(width + 2 * kMargin) / 2 : 0;
    const float right = two ? (width + 2 * kMargin) / 2 : 0;
    // Rows run down one column, or down the left column and then the right one.
    auto columnsOf = [&](RectTransform* content) {
        return std::pair<Column, Column> { Column { content, left, width }, Column { content, right, width } };
    };
    auto finish = [&](RectTransform* content, Column& first, Column& second) {
        // The longer column decides how far the screen scrolls. This has to come after the last
        // row, since rows added later would not be counted. The zero keeps the content as wide as
        // its view.
        content->SetSizeDelta({ 0, std::max(first.y, second.y) });
    };

    auto* display = BuildScreen("Scroll", panel);
    auto [displayFirst, displaySecond] = columnsOf(display);
    BuildFontList(displayFirst, manager);
    manager->fontSizeSlider = BuildSlider("FontSizeSlider", displayFirst, "Text size", "fontSize", kFontSizeMin, kFontSizeMax, manager);
    manager->charSpacingSlider = BuildSlider("CharSpacingSlider", displayFirst, "Letter spacing", "charSpacing", kSpacingMin, kSpacingMax, manager);
    manager->wordSpacingSlider = BuildSlider("WordSpacingSlider", displayFirst, "Word spacing", "wordSpacing", kSpacingMin, kSpacingMax, manager);
    manager->lineSpacingSlider = BuildSlider("LineSpacingSlider", displayFirst, "Line spacing", "lineSpacing", kSpacingMin, kSpacingMax, manager);
    // With one column both cursors stand at the same x, so the second has to start where the first
    // ended. This must happen after the first group of rows and before the second, or the two
    // would be drawn over each other.
    if (!two)
        displaySecond.y = displayFirst.y;
    BuildGradientButtons(displaySecond, manager);
    BuildConfusion(displaySecond, manager);
    BuildColorThemes(displaySecond, manager);
    // In two columns the switches go under the sliders at the left. In one column they must use
    // the second cursor: the first still points to the place where the gradient buttons begin.
    BuildExportAndGallerySwitches(two ? displayFirst : displaySecond, manager);
    finish(display, displayFirst, displaySecond);

    auto* language = BuildScreen("LanguageScroll", panel);
    auto [languageFirst, languageSecond] = columnsOf(language);
    BuildTargetLanguage(languageFirst, manager);
    BuildSimplificationLevel(languageFirst, manager);
    // As on the display screen: in one column the notices carry on below the simplification
    // slider.
    if (!two)
        languageSecond.y = languageFirst.y;
    BuildTargetNotices(languageSecond, manager);
    finish(language, languageFirst, languageSecond);

    auto* speech = BuildScreen("SpeechScroll", panel);
    auto [speechFirst, speechSecond] = columnsOf(speech);
    BuildVoice(speechFirst, manager);
    if (!two)
        speechSecond.y = speechFirst.y;
    BuildRestartNotice(speechSecond, manager);
    finish(speech, speechFirst, speechSecond);

    // BuildScreen returned the contents; their parents are the scroll views, and these are what
    // the router and the tabs work with.
    Engine::GameObject* displayScreen = display->gameObject()->parent();
    Engine::GameObject* languageScreen = language->gameObject()->parent();
    Engine::GameObject* speechScreen = speech->gameObject()->parent();
    auto* router = popup->gameObject()->AddComponent<Corvane::Scripts::Tools::Router::PopupSettingScreenRouter>();
    // The tutorial addresses the sub-screens by index: 1 display, 2 speech, 3 language (0 is the display too).
    router->popupSettingScreens = { displayScreen, displayScreen, speechScreen, languageScreen };
    router->defaultScreenForOpening = displayScreen;
    // The tabs stand in another order than the router's list, with languages before speech. That
    // does no harm, because a tab passes its screen and not an index.
    BuildHeader(panel, manager, router,
        { { "DisplayTab", kTuneGlyph, "Display", displayScreen }, { "LanguageTab", kTranslateGlyph, "Languages", languageScreen },
            { "SpeechTab", kVolumeGlyph, "Speech", speechScreen } });

    // Switched off last, once all parts are in place and connected; the caller or the popup's own
    // code has to activate it to show it.
    popup->gameObject()->SetActive(false);
    return popup->gameObject();
}

}
