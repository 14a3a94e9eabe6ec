#pragma once
// What widgets need of a text element: its text. The rich-text element derives from this, so a drop-down can set
// its caption and its items' labels, and an input field its shown text, without knowing how text is laid out.

#include "Engine/UI/Graphic.h"

#include <string>

namespace Engine::UI {

class TextGraphic : public Graphic {
public:
    virtual const std::string& text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

}
