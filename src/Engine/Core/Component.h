#pragma once
// A behaviour attached to a GameObject. The runtime fires its hooks from one dispatcher, in creation order:
//   Awake     once, when its object is first active in the hierarchy (even if the component is disabled)
//   OnEnable  each time it becomes active and enabled;  OnDisable  each time it stops being so
//   Start     once, before its first Update
//   Update / LateUpdate  once a frame while active and enabled
//   OnDestroy once, at the end of the frame in which it (or its object) was destroyed, if it had awoken
// Routines started here stop when the object goes inactive or the component is destroyed (not when only the
// component is disabled). Delayed calls (Invoke) survive deactivation and end with the component.

#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Scene;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return m_gameObject; }
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template<typename T>
    T* GetComponent() const;

    // Routines.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle& handle) { handle.Stop(); }
    void StopAllCoroutines();

    // Delayed calls by name, in scaled time.
    void Invoke(const std::string& name, float seconds, std::function<void()> call);
    void InvokeRepeating(const std::string& name, float seconds, float repeatRate, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // Runs when the component is destroyed, after OnDestroy (used to clear static instances that point here).
    void AddDestroyCleanup(std::function<void()> cleanup) { m_destroyCleanups.push_back(std::move(cleanup)); }

    uint64_t creationIndex() const { return m_creationIndex; }
    bool isDestroyed() const { return m_destroyRequested; }

    virtual void OnApplicationFocus(bool) { }
    virtual void OnApplicationPause(bool) { }

protected:
    virtual void Awake() { }
    virtual void OnEnable() { }
    virtual void Start() { }
    virtual void Update() { }
    virtual void LateUpdate() { }
    virtual void OnDisable() { }
    virtual void OnDestroy() { }

private:
    friend class GameObject;
    friend class Scene;

    GameObject* m_gameObject = nullptr;
    uint64_t m_creationIndex = 0;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCalled = false; // OnEnable ran and OnDisable has not
    bool m_destroyRequested = false;
    std::vector<std::function<void()>> m_destroyCleanups;
};

// A static `instance` slot that reads as empty once its component is destroyed.
//   static inline StaticInstance<AppStorageManager> instance;   ...   void Awake() { instance.Set(this); }
template<typename T>
class StaticInstance {
public:
    void Set(T* component)
    {
        m_target = component;
        if (component)
            static_cast<Component*>(component)->AddDestroyCleanup([this, component] {
                if (m_target == component)
                    m_target = nullptr;
            });
    }
    T* get() const { return m_target; }
    T* operator->() const { return m_target; }
    T& operator*() const { return *m_target; }
    explicit operator bool() const { return m_target != nullptr; }
    bool operator==(std::nullptr_t) const { return m_target == nullptr; }
    operator T*() const { return m_target; }

private:
    T* m_target = nullptr;
};

}

#include "Engine/Core/GameObject.h"

template<typename T>
T* Engine::Component::GetComponent() const
{
    return m_gameObject ? m_gameObject->template GetComponent<T>() : nullptr;
}
