/*
 * Keeps hooks in one list in the order they were added and runs those of a given phase, looking
 * each up by id just before its call.
 */
#include "Engine/Core/FrameHookList.h"

#include "Engine/Core/HookGuard.h"

#include <algorithm>
#include <string>

namespace Engine {

namespace {

const char* PhaseName(FramePhase phase)
{
    switch (phase) {
    case FramePhase::Input:
        return "the Input frame hook";
    case FramePhase::Layout:
        return "the Layout frame hook";
    case FramePhase::Render:
        return "the Render frame hook";
    }
    return "a frame hook";
}

}

uint64_t FrameHookList::Add(FramePhase phase, std::function<void()> hook)
{
    // Ids start at 1 and are not reused on removal, which leaves 0 free for an empty FrameHook.
    const uint64_t id = m_nextId++;
    m_entries.push_back({ id, phase, std::move(hook) });
    return id;
}

void FrameHookList::Remove(uint64_t id)
{
    std::erase_if(m_entries, [id](const Entry& e) { return e.id == id; });
}

void FrameHookList::Run(FramePhase phase)
{
    // Ids are collected first because a hook may add or remove entries and so move the vector's
    // storage. If 1, 2 and 3 are due and hook 1 removes 2, then 1 and 3 run.
    std::vector<uint64_t> due;
    for (auto& entry : m_entries) {
        if (entry.phase == phase)
            due.push_back(entry.id);
    }
    for (uint64_t id : due) {
        auto found = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
        if (found == m_entries.end())
            continue; // removed by an earlier hook
        // A copy: the hook may remove itself while it runs.
        auto hook = found->hook;
        HookGuard::Run(nullptr, PhaseName(phase), hook);
    }
}

}
