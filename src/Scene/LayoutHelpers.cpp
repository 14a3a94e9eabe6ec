/*
 * Builds the shared widgets of the page layouts by creating rectangles and adding images, texts
 * and buttons to them. Larger pieces are made from smaller ones: Popup uses FullPageBox, Box and
 * Label, and the progress circle is a stack of Discs. Decorative parts are taken out of
 * raycasting, so that a tap lands on the graphic that carries the button. Nothing is kept between
 * calls except whether the icon font is ready.
 */
#include "Scene/LayoutHelpers.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Debug.h"
#include "Engine/Text/FontRegistry.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Tools/Translation/UILocalizeText.h"
#include "Scripts/UI/CorvaneSwitch.h"
#include "Scripts/UI/InputFieldText.h"

namespace Scene {

using Engine::UI::Image;
using Engine::UI::RectTransform;

// Looks for an existing rectangle first, so calling it again on the same object does not add a
// second one.
RectTransform* OwnRect(Engine::GameObject& object)
{
    if (auto* rect = RectTransform::Of(&object))
        return rect;
    return object.AddComponent<RectTransform>();
}

// Sets neither anchors nor pivot, so placing by the centre rests on the defaults of
// RectTransform::Create.
RectTransform* Box(const char* name, RectTransform* parent, Engine::Vector2 center, Engine::Vector2 size)
{
    auto* rect = RectTransform::Create(name, parent);
    rect->SetAnchoredPosition(center);
    rect->SetSizeDelta(size);
    return rect;
}

RectTransform* Bar(const char* name, RectTransform* page, float height, float anchorY)
{
    auto* bar = RectTransform::Create(name, page);
    bar->SetAnchors({ 0, anchorY }, { 1, anchorY });
    // The pivot sits on the same edge as the anchors, so the bar grows into the page: at anchorY 1
    // a height of 160 covers the top 160 units. The width delta of 0 keeps it exactly as wide as
    // the page.
    bar->SetPivot({ 0.5f, anchorY });
    bar->SetSizeDelta({ 0, height });
    bar->gameObject()->AddComponent<Image>()->SetColor(Palette::dark);
    return bar;
}

Engine::UI::Button* IconButton(RectTransform* rect, Engine::TextElement* icon)
{
    auto* button = rect->gameObject()->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(icon);
    // The colours are copied, changed and set back whole, so the button's other states keep
    // theirs.
    auto colors = button->colors();
    colors.disabledColor = Palette::white.WithAlpha(Palette::disabledAlpha);
    button->SetColors(colors);
    return button;
}

// The area must have a graphic of its own that takes raycasts, since the track and knob ignore
// them. The switch is drawn in its off state: knob at left, hairline track.
Corvane::UI::CorvaneSwitch* OnOffSwitch(RectTransform* area, Engine::Vector2 center, const char* trackName)
{
    auto* track = Box(trackName, area, center, { 120, 64 });
    auto* trackImage = track->gameObject()->AddComponent<Image>();
    trackImage->SetCornerRadius(32);
    trackImage->SetColor(Palette::hairline);
    trackImage->SetRaycastTarget(false);
    // At -28 the 52-wide knob starts at -54, 6 units inside the track's edge at -60, which matches
    // the 6 above and below it. The same number goes into handlePosX, so change both together.
    auto* knob = Box("Handle", track, { -28, 0 }, { 52, 52 });
    auto* knobImage = knob->gameObject()->AddComponent<Image>();
    knobImage->SetColor(Palette::primary);
    knobImage->SetCornerRadius(26);
    knobImage->SetRaycastTarget(false);
    auto* button = area->gameObject()->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(trackImage);
    auto* toggle = area->gameObject()->AddComponent<Corvane::UI::CorvaneSwitch>();
    toggle->backGround = track->gameObject();
    toggle->handle = knob->gameObject();
    toggle->handlePosX = -28;
    toggle->enabledBackgroundColor = Palette::accent;
    toggle->disabledBackgroundColor = Palette::hairline;
    return toggle;
}

RectTransform* FullPageBox(const char* name, RectTransform* parent)
{
    auto* rect = RectTransform::Create(name, parent);
    rect->Stretch();
    return rect;
}

Image* Disc(const char* name, RectTransform* parent, float size, Engine::Color color)
{
    auto* rect = RectTransform::Create(name, parent);
    rect->SetSizeDelta({ size, size });
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    // A corner radius of half the side turns the square into a circle.
    image->SetCornerRadius(size / 2);
    image->SetRaycastTarget(false);
    return image;
}

Engine::TextElement* Label(const char* name, RectTransform* parent, Engine::Vector2 center, const std::string& key, float size,
    Engine::Color color, float width)
{
    auto* rect = Box(name, parent, center, { width, size * 3 });
    auto* text = rect->gameObject()->AddComponent<Engine::TextElement>();
    text->SetText(key);
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetRaycastTarget(false);
    text->SetHorizontalAlignment(Engine::HorizontalAlignment::Center);
    text->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
    auto* label = rect->gameObject()->AddComponent<Corvane::Scripts::Tools::Translation::UILocalizeText>();
    // The key has to be set before UpdateTextMesh, which looks up the text for it; the call is
    // made here so that the label is localised as soon as it is built.
    label->TranslationKey = key;
    label->UpdateTextMesh();
    return text;
}

Engine::UI::Button* TextButton(const char* name, RectTransform* parent, Engine::Vector2 center, const std::string& key, ButtonKind kind)
{
    const Engine::Vector2 size { kButtonWidth, kTouchTarget };
    auto* rect = Box(name, parent, center, size);
    auto* background = rect->gameObject()->AddComponent<Image>();
    background->SetCornerRadius(kCornerRadius);
    background->SetColor(kind == ButtonKind::Primary ? Palette::primary : Palette::hairline);
    auto* button = rect->gameObject()->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(background);
    auto* label = Label("Text", rect, { 0, 0 }, key, kBodySize, kind == ButtonKind::Primary ? Palette::white : Palette::text);
    // Narrows the label from the default 984 to the button's 560, so a long translation is laid
    // out inside the button.
    OwnRect(*label->gameObject())->SetSizeDelta(size);
    return button;
}

namespace {

constexpr const char* kIconFont = "MaterialIcons\\MaterialIcons";

// Registers the icon font once; false (logged once) when the package is missing.
bool IconFontReady()
{
    // The static runs this search on the first call only, and a failure is remembered too: a font
    // installed while the app runs is not found until the next start.
    static const bool ready = [] {
        auto& registry = Engine::FontRegistry::Default();
        if (registry.IsKnown(kIconFont))
            return true;
        auto face = registry.FindInstalled("Material Icons", "Regular", "MaterialIcons-Regular.ttf");
        if (!face) {
            Engine::Debug::LogWarning("No icon font: install the package fonts-material-design-icons-iconfont");
            return false;
        }
        return registry.Add(kIconFont, face->file, face->faceIndex);
    }();
    return ready;
}

// Encodes one code point of up to three bytes, so c must not exceed 0xFFFF. For example 0xE5C4
// takes the last branch: the top 4 bits give 0xEE, the middle 6 give 0x97 and the low 6 give 0x84.
std::string Utf8(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

}

Engine::TextElement* Icon(const char* name, RectTransform* parent, Engine::Vector2 center, char32_t glyph, float size, Engine::Color color)
{
    auto* rect = Box(name, parent, center, { size * 1.5f, size * 1.5f });
    auto* text = rect->gameObject()->AddComponent<Engine::TextElement>();
    // Without the icon font the text keeps its default font; the box and any button built on it
    // still work, but the picture is lost.
    if (IconFontReady())
        text->SetFont(kIconFont);
    text->SetText(Utf8(glyph));
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetRaycastTarget(false);
    text->SetHorizontalAlignment(Engine::HorizontalAlignment::Center);
    text->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
    return text;
}

PopupParts Popup(const char* name, RectTransform* parent, Engine::Vector2 panelSize, const std::string& title, const std::string& text)
{
    auto* popup = FullPageBox(name, parent);
    // The dimming image covers the whole page and stays a raycast target, so taps beside the panel
    // do not reach the page below.
    popup->gameObject()->AddComponent<Image>()->SetColor(Palette::dimmed);
    auto* panel = Box("Panel", popup, { 0, 0 }, panelSize);
    auto* background = panel->gameObject()->AddComponent<Image>();
    background->SetColor(Palette::white);
    background->SetCornerRadius(kCornerRadius);
    const float width = panelSize.x - 2 * kMargin;
    // For a panel 640 high the title's centre is 320 - 48 - 84 = 188. Its box is 168 high, so it
    // runs from 272, one margin below the top, down to 104. The text's centre is at 44 with a box
    // of 120, so it starts at 104, right below the title.
    Label("Title", panel, { 0, panelSize.y / 2 - kMargin - kTitleSize * 1.5f }, title, kTitleSize, Palette::primary, width);
    Label("Text", panel, { 0, panelSize.y / 2 - kMargin - kTitleSize * 3 - kBodySize * 1.5f }, text, kBodySize, Palette::text, width);
    popup->gameObject()->SetActive(false);
    return { popup, panel };
}

Image* BuildProgressCircle(RectTransform* circle, const ProgressCircleStyle& style)
{
    circle->SetSizeDelta({ style.size, style.size });
    auto* track = Disc("Track", circle, style.size, style.track);
    // The mask clips the children to the round track. That is why the fill can drop its own
    // rounding and sweep as a plain square.
    track->gameObject()->AddComponent<Engine::UI::Mask>();
    auto* fill = Disc("Fill", track->rectTransform(), style.size, style.fill);
    fill->SetCornerRadius(0);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Radial360);
    fill->SetFillOrigin(static_cast<int>(Image::Origin360::Top));
    fill->SetFillClockwise(true);
    fill->SetFillAmount(0);
    // Added after the fill, so it covers the middle and leaves the ring. With the default style it
    // is 320 - 56 = 264 wide.
    Disc("Inner", track->rectTransform(), style.size - 2 * style.ringWidth, style.inner);
    return fill;
}

Engine::UI::InputField* PageNumberField(Engine::UI::RectTransform* rect, Engine::UI::Image* image, Engine::TextElement* label,
    std::function<void(const std::string&)> onEndEdit)
{
    auto* field = rect->gameObject()->AddComponent<Engine::UI::InputField>();
    field->SetTargetGraphic(image);
    field->SetContentType(Engine::UI::InputField::ContentType::IntegerNumber);
    // Allows entries up to 999999. Nothing here checks the page range or refuses an empty entry,
    // so that is left to onEndEdit.
    field->SetCharacterLimit(6);
    auto* fieldText = rect->gameObject()->AddComponent<Corvane::UI::InputFieldText>();
    // The field writes to this component, which lies on the field's own object and passes the text
    // on to the label.
    fieldText->target = label;
    fieldText->SetRaycastTarget(false);
    field->SetTextComponent(fieldText);
    field->onEndEdit.AddPersistentListener(std::move(onEndEdit));
    return field;
}

}
