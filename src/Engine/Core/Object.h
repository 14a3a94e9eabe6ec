#pragma once
// Base of everything the scene owns (objects and components). Its alive token lets handles notice destruction:
// a WeakPtr reads as empty once its target is gone, so a late callback becomes a no-op.

#include <memory>

namespace Engine {

class Object {
public:
    Object()
        : m_alive(std::make_shared<Object*>(this))
    {
    }
    virtual ~Object() { *m_alive = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Object*>& AliveToken() const { return m_alive; }

private:
    std::shared_ptr<Object*> m_alive;
};

template<typename T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* target) // NOLINT: implicit on purpose, like a raw pointer
        : m_target(target)
        , m_token(target ? static_cast<const Object*>(target)->AliveToken() : nullptr)
    {
    }

    T* get() const { return (m_token && *m_token) ? m_target : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const WeakPtr& other) const { return get() == other.get(); }
    void reset() { *this = WeakPtr(); }

private:
    T* m_target = nullptr;
    std::shared_ptr<Object*> m_token;
};

}
