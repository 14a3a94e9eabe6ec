#pragma once
// The pieces page layouts are built from, in the reference layout's units (1080 x 1920 portrait): boxes placed by
// their centre, localised labels, text buttons, round discs and the app's progress circle (a track disc that masks
// a radial fill sweeping clockwise from the top, with an inner disc that leaves a ring of it). Colours come from
// Scene::Palette.
//
//   auto* state = FullPageBox("Fail", page);
//   Label("Title", state, { 0, 200 }, "No internet connection", kTitleSize, Palette::primary);
//   TextButton("Retry", state, { 0, -120 }, "Try again", ButtonKind::Primary)->onClick.AddPersistentListener(...);

#include "Engine/Core/Object.h"
#include "Engine/Render/Color.h"
#include "Engine/Render/Vector2.h"
#include "Engine/UI/Button.h"
#include "Scene/Palette.h"

#include <functional>
#include <string>
#include <type_traits>

namespace Engine {
class GameObject;
class TextElement;
}

namespace Corvane::UI {
class CorvaneSwitch;
}
namespace Engine::UI {
class Button;
class Image;
class InputField;
class RectTransform;
}

namespace Scene {

inline constexpr float kPortraitWidth = 1080;
inline constexpr float kMargin = 48;
inline constexpr float kCornerRadius = 24;
inline constexpr float kTouchTarget = 132;
inline constexpr float kTitleSize = 56;
inline constexpr float kBodySize = 40;
inline constexpr float kCaptionSize = 32;
// A line of text across the page between the margins.
inline constexpr float kTextWidth = kPortraitWidth - 2 * kMargin;
inline constexpr float kButtonWidth = 560;
inline constexpr float kTopBarHeight = 160;
inline constexpr float kBottomBarHeight = 200;
inline constexpr float kPhotoButtonSize = 220;
// The smallest text the app shows.
inline constexpr float kSmallestTextSize = 28;

enum class ButtonKind { Primary, Quiet };

struct ProgressCircleStyle {
    float size = 320;
    float ringWidth = 28;
    Engine::Color track;
    Engine::Color fill;
    Engine::Color inner;
};

// The object's rectangle, added when it has none.
Engine::UI::RectTransform* OwnRect(Engine::GameObject& object);
// A child rectangle of `size` centred at `center` in the parent's centre-based space.
Engine::UI::RectTransform* Box(const char* name, Engine::UI::RectTransform* parent, Engine::Vector2 center, Engine::Vector2 size);
// A child rectangle stretched over the whole parent (a page's state, an overlay).
Engine::UI::RectTransform* FullPageBox(const char* name, Engine::UI::RectTransform* parent);
// A dark bar of `height` along the top (anchorY 1) or bottom (anchorY 0) edge of `page`, over its width.
Engine::UI::RectTransform* Bar(const char* name, Engine::UI::RectTransform* page, float height, float anchorY);
// A click on `button` runs `handler` on `target` while the target lives.
template<typename T>
void Bind(Engine::UI::Button* button, T* target, std::type_identity_t<std::function<void(T&)>> handler)
{
    Engine::WeakPtr<T> weak(target);
    button->onClick.AddPersistentListener([weak, handler] {
        if (weak)
            handler(*weak);
    });
}
// A round, non-raycast disc of `size` in the parent's centre.
Engine::UI::Image* Disc(const char* name, Engine::UI::RectTransform* parent, float size, Engine::Color color);
// One centred line of UI text, localised: its key is the English text. Three lines high, so a long translation
// still fits.
Engine::TextElement* Label(const char* name, Engine::UI::RectTransform* parent, Engine::Vector2 center, const std::string& key, float size,
    Engine::Color color, float width = kTextWidth);
// A touch-sized rounded button with a localised label: primary (white on primary) or quiet (text on hairline).
Engine::UI::Button* TextButton(const char* name, Engine::UI::RectTransform* parent, Engine::Vector2 center, const std::string& key, ButtonKind kind);
// Makes `rect` a button whose graphic is its white `icon`: a button that cannot be used shows the icon at the
// disabled opacity.
Engine::UI::Button* IconButton(Engine::UI::RectTransform* rect, Engine::TextElement* icon);
// The app's on/off switch on `area`, which takes its taps: a track (120 x 64, named `trackName`) at `center` with
// its knob, accent when on. The caller binds the area's button; its listeners run before the switch flips.
Corvane::UI::CorvaneSwitch* OnOffSwitch(Engine::UI::RectTransform* area, Engine::Vector2 center, const char* trackName = "Track");
// One icon of the Material Design Icons font, drawn as text (the font is registered on first use).
Engine::TextElement* Icon(const char* name, Engine::UI::RectTransform* parent, Engine::Vector2 center, char32_t glyph, float size,
    Engine::Color color);

// A popup: the page dimmed under a white panel of `panelSize` centred on it, a title and a line of text in its upper
// part; returns the popup (inactive) and its panel, for the buttons.
struct PopupParts {
    Engine::UI::RectTransform* popup = nullptr;
    Engine::UI::RectTransform* panel = nullptr;
};
PopupParts Popup(const char* name, Engine::UI::RectTransform* parent, Engine::Vector2 panelSize, const std::string& title, const std::string& text);

// Makes `rect` a field for a whole page number (at most six digits), drawn by `image`, its text shown by `label`;
// `onEndEdit` gets the text when the reader ends typing.
Engine::UI::InputField* PageNumberField(Engine::UI::RectTransform* rect, Engine::UI::Image* image, Engine::TextElement* label,
    std::function<void(const std::string&)> onEndEdit);

// Builds the track, fill and inner discs under `circle`; returns the fill image (fill amount 0).
Engine::UI::Image* BuildProgressCircle(Engine::UI::RectTransform* circle, const ProgressCircleStyle& style);

}
