#pragma once
// Where a box fits beside others: inside an area, overlapping none of the boxes already there, as near as it can
// be to where it was wanted. The tutorial's bubble and guide find their place this way when the place asked for
// is taken.

#include "Engine/Render/Rect.h"

#include <optional>
#include <vector>

namespace Corvane::Scripts::UI {

// The centre for a box of `size`, or none when no place is free. A box keeps `gap` from every taken one.
std::optional<Engine::Vector2> FindFreeSpot(const Engine::Rect& area, Engine::Vector2 size, Engine::Vector2 wanted, const std::vector<Engine::Rect>& taken, float gap);

}
