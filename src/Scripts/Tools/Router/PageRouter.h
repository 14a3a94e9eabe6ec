#pragma once

#include "Engine/Core/Component.h"

#include <string>

namespace Corvane::Scripts::Tools::Router {

// Switches the app's pages.
class PageRouter : public Engine::Component {
public:
    static inline Engine::StaticInstance<PageRouter> instance;

    void LaunchScreen(const std::string& page, const std::string& fromPage);
    void SaveRouterParams() { }

    std::string activePageName;
    std::string fromPageName;

protected:
    void Awake() override { instance.Set(this); }
};

}
