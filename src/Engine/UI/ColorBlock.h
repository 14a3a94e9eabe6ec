#pragma once
// The colours a widget's target graphic takes in each state (multiplied with its own colour), and how fast.

#include "Engine/Render/Color.h"

namespace Engine::UI {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor = Color::FromBytes(245, 245, 245);
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color selectedColor = Color::FromBytes(245, 245, 245);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    bool operator==(const ColorBlock& o) const
    {
        return normalColor == o.normalColor && highlightedColor == o.highlightedColor && pressedColor == o.pressedColor
            && selectedColor == o.selectedColor && disabledColor == o.disabledColor && colorMultiplier == o.colorMultiplier
            && fadeDuration == o.fadeDuration;
    }
};

}
