#pragma once
// Whether the screen needs drawing again. Every change that can alter a frame (a graphic's setter, a moved
// rectangle, an object turned on or off, an applied texture) marks it; the frame presenter clears it after drawing.

#include <cstdint>

namespace Engine {

class RepaintTracker {
public:
    static void MarkDirty() { ++s_generation; }
    static uint64_t generation() { return s_generation; }

private:
    static inline uint64_t s_generation = 1;
};

}
