#pragma once
// A widget's event (onClick, onValueChanged ...). Listeners bound by the page layout run first, in the order they
// were bound, then listeners added at run time, in the order they were added. Invoke() works on a snapshot: a
// listener added or removed while the event runs takes effect at the next Invoke. Each listener runs guarded: one
// that throws is logged with the hook that raised the event (object path, component, hook) and the next one runs.
//
//   button->onClick.AddPersistentListener([this] { OnPhotoButton(); });   // layout-bound
//   auto id = button->onClick.AddListener([weak] { if (weak) weak->Toggle(); });
//   button->onClick.RemoveListener(id);

#include "Engine/Core/HookGuard.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine::UI {

using ListenerId = uint64_t;

template<typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddPersistentListener(Listener listener) { return Add(m_persistent, std::move(listener)); }
    ListenerId AddListener(Listener listener) { return Add(m_runtime, std::move(listener)); }
    void RemoveListener(ListenerId id)
    {
        std::erase_if(m_runtime, [id](const Entry& e) { return e.id == id; });
        std::erase_if(m_persistent, [id](const Entry& e) { return e.id == id; });
    }
    // Removes the run-time listeners; layout-bound ones stay.
    void RemoveAllListeners() { m_runtime.clear(); }
    size_t persistentListenerCount() const { return m_persistent.size(); }
    size_t listenerCount() const { return m_runtime.size(); }

    void Invoke(Args... args) const
    {
        std::vector<Listener> calls;
        calls.reserve(m_persistent.size() + m_runtime.size());
        for (auto& e : m_persistent)
            calls.push_back(e.listener);
        for (auto& e : m_runtime)
            calls.push_back(e.listener);
        for (auto& call : calls)
            HookGuard::RunNested("A listener of a UI event", [&] { call(args...); });
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    ListenerId Add(std::vector<Entry>& list, Listener listener)
    {
        const ListenerId id = ++m_nextId;
        list.push_back({ id, std::move(listener) });
        return id;
    }

    std::vector<Entry> m_persistent;
    std::vector<Entry> m_runtime;
    ListenerId m_nextId = 0;
};

}
