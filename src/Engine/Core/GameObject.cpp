/*
 * Implements the object tree: lookup by path, moving between parents and among siblings,
 * activation and attaching components. A parent owns its children through unique_ptr, while the
 * scene holds the roots, so each move passes ownership along. Changes that affect whether an
 * object is active in the hierarchy are reported to the scene.
 */
#include "Engine/Core/GameObject.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"

#include <algorithm>

namespace Engine {

GameObject::GameObject(std::string name)
    : m_name(std::move(name))
{
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent)
{
    return Runtime::Current().scene().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view path)
{
    // The scene's lookup may return an inactive object; this call treats it as not found.
    auto* found = Runtime::Current().scene().FindByPath(path);
    return (found && found->activeInHierarchy()) ? found : nullptr;
}

void GameObject::Destroy(GameObject* object)
{
    if (object)
        Runtime::Current().scene().RequestDestroy(object);
}

void GameObject::Destroy(Component* component)
{
    if (component)
        Runtime::Current().scene().RequestDestroy(component);
}

std::string GameObject::GetPath() const
{
    std::string path = m_name;
    for (auto* at = m_parent; at; at = at->m_parent)
        path = at->m_name + "/" + path;
    return path;
}

// Walks down one name per round: "A/B" looks for A among the children, then for B among those of
// A. The first living child with a matching name is taken, and a later one of the same name is not
// tried. An empty path gives null, not the object itself.
GameObject* GameObject::FindChild(std::string_view path) const
{
    const GameObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& child : at->m_children) {
            if (child->m_name == part && !child->m_destroyRequested) {
                next = child.get();
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

void GameObject::SetParent(GameObject* newParent)
{
    if (newParent == m_parent)
        return;
    // Moving an object under itself or a descendant would close a loop, and walks up the parents
    // such as GetPath would not end.
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        Debug::LogError("SetParent: '{0}' cannot become a child of its own descendant '{1}'", GetPath(), newParent->GetPath());
        return;
    }
    auto& scene = Runtime::Current().scene();
    // Read before the move, so the scene can compare the old state with the one under the new
    // parent.
    bool wasActive = m_activeInHierarchy;
    // Holds the ownership between the two lists; without it the object would be destroyed on
    // leaving the old one.
    auto self = scene.DetachFromParent(this);
    if (newParent) {
        m_parent = newParent;
        newParent->m_children.push_back(std::move(self));
    } else {
        scene.AdoptAsRoot(std::move(self));
    }
    scene.OnParentChanged(this, wasActive);
}

size_t GameObject::GetSiblingIndex() const
{
    auto* siblings = Runtime::Current().scene().SiblingsOf(const_cast<GameObject*>(this));
    for (size_t i = 0; siblings && i < siblings->size(); ++i) {
        if ((*siblings)[i].get() == this)
            return i;
    }
    return 0;
}

void GameObject::SetSiblingIndex(size_t index)
{
    auto* siblings = Runtime::Current().scene().SiblingsOf(this);
    if (!siblings)
        return;
    size_t from = GetSiblingIndex();
    // A too large index means the last place, which SetAsLastSibling relies on.
    index = std::min(index, siblings->size() - 1);
    if (from == index)
        return;
    auto self = std::move((*siblings)[from]);
    siblings->erase(siblings->begin() + static_cast<long>(from));
    // The index counts places after the removal: moving A to 2 in A, B, C, D leaves B, C, D and
    // then gives B, C, A, D.
    siblings->insert(siblings->begin() + static_cast<long>(index), std::move(self));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<size_t>(-1)); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

bool GameObject::IsChildOf(const GameObject* ancestor) const
{
    // Starts at the parent, so an object is not a child of itself; ancestors at any height count.
    for (auto* at = m_parent; at; at = at->m_parent) {
        if (at == ancestor)
            return true;
    }
    return false;
}

void GameObject::SetActive(bool active)
{
    if (m_activeSelf == active)
        return;
    m_activeSelf = active;
    bool parentActive = !m_parent || m_parent->m_activeInHierarchy;
    // Under an inactive parent only the object's own flag changes, as its state in the hierarchy
    // stays inactive.
    if (!parentActive || m_destroyRequested)
        return;
    auto& scene = Runtime::Current().scene();
    if (active)
        scene.Activate(this);
    else
        scene.Deactivate(this);
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    raw->m_gameObject = this;
    raw->m_destroyRequested = m_destroyRequested; // added to an object on its way out: it goes with it
    m_components.push_back(std::move(component));
    auto& scene = Runtime::Current().scene();
    scene.Register(raw);
    // On an active object the component wakes and is enabled before Attach returns; otherwise that
    // waits until the object becomes active.
    if (m_activeInHierarchy) {
        scene.WakeComponent(raw);
        scene.EnableComponent(raw);
    }
}

bool GameObject::IsComponentDestroyed(const Component* component) { return component->isDestroyed(); }

}
