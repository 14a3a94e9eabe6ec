#pragma once
// A UI test scene whose frames run the canvas update as the app's do: colour fades move and marked layouts and
// text elements rebuild once a frame.

#include "UI/UITestScene.h"

#include "Engine/UI/CanvasUpdateRegistry.h"
#include "Engine/UI/Graphic.h"

namespace Tests {

class WidgetScene : public UITestScene {
public:
    WidgetScene()
    {
        m_hook = driver.runtime().AddFrameHook(Engine::Runtime::Phase::Layout, [] {
            Engine::UI::Graphic::AdvanceFades();
            Engine::UI::CanvasUpdateRegistry::PerformUpdate();
        });
    }

private:
    Engine::FrameHook m_hook;
};

}
