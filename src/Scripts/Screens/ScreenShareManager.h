#pragma once

#include "Engine/Core/Component.h"

namespace Corvane::Scripts::Screens {

// Prepares the share sheet from the product configuration.
class ScreenShareManager : public Engine::Component {
public:
    static inline Engine::StaticInstance<ScreenShareManager> instance;

    void InitScreenShareManager();

    bool initialized = false;
};

}
