/*
 * Holds the object tree and turns activation, frame phases, delayed calls and destruction into
 * component hooks, run through HookGuard::Run. Roots are owned by m_roots and other objects by
 * their parent, while m_components is a flat list of raw pointers that the frame phases walk, so
 * an entry must leave it before its component is freed. Flags on each component decide which hooks
 * it may still get. Destruction takes two steps: RequestDestroy marks and queues, then RunDestroys
 * fires the hooks and frees the memory.
 */
#include "Engine/Core/Scene.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/HookGuard.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"

#include <algorithm>

namespace Engine {

namespace {

// Parents come before their children. The starting object is added whatever its own state; with
// wantActiveSelf, a child that is switched off hides its whole subtree.
void CollectPreOrder(GameObject* object, std::vector<GameObject*>& out, bool wantActiveSelf)
{
    out.push_back(object);
    for (size_t i = 0; i < object->childCount(); ++i) {
        auto* child = object->GetChild(i);
        if (!wantActiveSelf || child->activeSelf())
            CollectPreOrder(child, out, wantActiveSelf);
    }
}

}

Scene::Scene() = default;
// Clear uses the pending lists and m_invokes, so it has to run before the members are destroyed.
Scene::~Scene() { Clear(); }

GameObject* Scene::CreateObject(std::string name, GameObject* parent)
{
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent) {
        raw->m_parent = parent;
        parent->m_children.push_back(std::move(object));
        // The flag is copied straight from the parent, so an object made under an inactive parent
        // starts inactive.
        raw->m_activeInHierarchy = parent->m_activeInHierarchy;
    } else {
        m_roots.push_back(std::move(object));
        raw->m_activeInHierarchy = true;
    }
    return raw;
}

GameObject* Scene::GetRoot(size_t index) const { return index < m_roots.size() ? m_roots[index].get() : nullptr; }

// For "/A/B/C" the root name is "A" and "B/C" goes to FindChild. Roots may share a name: if the
// first "A" has no such child, the next one is tried.
GameObject* Scene::FindByPath(std::string_view path) const
{
    if (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& root : m_roots) {
        if (root->name() != first || root->isDestroyed())
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        if (auto* found = root->FindChild(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

void Scene::Register(Component* component)
{
    component->m_creationIndex = m_nextCreationIndex++;
    m_components.push_back(component);
}

// The flag is set before the hook, so a nested call from inside Awake cannot run it twice.
void Scene::WakeComponent(Component* component)
{
    if (component->m_awoken || component->m_destroyRequested)
        return;
    component->m_awoken = true;
    HookGuard::Run(component, "Awake", [component] { component->Awake(); });
}

// m_enabledCalled pairs the hooks: OnEnable cannot repeat until DisableComponent has cleared it,
// and OnDisable runs only after an OnEnable.
void Scene::EnableComponent(Component* component)
{
    if (!component->m_enabled || component->m_enabledCalled || component->m_destroyRequested)
        return;
    if (!component->m_gameObject->activeInHierarchy())
        return;
    component->m_enabledCalled = true;
    HookGuard::Run(component, "OnEnable", [component] { component->OnEnable(); });
}

void Scene::DisableComponent(Component* component)
{
    if (!component->m_enabledCalled)
        return;
    component->m_enabledCalled = false;
    HookGuard::Run(component, "OnDisable", [component] { component->OnDisable(); });
}

// The whole subtree is flagged before the first hook runs, so a parent's Awake already sees its
// children as active. The parent's state is not checked here; OnParentChanged does that before
// calling.
void Scene::Activate(GameObject* object)
{
    std::vector<GameObject*> objects;
    CollectPreOrder(object, objects, true);
    for (auto* at : objects)
        at->m_activeInHierarchy = true;
    for (auto* at : objects) {
        // A hook may have turned this part of the tree off again; it then gets nothing more.
        for (size_t i = 0; i < at->m_components.size(); ++i) {
            if (!at->m_activeInHierarchy)
                break;
            Component* component = at->m_components[i].get();
            WakeComponent(component);
            // Awake may have switched the object off, so the flag is read again.
            if (at->m_activeInHierarchy)
                EnableComponent(component);
        }
    }
}

// Only objects that were active are handled, so a second call does nothing. For A with children B
// and C the collected order is A, B, C and the hooks run C, B, A.
void Scene::Deactivate(GameObject* object)
{
    std::vector<GameObject*> objects;
    CollectPreOrder(object, objects, true);
    std::vector<GameObject*> changed;
    for (auto* at : objects) {
        if (at->m_activeInHierarchy) {
            at->m_activeInHierarchy = false;
            changed.push_back(at);
        }
    }
    // Leaves first.
    for (auto it = changed.rbegin(); it != changed.rend(); ++it) {
        GameObject* at = *it;
        for (size_t i = 0; i < at->m_components.size(); ++i) {
            Component* component = at->m_components[i].get();
            DisableComponent(component);
            // Routines stop even for a component that never got OnEnable.
            Runtime::Current().routines().StopOwnedBy(component);
        }
    }
}

// The caller passes the state from before the move. An object without a parent counts as having an
// active one. Moving an active object under an inactive parent gives nowActive false against true,
// so it is deactivated.
void Scene::OnParentChanged(GameObject* object, bool wasActiveInHierarchy)
{
    bool parentActive = !object->m_parent || object->m_parent->m_activeInHierarchy;
    bool nowActive = object->m_activeSelf && parentActive;
    if (nowActive == wasActiveInHierarchy)
        return;
    if (nowActive)
        Activate(object);
    else {
        object->m_activeInHierarchy = true; // so that Deactivate sees the change
        Deactivate(object);
    }
}

std::vector<std::unique_ptr<GameObject>>* Scene::SiblingsOf(GameObject* object)
{
    return object->m_parent ? &object->m_parent->m_children : &m_roots;
}

// Ownership passes to the caller, and dropping the result frees the object with its subtree.
// Active flags stay as they were and no hooks run. Returns null if the object is not in its
// sibling list.
std::unique_ptr<GameObject> Scene::DetachFromParent(GameObject* object)
{
    auto* siblings = SiblingsOf(object);
    for (auto it = siblings->begin(); it != siblings->end(); ++it) {
        if (it->get() == object) {
            // Ownership is taken out first; erasing the slot while it still owned the object would
            // destroy it.
            auto owned = std::move(*it);
            siblings->erase(it);
            owned->m_parent = nullptr;
            return owned;
        }
    }
    return nullptr;
}

void Scene::AdoptAsRoot(std::unique_ptr<GameObject> object)
{
    object->m_parent = nullptr;
    m_roots.push_back(std::move(object));
}

// The count is fixed on entry, so with 5 components a sixth added by a Start waits for the next
// call. The second bound covers a list that shrinks during a hook.
void Scene::RunStarts()
{
    const size_t count = m_components.size();
    for (size_t i = 0; i < count && i < m_components.size(); ++i) {
        Component* component = m_components[i];
        if (component->m_started || !component->m_awoken || component->m_destroyRequested)
            continue;
        // m_started stays false here, so an inactive or disabled component is tried again on the
        // next call.
        if (!component->isActiveAndEnabled())
            continue;
        component->m_started = true;
        HookGuard::Run(component, "Start", [component] { component->Start(); });
    }
}

// Activity is read just before each hook, so an Update that disables a later component takes
// effect in the same pass.
void Scene::RunUpdates()
{
    const size_t count = m_components.size();
    for (size_t i = 0; i < count && i < m_components.size(); ++i) {
        Component* component = m_components[i];
        if (component->m_started && component->isActiveAndEnabled())
            HookGuard::Run(component, "Update", [component] { component->Update(); });
    }
}

void Scene::RunLateUpdates()
{
    const size_t count = m_components.size();
    for (size_t i = 0; i < count && i < m_components.size(); ++i) {
        Component* component = m_components[i];
        if (component->m_started && component->isActiveAndEnabled())
            HookGuard::Run(component, "LateUpdate", [component] { component->LateUpdate(); });
    }
}

// Walks a copy, so components added by a hook are not told. Unlike Update, this does not wait for
// Start.
void Scene::BroadcastFocus(bool focused)
{
    auto snapshot = m_components;
    for (auto* component : snapshot) {
        if (component->isActiveAndEnabled())
            HookGuard::Run(component, "OnApplicationFocus", [component, focused] { component->OnApplicationFocus(focused); });
    }
}

void Scene::BroadcastPause(bool paused)
{
    auto snapshot = m_components;
    for (auto* component : snapshot) {
        if (component->isActiveAndEnabled())
            HookGuard::Run(component, "OnApplicationPause", [component, paused] { component->OnApplicationPause(paused); });
    }
}

void Scene::AddInvoke(Component* owner, const std::string& name, double due, double repeatRate, std::function<void()> call)
{
    // The weak pointer tells whether the owner still lives; ownerKey is only compared, never
    // dereferenced. Storing the current frame keeps the call from running in the frame that added
    // it.
    m_invokes.push_back({ WeakPtr<Component>(owner), owner, name, due, repeatRate, Time::frameCount(), std::move(call), false });
}

// A null name matches all of the owner's calls. Entries are only marked, because this may run from
// a hook while RunInvokes is walking the list.
void Scene::CancelInvoke(const Component* owner, const std::string* name)
{
    for (auto& invoke : m_invokes) {
        if (invoke.ownerKey == owner && (!name || invoke.name == *name))
            invoke.cancelled = true;
    }
}

// A one-shot call is marked cancelled before it runs, so it no longer counts from inside its own
// body.
bool Scene::IsInvoking(const Component* owner, const std::string& name) const
{
    return std::any_of(m_invokes.begin(), m_invokes.end(), [&](const Invocation& i) {
        return !i.cancelled && i.ownerKey == owner && i.name == name && i.owner;
    });
}

void Scene::RunInvokes()
{
    const double now = Time::timeAsDouble();
    const int frame = Time::frameCount();
    const size_t count = m_invokes.size();
    for (size_t i = 0; i < count && i < m_invokes.size(); ++i) {
        auto& invoke = m_invokes[i];
        // With due 0.5, a clock at 0.4999995 is within the tolerance and the call runs.
        if (invoke.cancelled || !invoke.owner || invoke.owner->isDestroyed() || frame <= invoke.setOnFrame || now + Time::kEpsilon < invoke.due)
            continue;
        // Copied because the call may add invokes and reallocate the vector that holds the
        // original.
        auto call = invoke.call;
        const std::string hook = "Invoke(\"" + invoke.name + "\")";
        Component* owner = invoke.owner.get();
        if (invoke.repeatRate > 0) {
            // Counted from the due time, not from now, so late frames cause no drift: due 2.0 with
            // rate 0.5, run at 2.1, is next due at 2.5. Each entry runs at most once per pass, so
            // missed repeats catch up one frame at a time.
            invoke.due += invoke.repeatRate;
            invoke.setOnFrame = frame;
        } else {
            invoke.cancelled = true;
        }
        HookGuard::Run(owner, hook, call); // may add invokes: `invoke` must not be used after this
    }
    std::erase_if(m_invokes, [](const Invocation& i) { return i.cancelled || !i.owner; });
}

void Scene::RequestDestroy(GameObject* object)
{
    if (object->m_destroyRequested)
        return;
    std::vector<GameObject*> subtree;
    // Inactive children are included, since they are freed along with the object. Only the top
    // object is queued.
    CollectPreOrder(object, subtree, false);
    for (auto* at : subtree) {
        at->m_destroyRequested = true;
        for (auto& component : at->m_components)
            component->m_destroyRequested = true;
    }
    m_pendingObjectDestroys.push_back(WeakPtr<GameObject>(object));
}

void Scene::RequestDestroy(Component* component)
{
    // Also returns for a component whose object is already marked, as that object's destruction
    // covers it.
    if (component->m_destroyRequested)
        return;
    // Hooks run at the end of the frame; until then it no longer updates.
    m_pendingComponentDestroys.push_back(WeakPtr<Component>(component));
    component->m_destroyRequested = true;
}

void Scene::EndLife(Component* component)
{
    DisableComponent(component);
    Runtime::Current().routines().StopOwnedBy(component);
    CancelInvoke(component, nullptr);
    // A component that never woke gets no OnDestroy, but its cleanups below still run.
    if (component->m_awoken)
        HookGuard::Run(component, "OnDestroy", [component] { component->OnDestroy(); });
    // A cleanup may add more (a StaticInstance set from OnDestroy): walk by index, then drop them all.
    for (size_t i = 0; i < component->m_destroyCleanups.size(); ++i) {
        // Copied, since a cleanup that adds another may reallocate the list.
        auto cleanup = component->m_destroyCleanups[i];
        HookGuard::Run(component, "a destroy cleanup", cleanup);
    }
    component->m_destroyCleanups.clear();
}

// Children go before their parent, last child first. The index is checked again because a hook may
// shrink the list.
void Scene::FireDestroyHooks(GameObject* object)
{
    for (size_t i = object->m_children.size(); i-- > 0;) {
        if (i < object->m_children.size())
            FireDestroyHooks(object->m_children[i].get());
    }
    // By index: a hook may add components to this object.
    for (size_t i = 0; i < object->m_components.size(); ++i)
        EndLife(object->m_components[i].get());
}

void Scene::Unregister(GameObject* object)
{
    for (auto& child : object->m_children)
        Unregister(child.get());
    for (auto& component : object->m_components)
        std::erase(m_components, component.get());
}

// Deactivating first gives the whole subtree OnDisable before any OnDestroy. Unregister follows
// the hooks, so components they added leave m_components too, before the memory goes.
void Scene::DestroyNow(GameObject* object)
{
    if (object->m_activeInHierarchy)
        Deactivate(object);
    FireDestroyHooks(object);
    Unregister(object);
    auto owned = DetachFromParent(object);
    owned.reset();
}

void Scene::RunDestroys()
{
    while (!m_pendingComponentDestroys.empty() || !m_pendingObjectDestroys.empty()) {
        // The queue is moved out so that requests made by hooks land in a fresh one; the outer
        // loop repeats until both are empty.
        auto components = std::move(m_pendingComponentDestroys);
        m_pendingComponentDestroys.clear();
        for (auto& weak : components) {
            Component* component = weak.get();
            if (!component || !component->m_gameObject)
                continue;
            EndLife(component);
            std::erase(m_components, component);
            auto& list = component->m_gameObject->m_components;
            std::erase_if(list, [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
        }
        auto objects = std::move(m_pendingObjectDestroys);
        m_pendingObjectDestroys.clear();
        for (auto& weak : objects) {
            if (auto* object = weak.get())
                DestroyNow(object);
        }
    }
}

// The flag stops a hook from re-entering. Roots created by hooks during the teardown are picked up
// by the same loop.
void Scene::Clear()
{
    if (m_clearing)
        return;
    m_clearing = true;
    while (!m_roots.empty()) {
        GameObject* root = m_roots.back().get();
        RequestDestroy(root);
        RunDestroys();
    }
    m_invokes.clear();
    m_clearing = false;
}

}
