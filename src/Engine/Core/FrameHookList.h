#pragma once
// The runtime's frame hooks by phase: the layers above the core (input, UI layout, drawing, HTTP polling) plug in
// here. A hook removed while a phase runs is not called any more, even later in that same phase; a hook added
// meanwhile runs from the next frame. Each hook runs guarded: a throw is logged and the next hook runs.

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

enum class FramePhase { Input, Layout, Render };

class FrameHookList {
public:
    uint64_t Add(FramePhase phase, std::function<void()> hook);
    void Remove(uint64_t id);
    void Run(FramePhase phase);
    size_t count() const { return m_entries.size(); }

private:
    struct Entry {
        uint64_t id = 0;
        FramePhase phase = FramePhase::Input;
        std::function<void()> hook;
    };

    std::vector<Entry> m_entries;
    uint64_t m_nextId = 1;
};

}
