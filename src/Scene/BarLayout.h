#pragma once
// The buttons in the pages' dark bars (`Bar` in LayoutHelpers): an icon (Material Design Icons, drawn as text, the child
// "icon") over a caption. The icon is the button's graphic, so a button that cannot be used shows it at the
// disabled opacity.
//
//   auto* bottom = Bar("BottomMenu", page, kBottomBarHeight, 0);
//   BarButton("PasteButton", bottom, 1, -kMargin - 88, kPasteGlyph, "Paste", kBottomBarHeight - 16);

#include <string>

namespace Engine::UI {
class Button;
class RectTransform;
}

namespace Scene {

inline constexpr float kBarButtonWidth = 176;

// A touch target in a bar, placed at x from the bar's point anchorX (0 left, 1 right).
Engine::UI::Button* BarButton(const char* name, Engine::UI::RectTransform* bar, float anchorX, float x, char32_t glyph, const std::string& caption,
    float height, float width = kBarButtonWidth);

}
