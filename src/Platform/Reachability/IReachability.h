#pragma once
// Whether the internet (the app's services) can be reached. Cheap enough to ask every frame.

namespace Platform {

class IReachability {
public:
    virtual ~IReachability() = default;
    virtual bool IsReachable() = 0;
};

}
