#pragma once
// A responsive follower: sizes its object from its text or its children and places it under (or at an offset
// from) the rectangle it follows, so that text blocks of changing height stack under one another.
//
// It updates when its text, its active state or its target's position, size or active state changes, and tells
// its own followers and the responsive containers above it to update too. A grid layout on the object gets the
// height its rows need. Positions are anchored positions; sizes are rectangle sizes, in layout units.
//
//   auto* block = body->AddComponent<UIAttachToRect>();
//   block->targetToFollow = title;            // sits directly under the title
//   block->staticOffset = { 0, -24 };         // with a gap of 24

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Vector2.h"
#include "Scripts/UI/IEditableScript.h"

#include <string>
#include <string_view>

namespace Engine {
class GameObject;
class TextElement;
}
namespace Engine::UI {
class RectTransform;
}

namespace Corvane::Scripts::Tools {

class UIAttachToRect : public Engine::Component, public AppCleaner::IEditableScript {
public:
    void EditScriptForThisApp() override { }

    void Initialize();
    void CheckForUpdates();
    void PerformUpdate();
    void UpdateHeightFromChildren();
    void UpdatePosition();
    void UpdateTextHeight(Engine::TextElement& text);
    void PropagateUpdateToFollowers();
    void PropagateUpdateToParent();
    // Remembers the current text, so that the next change of it is noticed.
    void RegisterTextChangeDetection();
    // Anchored middle-right: anchor minimum and maximum both (1, 0.5).
    static bool IsMiddleRightAligned(const Engine::UI::RectTransform& rect);
    // Whether the object or one of its ancestors, the topmost excepted, is named `name`.
    static bool SearchInParent(const Engine::GameObject* transform, std::string_view name);
    // Columns of a grid of the given width: at least one, so that a grid narrower than one cell is one column.
    static int GridColumns(float width, float cellWidth, float spacingX);

    Engine::WeakPtr<Engine::UI::RectTransform> targetToFollow;
    Engine::Vector2 targetOffset;
    Engine::Vector2 staticOffset;
    bool onlyPosition = false;
    bool onlyHeight = false;
    float onlyHeightOffset = 0;
    bool needsUpdate = false;
    std::string previousText;
    bool previousActive = false;
    Engine::Vector2 previousTargetPosition;
    Engine::Vector2 previousTargetSize;
    Engine::WeakPtr<Engine::UI::RectTransform> thisRect;
    std::string targetName;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class UIAttachToRectCache;

    Engine::UI::RectTransform* OwnRect();
    // The rectangle that stands for an inactive target: the first active one along the chain of followed targets.
    Engine::UI::RectTransform* StandInFor(Engine::UI::RectTransform* target) const;
    // A grid layout on the object: the height its rows of cells need.
    void UpdateGridHeight();

    const Engine::UI::RectTransform* m_registeredTarget = nullptr;
};

}
