#pragma once
// Test double: reachability is whatever the test says.

#include "Platform/Reachability/IReachability.h"

namespace Platform {

class FlagReachability final : public IReachability {
public:
    void SetReachable(bool reachable) { m_reachable = reachable; }
    bool IsReachable() override { return m_reachable; }

private:
    bool m_reachable = true;
};

}
