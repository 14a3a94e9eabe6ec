#pragma once
// An object whose layout element says so takes no part in its parent's layout group.

namespace Engine::UI {

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}
