#pragma once
// Lets the owner of a chooser running on a worker thread end it: the dialog's process is stopped, or the portal's
// wait is left. Thread-safe.

#include <atomic>
#include <functional>
#include <mutex>

namespace Platform {

class PickCancel {
public:
    // What ends the running chooser; replaced by each chooser as it starts, cleared as it ends.
    void SetStopper(std::function<void()> stopper)
    {
        std::lock_guard lock(m_mutex);
        m_stopper = std::move(stopper);
        if (m_cancelled && m_stopper)
            m_stopper();
    }
    void Cancel()
    {
        std::lock_guard lock(m_mutex);
        m_cancelled = true;
        if (m_stopper)
            m_stopper();
    }
    bool cancelled() const
    {
        std::lock_guard lock(m_mutex);
        return m_cancelled;
    }

private:
    mutable std::mutex m_mutex;
    bool m_cancelled = false;
    std::function<void()> m_stopper;
};

}
