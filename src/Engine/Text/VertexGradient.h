#pragma once
// Four corner colours a text can be painted with: a colour gradient asset of the text element.

#include "Engine/Render/Color.h"

namespace Engine {

struct VertexGradient {
    Color topLeft = Color::white();
    Color topRight = Color::white();
    Color bottomLeft = Color::white();
    Color bottomRight = Color::white();
};

}
