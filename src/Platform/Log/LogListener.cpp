/*
 * Passes a listener's id between owners and leaves 0, meaning none, behind, so that a moved
 * registration is removed by its last owner alone.
 */
#include "Platform/Log/LogListener.h"

#include "Platform/Log/LogSink.h"

#include <utility>

namespace Platform {

LogListener::LogListener(LogListener&& other) noexcept
    : m_id(std::exchange(other.m_id, 0))
{
}

LogListener& LogListener::operator=(LogListener&& other) noexcept
{
    if (this != &other) {
        reset();
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void LogListener::reset()
{
    if (m_id != 0)
        LogSink::RemoveListener(std::exchange(m_id, 0));
}

}
