#pragma once
// Insets of the text area from the element's rectangle; a negative margin lets the text reach beyond it.

namespace Engine {

struct TextMargins {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    friend bool operator==(const TextMargins&, const TextMargins&) = default;
};

}
