#include "Scripts/UI/FreeSpot.h"

#include <limits>

namespace Corvane::Scripts::UI {

std::optional<Engine::Vector2> FindFreeSpot(const Engine::Rect& area, Engine::Vector2 size, Engine::Vector2 wanted, const std::vector<Engine::Rect>& taken, float gap)
{
    const Engine::Vector2 half = size * 0.5f;
    if (size.x > area.width || size.y > area.height)
        return std::nullopt;
    // A free place, if any, can be slid until it touches the area's edge, a taken box's side, or lines up with
    // where it was wanted: those lines are the only ones to try.
    auto clampX = [&](float x) { return std::clamp(x, area.xMin() + half.x, area.xMax() - half.x); };
    auto clampY = [&](float y) { return std::clamp(y, area.yMin() + half.y, area.yMax() - half.y); };
    std::vector<float> xs { clampX(wanted.x), area.xMin() + half.x, area.xMax() - half.x };
    std::vector<float> ys { clampY(wanted.y), area.yMin() + half.y, area.yMax() - half.y };
    for (const auto& box : taken) {
        xs.push_back(clampX(box.xMin() - gap - half.x));
        xs.push_back(clampX(box.xMax() + gap + half.x));
        ys.push_back(clampY(box.yMin() - gap - half.y));
        ys.push_back(clampY(box.yMax() + gap + half.y));
    }
    std::optional<Engine::Vector2> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (float x : xs) {
        for (float y : ys) {
            const float dx = x - wanted.x, dy = y - wanted.y;
            const float distance = dx * dx + dy * dy;
            if (distance >= bestDistance)
                continue;
            // Touching a taken box's gap line is allowed: the gap is kept, not exceeded.
            const Engine::Rect placed = Engine::Rect::AroundCentre({ x, y }, half - Engine::Vector2 { 0.01f, 0.01f });
            const bool free = std::none_of(taken.begin(), taken.end(), [&](const Engine::Rect& box) {
                return placed.Overlaps(Engine::Rect::MinMax(box.xMin() - gap, box.yMin() - gap, box.xMax() + gap, box.yMax() + gap));
            });
            if (free) {
                best = Engine::Vector2 { x, y };
                bestDistance = distance;
            }
        }
    }
    return best;
}

}
