#include "Engine/Core/StaticStores.h"

#include "Engine/Core/HookGuard.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

// Built on first use: registrations run from other files' static initialisers, in no known order.
std::vector<StaticStores::Reset>& Resets()
{
    static std::vector<StaticStores::Reset> resets;
    return resets;
}

}

bool StaticStores::Register(Reset reset)
{
    auto& resets = Resets();
    if (reset && std::find(resets.begin(), resets.end(), reset) == resets.end())
        resets.push_back(reset);
    return true;
}

void StaticStores::ResetAll()
{
    const auto resets = Resets(); // a reset may register another store
    for (Reset reset : resets)
        HookGuard::Run(nullptr, "Resetting a process-wide store", reset);
}

}
