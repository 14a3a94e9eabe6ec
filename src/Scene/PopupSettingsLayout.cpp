#include "Scene/PopupSettingsLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Scene/IconGlyphs.h"
#include "Scene/LayoutHelpers.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Managers/ColorToggleManager.h"
#include "Scripts/Screens/PopupSettings/PopupSettingsManager.h"
#include "Scripts/Tools/Rendering/AppGradientAssets.h"
#include "Scripts/Tools/Rendering/HtmlColor.h"
#include "Scripts/Tools/Rendering/MarkColorDictionnary.h"
#include "Scripts/Tools/Translation/UILocalizeText.h"
#include "Scripts/UI/ConfusionCellManager.h"
#include "Scripts/UI/InputFieldText.h"
#include "Scripts/UI/SliderReleaseEventData.h"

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
constexpr float kHeaderHeight = kTouchTarget + kGap;
// Preset groups three to a row, so that a Japanese pair with its wide blank keeps to one line; themes four.
constexpr int kGroupsPerRow = 3;
constexpr int kThemesPerRow = 4;
constexpr float kFontSizeMin = 20, kFontSizeMax = 80;
constexpr float kSpacingMin = 0, kSpacingMax = 120;

// The reader's text on a theme: black on the light backgrounds, white on the dark ones (stored as "000000" and
// "FFFFFF", the first theme matching the default settings).
constexpr Engine::Color kReaderTextOnLight = Engine::Color::black();
constexpr Engine::Color kReaderTextOnDark = Engine::Color::white();

// Rows are placed down a column of the scroll content, from its top.
struct Column {
    RectTransform* content;
    float x;      // centre, from the content's centre
    float width;
    float y = 0;  // next free line, downwards from the top (positive)
};

RectTransform* RowBox(const char* name, Column& column, float height, float width = -1, float x = 0)
{
    auto* rect = RectTransform::Create(name, column.content);
    rect->SetAnchors({ 0.5f, 1 }, { 0.5f, 1 });
    rect->SetPivot({ 0.5f, 1 });
    rect->SetAnchoredPosition({ column.x + x, -column.y });
    rect->SetSizeDelta({ width < 0 ? column.width : width, height });
    return rect;
}

void Caption(const char* name, Column& column, const std::string& key)
{
    auto* rect = RowBox(name, column, kCaptionHeight);
    auto* text = Label("Text", rect, { 0, 0 }, key, kCaptionSize, Palette::secondaryText, column.width);
    text->SetHorizontalAlignment(Engine::HorizontalAlignment::Left);
    OwnRect(*text->gameObject())->SetSizeDelta({ column.width, kCaptionHeight });
    column.y += kCaptionHeight;
}

Engine::UI::Slider* BuildSlider(const char* name, Column& column, const std::string& caption, const char* key, float min, float max,
    PopupSettingsManager* manager)
{
    Caption((std::string(name) + "Caption").c_str(), column, caption);
    auto* rect = RowBox(name, column, kTouchTarget);
    column.y += kTouchTarget + kGap;
    // First child: the touch area, reaching past the track by the insets the popup sets on it, so that the
    // slider keeps its own width to touch.
    auto* touch = RectTransform::Create("TouchArea", rect);
    touch->Stretch();
    touch->SetOffsetMin({ -111, -25 });
    touch->SetOffsetMax({ 111, 25 });
    touch->gameObject()->AddComponent<Image>()->SetColor(Palette::clear);
    auto* track = Box("Track", rect, { 0, 0 }, { column.width - 64, 16 });
    auto* trackImage = track->gameObject()->AddComponent<Image>();
    trackImage->SetColor(Palette::hairline);
    trackImage->SetCornerRadius(8);
    trackImage->SetRaycastTarget(false);
    auto* fillArea = Box("Fill Area", rect, { 0, 0 }, { column.width - 64, 16 });
    auto* fill = RectTransform::Create("Fill", fillArea);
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

    auto* slider = rect->gameObject()->AddComponent<Engine::UI::Slider>();
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    slider->SetWholeNumbers(true);
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    auto* data = rect->gameObject()->AddComponent<SliderReleaseEventData>();
    data->slider = slider;
    data->key = key;
    Engine::WeakPtr<PopupSettingsManager> weak(manager);
    Engine::WeakPtr<SliderReleaseEventData> weakData(data);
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
        slider->onValueChanged.AddPersistentListener([weak, weakData](float) {
            if (weak && weakData)
                weak->OnSliderUpdate(*weakData);
        });
        slider->onPointerUp.AddPersistentListener([weak, weakData] {
            if (weak && weakData)
                weak->OnReleaseSliderUpdate(*weakData);
        });
    }
    manager->slidersToAdjust.push_back(slider);
    return slider;
}

Engine::TextElement* PlainText(const char* name, RectTransform* parent, float size, Engine::Color color)
{
    auto* rect = RectTransform::Create(name, parent);
    rect->Stretch();
    rect->SetOffsetMin({ kGap, 0 });
    rect->SetOffsetMax({ -kGap, 0 });
    auto* text = rect->gameObject()->AddComponent<Engine::TextElement>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetRaycastTarget(false);
    text->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
    return text;
}

// The widgets take a text graphic: this one hands their texts on to the app's text element.
Engine::UI::TextGraphic* ShownIn(Engine::TextElement* text)
{
    auto* relay = RectTransform::Create("Shown", OwnRect(*text->gameObject()))->gameObject()->AddComponent<Corvane::UI::InputFieldText>();
    relay->target = text;
    relay->SetRaycastTarget(false);
    return relay;
}

Image* Rounded(RectTransform* rect, Engine::Color color)
{
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    image->SetCornerRadius(kCornerRadius);
    return image;
}

void BuildFontList(Column& column, PopupSettingsManager* manager)
{
    Caption("FontCaption", column, "Font");
    auto* rect = RowBox("FontDropdown", column, kTouchTarget);
    column.y += kTouchTarget + kGap;
    auto* background = Rounded(rect, Palette::hairline);
    auto* dropdown = rect->gameObject()->AddComponent<Engine::UI::Dropdown>();
    dropdown->SetTargetGraphic(background);
    auto* caption = PlainText("Label", rect, kBodySize, Palette::text);
    dropdown->SetCaptionText(ShownIn(caption));
    dropdown->SetItemHeight(kTouchTarget);
    dropdown->SetListMaxHeight(kTouchTarget * 6);
    dropdown->SetListColor(Palette::white);
    dropdown->SetCheckmarkColor(Palette::primary);
    dropdown->itemLabelFactory = [](Engine::GameObject* item) -> Engine::UI::TextGraphic* {
        auto* text = PlainText("Item Label", OwnRect(*item), kBodySize, Palette::text);
        OwnRect(*text->gameObject())->SetOffsetMin({ 96, 0 });
        return ShownIn(text);
    };
    Engine::WeakPtr<PopupSettingsManager> weak(manager);
    dropdown->onValueChanged.AddPersistentListener([weak](int value) {
        if (weak)
            weak->OnFontChange(value);
    });
    manager->fontDropdown = dropdown;
}

void BuildGradientButtons(Column& column, PopupSettingsManager* manager)
{
    Caption("GradientCaption", column, "Colour gradient");
    const float width = (column.width - kGap) / 2;
    const auto gradients = Corvane::Scripts::Tools::Rendering::AppGradientAssets::Build();
    int index = 0;
    for (const char* name : { "Red", "Pink" }) {
        const auto found = std::find_if(gradients.begin(), gradients.end(), [&](const auto& g) { return g.name == name; });
        const float x = (index == 0 ? -1 : 1) * (width + kGap) / 2;
        auto* rect = RowBox((std::string(name) + "GradientButton").c_str(), column, kTouchTarget, width, x);
        // The gradient's two ends, side by side.
        auto* left = Rounded(rect, found != gradients.end() ? found->lightGradiant.topLeft : Palette::hairline);
        auto* right = RectTransform::Create("End", rect);
        right->Stretch();
        right->SetAnchors({ 0.5f, 0 }, { 1, 1 });
        Rounded(right, found != gradients.end() ? found->lightGradiant.topRight : Palette::hairline)->SetRaycastTarget(false);
        auto* frame = RectTransform::Create("SelectionFrame", rect);
        frame->Stretch();
        Icon("Check", frame, { 0, 0 }, kCheckGlyph, 64, Palette::white);
        frame->gameObject()->SetActive(false);
        auto* button = rect->gameObject()->AddComponent<Engine::UI::Button>();
        button->SetTargetGraphic(left);
        const std::string gradient = name;
        Bind(button, manager, [gradient](PopupSettingsManager& m) { m.OnGradientClick(gradient); });
        manager->gradientButtons.push_back(rect->gameObject());
        ++index;
    }
    column.y += kTouchTarget + kGap;
}

float CellWidth(const Column& column, int perRow) { return (column.width - (perRow - 1) * kGap) / perRow; }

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
    const int rows = (kMostCells + kGroupsPerRow - 1) / kGroupsPerRow;
    const float height = rows * kTouchTarget + (rows - 1) * kGap;
    auto* root = RowBox("ConfusionCells", column, height);
    column.y += height + kGap;
    manager->confusionCellsRoot = root;
    const Column cells { root, 0, column.width };
    manager->confusionCellTemplate = [cells](RectTransform* parent, int index) {
        auto* cell = Box(("ConfusionCell " + std::to_string(index)).c_str(), parent, {}, { CellWidth(cells, kGroupsPerRow), kTouchTarget });
        cell->SetAnchors({ 0.5f, 1 }, { 0.5f, 1 });
        cell->SetAnchoredPosition(CellCenter(cells, kGroupsPerRow, index));
        auto* background = Rounded(cell, Palette::hairline);
        auto* check = Icon("Check", cell, { -CellWidth(cells, kGroupsPerRow) / 2 + 36, 0 }, kCheckGlyph, 40, Palette::primary);
        auto* label = PlainText("Label", cell, kBodySize, Palette::text);
        label->SetHorizontalAlignment(Engine::HorizontalAlignment::Center);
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
    const int rows = (static_cast<int>(themes.size()) + kThemesPerRow - 1) / kThemesPerRow;
    const float height = rows * kTouchTarget + (rows - 1) * kGap;
    auto* root = RowBox("ColorThemes", column, height);
    column.y += height + kGap;
    const Column cells { root, 0, column.width };
    for (size_t i = 0; i < themes.size(); ++i) {
        const bool dark = themes[i].confusionMarkColor == MarkColorDictionnary::DarkThemeMarkColor();
        const Engine::Color textColor = dark ? kReaderTextOnDark : kReaderTextOnLight;
        auto* cell = Box(("ColorTheme " + std::to_string(i)).c_str(), root, {}, { CellWidth(cells, kThemesPerRow), kTouchTarget });
        cell->SetAnchors({ 0.5f, 1 }, { 0.5f, 1 });
        cell->SetAnchoredPosition(CellCenter(cells, kThemesPerRow, static_cast<int>(i)));
        auto* background = Rounded(cell, Palette::white);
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
        colors.normalColor = HtmlColor::TryParse(themes[i].themeColor).value_or(Palette::white);
        colors.highlightedColor = colors.normalColor;
        colors.pressedColor = colors.normalColor;
        colors.selectedColor = colors.normalColor;
        toggle->SetColors(colors);
        auto* theme = cell->gameObject()->AddComponent<Corvane::Scripts::Managers::ColorToggleManager>();
        theme->label = label;
        theme->background = toggle;
        theme->isDark = dark;
        theme->popup = manager;
        Engine::WeakPtr<Corvane::Scripts::Managers::ColorToggleManager> weak(theme);
        toggle->onValueChanged.AddPersistentListener([weak](bool value) {
            if (weak)
                weak->OnToggle(value);
        });
        manager->colorToggles.push_back(theme);
    }
}

void BuildHeader(RectTransform* panel, PopupSettingsManager* manager)
{
    auto* header = RectTransform::Create("Tabs", panel);
    header->SetAnchors({ 0, 1 }, { 1, 1 });
    header->SetPivot({ 0.5f, 1 });
    header->SetSizeDelta({ -2 * kMargin, kTouchTarget });
    header->SetAnchoredPosition({ 0, -kGap });
    // The display tab; the language and speech tabs take their places beside it.
    auto* tab = RectTransform::Create("DisplayTab", header);
    tab->Stretch();
    tab->SetAnchors({ 0, 0 }, { 0.6f, 1 });
    auto* title = Label("Title", tab, { 0, 0 }, "Reading settings", kTitleSize, Palette::primary);
    title->SetHorizontalAlignment(Engine::HorizontalAlignment::Left);
    auto* titleRect = OwnRect(*title->gameObject());
    titleRect->Stretch();
    auto* underline = RectTransform::Create("Selected", tab);
    underline->SetAnchors({ 0, 0 }, { 1, 0 });
    underline->SetSizeDelta({ 0, 8 });
    underline->SetPivot({ 0.5f, 0 });
    auto* line = underline->gameObject()->AddComponent<Image>();
    line->SetColor(Palette::primary);
    line->SetRaycastTarget(false);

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

Engine::GameObject* BuildPopupSettings(RectTransform* page, PopupColumns columns)
{
    auto* popup = FullPageBox("PopupSettings", page);
    popup->gameObject()->AddComponent<Image>()->SetColor(Palette::dimmed);
    auto* panel = FullPageBox("Panel", popup);
    panel->SetOffsetMin({ kMargin, kMargin });
    panel->SetOffsetMax({ -kMargin, -kMargin });
    auto* background = panel->gameObject()->AddComponent<Image>();
    background->SetColor(Palette::white);
    background->SetCornerRadius(kCornerRadius);
    auto* manager = popup->gameObject()->AddComponent<PopupSettingsManager>();
    BuildHeader(panel, manager);

    auto* view = FullPageBox("Scroll", panel);
    view->SetOffsetMin({ 0, kGap });
    view->SetOffsetMax({ 0, -kHeaderHeight - kGap });
    view->gameObject()->AddComponent<Image>()->SetColor(Palette::clear); // takes the drags
    view->gameObject()->AddComponent<Engine::UI::RectMask2D>();
    auto* content = RectTransform::Create("Content", view);
    content->SetAnchors({ 0, 1 }, { 1, 1 });
    content->SetPivot({ 0.5f, 1 });
    auto* scroll = view->gameObject()->AddComponent<Engine::UI::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetContent(content);
    scroll->SetViewport(view);

    const float inner = (columns == PopupColumns::Two ? kLandscapeWidth : kPortraitWidth) - 4 * kMargin;
    const float width = columns == PopupColumns::Two ? (inner - 2 * kMargin) / 2 : inner;
    Column first { content, columns == PopupColumns::Two ? -(width + 2 * kMargin) / 2 : 0, width };
    BuildFontList(first, manager);
    manager->fontSizeSlider = BuildSlider("FontSizeSlider", first, "Text size", "fontSize", kFontSizeMin, kFontSizeMax, manager);
    manager->charSpacingSlider = BuildSlider("CharSpacingSlider", first, "Letter spacing", "charSpacing", kSpacingMin, kSpacingMax, manager);
    manager->wordSpacingSlider = BuildSlider("WordSpacingSlider", first, "Word spacing", "wordSpacing", kSpacingMin, kSpacingMax, manager);
    manager->lineSpacingSlider = BuildSlider("LineSpacingSlider", first, "Line spacing", "lineSpacing", kSpacingMin, kSpacingMax, manager);
    Column second { content, columns == PopupColumns::Two ? (width + 2 * kMargin) / 2 : 0, width, columns == PopupColumns::Two ? 0 : first.y };
    BuildGradientButtons(second, manager);
    BuildConfusion(second, manager);
    BuildColorThemes(second, manager);
    content->SetSizeDelta({ 0, std::max(first.y, second.y) });

    popup->gameObject()->SetActive(false);
    return popup->gameObject();
}

}
