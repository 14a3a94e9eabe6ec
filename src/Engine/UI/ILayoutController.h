#pragma once
// A component that sets rectangles during a layout rebuild: horizontal for the whole tree first, then vertical.

namespace Engine::UI {

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Sets its children's rectangles.
class ILayoutGroup : public ILayoutController { };
// Sets its own rectangle; runs before the other controllers of its object.
class ILayoutSelfController : public ILayoutController { };

}
