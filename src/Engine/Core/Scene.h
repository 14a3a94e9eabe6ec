#pragma once
// The tree of objects and the one dispatcher of component hooks. Owned by the Runtime.

#include "Engine/Core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class GameObject;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject* CreateObject(std::string name, GameObject* parent);
    size_t rootCount() const { return m_roots.size(); }
    GameObject* GetRoot(size_t index) const;
    // Path from the roots; inactive objects included.
    GameObject* FindByPath(std::string_view path) const;

    // Frame phases, called by the Runtime.
    void RunStarts();
    void RunUpdates();
    void RunInvokes();
    void RunLateUpdates();
    void RunDestroys();
    void BroadcastFocus(bool focused);
    void BroadcastPause(bool paused);

    // Destroys every object now, firing OnDisable and OnDestroy (a reload of the whole layout).
    void Clear();

    // Used by GameObject and Component.
    void Register(Component* component);
    void OnParentChanged(GameObject* object, bool wasActiveInHierarchy);
    void Activate(GameObject* object);
    void Deactivate(GameObject* object);
    void WakeComponent(Component* component);
    void EnableComponent(Component* component);
    void DisableComponent(Component* component);
    void RequestDestroy(GameObject* object);
    void RequestDestroy(Component* component);
    std::unique_ptr<GameObject> DetachFromParent(GameObject* object);
    void AdoptAsRoot(std::unique_ptr<GameObject> object);
    std::vector<std::unique_ptr<GameObject>>* SiblingsOf(GameObject* object);

    void AddInvoke(Component* owner, const std::string& name, double due, double repeatRate, std::function<void()> call);
    void CancelInvoke(const Component* owner, const std::string* name);
    bool IsInvoking(const Component* owner, const std::string& name) const;

private:
    struct Invocation {
        WeakPtr<Component> owner;
        const Component* ownerKey = nullptr;
        std::string name;
        double due = 0;
        double repeatRate = -1;
        int setOnFrame = 0;
        std::function<void()> call;
        bool cancelled = false;
    };

    void DestroyNow(GameObject* object);
    // Disable, stop routines and delayed calls, OnDestroy, destroy cleanups: the one end-of-life sequence.
    void EndLife(Component* component);
    void FireDestroyHooks(GameObject* object);
    void Unregister(GameObject* object);

    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<Component*> m_components; // creation order
    std::vector<WeakPtr<GameObject>> m_pendingObjectDestroys;
    std::vector<WeakPtr<Component>> m_pendingComponentDestroys;
    std::vector<Invocation> m_invokes;
    uint64_t m_nextCreationIndex = 1;
    bool m_clearing = false;
};

}
