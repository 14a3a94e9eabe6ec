#pragma once
// A named node of the scene tree. The scene owns root objects, objects own their children and components.
//
// Contract:
// - SetActive(v) with the state the object already has does nothing. Turning an object on (when its parent is active
//   in the hierarchy) awakes and enables its components, parent before children; turning it off disables them,
//   children first, and stops their routines.
// - Destroy() is deferred to the end of the frame; until then the object and its components stay valid (but no
//   longer update). Hold a WeakPtr to anything you do not own.
// - Find("A/B") looks among descendants by names, inactive ones included.

#include "Engine/Core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class Scene;

class GameObject final : public Object {
public:
    // Creates an object under `parent`, or a root object of the current scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Finds an active object by path from the roots ("Canvas/Screen_Capture"), like a scene-wide search.
    static GameObject* Find(std::string_view path);
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);

    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    std::string GetPath() const;

    // Hierarchy.
    GameObject* parent() const { return m_parent; }
    size_t childCount() const { return m_children.size(); }
    GameObject* GetChild(size_t index) const { return index < m_children.size() ? m_children[index].get() : nullptr; }
    GameObject* FindChild(std::string_view path) const;
    GameObject* AddChild(std::string name) { return Create(std::move(name), this); }
    void SetParent(GameObject* newParent);
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const GameObject* ancestor) const;

    // Activation.
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool isDestroyed() const { return m_destroyRequested; }

    // Components.
    template<typename T, typename... Args>
    T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template<typename T>
    T* GetComponent() const
    {
        for (auto& component : m_components) {
            if (auto* found = dynamic_cast<T*>(component.get()); found && !IsComponentDestroyed(component.get()))
                return found;
        }
        return nullptr;
    }
    template<typename T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (auto& component : m_components) {
            if (auto* found = dynamic_cast<T*>(component.get()); found && !IsComponentDestroyed(component.get()))
                out.push_back(found);
        }
        return out;
    }
    enum class Inactive { Exclude, Include };
    template<typename T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Exclude) const
    {
        if (inactive == Inactive::Exclude && !m_activeInHierarchy)
            return nullptr;
        if (auto* own = GetComponent<T>())
            return own;
        for (auto& child : m_children) {
            if (auto* found = child->GetComponentInChildren<T>(inactive))
                return found;
        }
        return nullptr;
    }
    template<typename T>
    std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Exclude) const
    {
        std::vector<T*> out;
        CollectInChildren<T>(out, inactive);
        return out;
    }
    template<typename T>
    T* GetComponentInParent() const
    {
        for (const GameObject* at = this; at; at = at->m_parent) {
            if (auto* found = at->GetComponent<T>())
                return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class Scene;
    explicit GameObject(std::string name);

    template<typename T>
    void CollectInChildren(std::vector<T*>& out, Inactive inactive) const
    {
        if (inactive == Inactive::Exclude && !m_activeInHierarchy)
            return;
        for (auto* found : GetComponents<T>())
            out.push_back(found);
        for (auto& child : m_children)
            child->CollectInChildren<T>(out, inactive);
    }
    void Attach(std::unique_ptr<Component> component);
    static bool IsComponentDestroyed(const Component* component);

    std::string m_name;
    GameObject* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroyRequested = false;
};

}
