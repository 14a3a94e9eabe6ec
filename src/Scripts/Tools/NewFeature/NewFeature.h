#pragma once
// One tip as the what's-new page shows it: its title and text translated into the UI language.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"

#include <string>

namespace Corvane::Scripts::Tools::NewFeature {

class NewFeature {
public:
    std::string getTitle() const;
    std::string getTipsContent() const;

    std::string id;
    std::string title;
    std::string tipsContent;
    char32_t iconButton = 0;
    Engine::WeakPtr<Engine::GameObject> tipsAnimation;
};

}
