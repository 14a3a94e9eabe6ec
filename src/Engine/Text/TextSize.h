/*
 * A width and height pair, zero by default, compared exactly.
 */
#pragma once

namespace Engine {

struct TextSize {
    float width = 0;
    float height = 0;

    friend bool operator==(const TextSize&, const TextSize&) = default;
};

}
