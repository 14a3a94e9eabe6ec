/*
 * Ties a hook's registration to the lifetime of a movable handle, whose id 0 means that it holds
 * nothing.
 */
#include "Engine/Core/FrameHook.h"

#include "Engine/Core/FrameHookList.h"

#include <utility>

namespace Engine {

FrameHook::FrameHook(std::weak_ptr<FrameHookList> list, uint64_t id)
    : m_list(std::move(list))
    , m_id(id)
{
}

FrameHook::FrameHook(FrameHook&& other) noexcept
    : m_list(std::move(other.m_list))
    , m_id(std::exchange(other.m_id, 0))
{
}

FrameHook& FrameHook::operator=(FrameHook&& other) noexcept
{
    if (this != &other) {
        // Removes the hook held so far, which would otherwise stay in its list with no handle to
        // remove it.
        reset();
        m_list = std::move(other.m_list);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void FrameHook::reset()
{
    if (auto list = m_list.lock(); list && m_id != 0)
        list->Remove(m_id);
    m_list.reset();
    m_id = 0;
}

}
