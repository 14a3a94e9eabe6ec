#pragma once

#include "Engine/Core/Component.h"

namespace Corvane::Scripts::Screens {

// The capture page.
class ScreenCaptureManager : public Engine::Component {
public:
    static inline Engine::StaticInstance<ScreenCaptureManager> instance;

protected:
    void Awake() override { instance.Set(this); }
};

}
