/*
 * Builds one bar button as a transparent touch area holding an icon near its top and a caption
 * near its foot, and makes the icon the graphic of the button.
 */
#include "Scene/BarLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scene/LayoutHelpers.h"

namespace Scene {

namespace {

constexpr float kBarIconSize = 64;

}

using Engine::UI::Button;
using Engine::UI::Image;
using Engine::UI::RectTransform;

Button* BarButton(const char* name, RectTransform* bar, float anchorX, float x, char32_t glyph, const std::string& caption, float height, float width)
{
    const Engine::Vector2 size { width, height };
    auto* rect = RectTransform::Create(name, bar);
    rect->SetAnchors({ anchorX, 0.5f }, { anchorX, 0.5f });
    rect->SetAnchoredPosition({ x, 0 });
    rect->SetSizeDelta(size);
    rect->gameObject()->AddComponent<Image>()->SetColor(Palette::clear); // the touch area
    // Measured from the middle of the button: a height of 160 puts the icon at y = 80 - 48 - 8 =
    // 24.
    auto* icon = Icon("icon", rect, { 0, height / 2 - kBarIconSize * 0.75f - 8 }, glyph, kBarIconSize, Palette::white);
    Label("Caption", rect, { 0, -height / 2 + kSmallestTextSize }, caption, kSmallestTextSize, Palette::white, size.x + 24);
    return IconButton(rect, icon);
}

}
