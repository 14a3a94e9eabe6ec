/*
 * Builds the fixed list of line gradients, each a name with two colour pairs, the darker pair
 * first and the lighter one second.
 */
#include "Scripts/Tools/Rendering/AppGradientAssets.h"

namespace Corvane::Scripts::Tools::Rendering {

namespace {

// The pair is given twice, once for each row of corners, so the colour changes only from left to
// right.
Engine::VertexGradient Gradient(Engine::Color left, Engine::Color right) { return { left, right, left, right }; }

}

std::vector<::Corvane::UI::CustomGradiant::CustomGradiantScriptableObject> AppGradientAssets::Build()
{
    using Engine::Color;
    // Dark enough to read on the light themes, light enough on the dark ones.
    return {
        { "Red", Gradient(Color::FromBytes(0xC6, 0x28, 0x28), Color::FromBytes(0x1E, 0x4F, 0xB0)),
            Gradient(Color::FromBytes(0xFF, 0x8A, 0x80), Color::FromBytes(0x8C, 0xC8, 0xFF)) },
        { "Pink", Gradient(Color::FromBytes(0xAD, 0x14, 0x57), Color::FromBytes(0x1B, 0x7A, 0x3E)),
            Gradient(Color::FromBytes(0xF4, 0x8F, 0xB1), Color::FromBytes(0x9C, 0xE6, 0xA8)) },
    };
}

}
