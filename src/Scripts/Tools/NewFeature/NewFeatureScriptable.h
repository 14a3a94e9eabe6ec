#pragma once
// One tip of the what's-new pages, as the layout gives it: its id (its illustration is the object named
// "illustration-" + id), the UI-text keys of its title and text, its icon (a glyph of the app's icon font; 0 for
// none) and an animation object of its own (or none).

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"

#include <string>

namespace Corvane::Scripts::Tools::NewFeature {

struct NewFeatureScriptable {
    std::string id;
    std::string title;
    std::string tipsContent;
    char32_t iconButton = 0;
    Engine::WeakPtr<Engine::GameObject> tipsAnimation;
};

}
