#include "Scene/PagesLayout.h"

#include "Engine/Core/GameObject.h"
#include "Scripts/Tools/Router/PageRouter.h"

#include <string>

namespace Scene {

Engine::GameObject* BuildPagesLayout()
{
    auto* canvas = Engine::GameObject::Create("Canvas");
    for (std::string_view name : kPageNames) {
        auto* page = canvas->AddChild(std::string(name));
        page->SetActive(false);
    }
    canvas->AddComponent<Corvane::Scripts::Tools::Router::PageRouter>();
    return canvas;
}

}
