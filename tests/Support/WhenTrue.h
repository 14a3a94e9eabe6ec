#pragma once
// A marker object at the root, off, switched on once a condition holds, so that a script can wait for it with
// `wait-until-active SECONDS NAME` in real time.

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"

#include <functional>
#include <string>

namespace Tests {

class WhenTrue : public Engine::Component {
public:
    std::function<bool()> condition;
    Engine::WeakPtr<Engine::GameObject> marker;

protected:
    void Update() override
    {
        if (condition && marker && condition())
            marker->SetActive(true);
    }
};

inline void Watch(const std::string& name, std::function<bool()> condition)
{
    auto* marker = Engine::GameObject::Create(name);
    marker->SetActive(false);
    auto* watcher = Engine::GameObject::Create(name + "Watcher")->AddComponent<WhenTrue>();
    watcher->condition = std::move(condition);
    watcher->marker = marker;
}

}
