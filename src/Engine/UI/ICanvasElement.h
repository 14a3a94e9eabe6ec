#pragma once
// Something the canvas update brings up to date before drawing (scroll views, layout roots).

namespace Engine::UI {

enum class CanvasUpdate { Prelayout, Layout, PostLayout };

class ICanvasElement {
public:
    virtual ~ICanvasElement() = default;
    virtual void Rebuild(CanvasUpdate stage) = 0;
};

}
