#pragma once
// A frame hook's registration, returned by Runtime::AddFrameHook: the hook runs every frame while this object
// lives and is removed when it is destroyed or reset. It may outlive its runtime (it then does nothing).
//
//   m_drawing = runtime.AddFrameHook(Runtime::Phase::Render, [this] { DrawIfChanged(); });   // a member

#include <cstdint>
#include <memory>

namespace Engine {

class FrameHookList;

class [[nodiscard]] FrameHook {
public:
    FrameHook() = default;
    FrameHook(std::weak_ptr<FrameHookList> list, uint64_t id);
    FrameHook(FrameHook&& other) noexcept;
    FrameHook& operator=(FrameHook&& other) noexcept;
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;
    ~FrameHook() { reset(); }

    // Removes the hook now.
    void reset();
    bool registered() const { return m_id != 0 && !m_list.expired(); }

private:
    std::weak_ptr<FrameHookList> m_list;
    uint64_t m_id = 0;
};

}
