#pragma once
// A line-gradient asset: a name and two colour gradients, one for light backgrounds and one for dark ones. The
// line gradient uses their top-left and top-right colours.

#include "Engine/Text/VertexGradient.h"

#include <string>

namespace Corvane::UI::CustomGradiant {

struct CustomGradiantScriptableObject {
    std::string name;
    Engine::VertexGradient lightGradiant;
    Engine::VertexGradient darkGradiant;
};

}
