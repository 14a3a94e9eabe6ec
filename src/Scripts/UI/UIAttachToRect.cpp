/*
 * Places a UI element against a target and sizes it to its text, its child blocks or its grid
 * rows. Update polls for changes and, when needsUpdate is set, lets PerformUpdate settle the
 * height, then the position, then the grid height. Elements mostly affect each other by setting
 * that flag on followers, found through UIAttachToRectCache, and on containers further up; each
 * then reacts in its own Update, so a change can take more than one frame to settle. The exception
 * is a container, which places its blocks itself right after measuring them.
 */
#include "Scripts/UI/UIAttachToRect.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/UI/RectTransfromUtility.h"
#include "Scripts/UI/UIAttachToRectCache.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace Corvane::Scripts::Tools {

using Engine::UI::RectTransform;

namespace {

bool Differs(Engine::Vector2 a, Engine::Vector2 b) { return a != b; }

Engine::Vector2 SizeOf(const RectTransform& rect)
{
    const Engine::Rect r = rect.rect();
    return { r.width, r.height };
}

}

RectTransform* UIAttachToRect::OwnRect()
{
    // The rect is looked up on first use because a container can call UpdatePosition on this
    // element before its Start has run.
    if (!thisRect)
        thisRect = RectTransform::Of(gameObject());
    return thisRect.get();
}

void UIAttachToRect::Start()
{
    Initialize();
    PropagateUpdateToFollowers();
    PropagateUpdateToParent();
}

void UIAttachToRect::OnEnable()
{
    needsUpdate = true;
    PropagateUpdateToFollowers();
    PropagateUpdateToParent();
    UIAttachToRectCache::Register(this);
}

// Containers above lose this block's height and followers may need another element to stand under,
// so both are marked before this one leaves the cache.
void UIAttachToRect::OnDisable()
{
    needsUpdate = true;
    PropagateUpdateToFollowers();
    PropagateUpdateToParent();
    UIAttachToRectCache::Unregister(this);
}

void UIAttachToRect::Update()
{
    CheckForUpdates();
    if (needsUpdate) {
        PerformUpdate();
        // Cleared only after the work. Marks that PerformUpdate sets on other elements wait for
        // their own Update, in this frame or the next.
        needsUpdate = false;
    }
}

// Takes the present text and the target's place and size as the baseline that CheckForUpdates
// compares with.
void UIAttachToRect::Initialize()
{
    thisRect = RectTransform::Of(gameObject());
    RegisterTextChangeDetection();
    previousActive = gameObject()->activeInHierarchy();
    if (auto* target = targetToFollow.get()) {
        previousTargetPosition = target->anchoredPosition();
        previousTargetSize = SizeOf(*target);
        targetName = target->gameObject()->name();
    }
}

void UIAttachToRect::RegisterTextChangeDetection()
{
    if (auto* text = GetComponent<Engine::TextElement>())
        previousText = text->text();
}

void UIAttachToRect::CheckForUpdates()
{
    if (auto* text = GetComponent<Engine::TextElement>(); text && text->text() != previousText) {
        previousText = text->text();
        needsUpdate = true;
        // A container sized from this text would otherwise keep its old height.
        PropagateUpdateToParent();
    }
    const bool active = gameObject()->activeInHierarchy();
    if (active != previousActive) {
        previousActive = active;
        needsUpdate = true;
    }
    // The target is a plain rect that need not carry this component, so its moves and resizes are
    // found by comparing with the values last seen.
    if (auto* target = targetToFollow.get()) {
        const Engine::Vector2 position = target->anchoredPosition();
        const Engine::Vector2 size = SizeOf(*target);
        const bool targetActive = target->gameObject()->activeInHierarchy();
        if (Differs(position, previousTargetPosition) || Differs(size, previousTargetSize) || targetActive != previousActive) {
            previousTargetPosition = position;
            previousTargetSize = size;
            previousActive = targetActive;
            needsUpdate = true;
        }
    }
}

void UIAttachToRect::PerformUpdate()
{
    auto* own = OwnRect();
    if (!own)
        return;
    if (!onlyPosition) {
        // Our text element draws fallback glyphs itself and makes no sub-mesh children, so any first child is a
        // block of the container.
        if (gameObject()->childCount() == 0) {
            if (auto* text = GetComponent<Engine::TextElement>())
                UpdateTextHeight(*text);
        } else {
            UpdateHeightFromChildren();
        }
    }
    if (targetToFollow && !onlyHeight)
        UpdatePosition();
    // Runs last so that, on a grid, the height of the rows replaces the sum of the children
    // written above.
    UpdateGridHeight();
}

void UIAttachToRect::UpdateGridHeight()
{
    auto* grid = GetComponent<Engine::UI::GridLayoutGroup>();
    auto* own = OwnRect();
    if (!grid || !own)
        return;
    const Engine::Vector2 cell = grid->cellSize();
    const Engine::Vector2 spacing = grid->spacing();
    const int columns = GridColumns(own->rect().width, cell.x, spacing.x);
    // Inactive children keep their cell.
    const auto children = static_cast<int>(gameObject()->childCount());
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. Each row, the last included,
    // counts its spacing in the height below.
    const int rows = (children + columns - 1) / columns;
    own->SetSizeDelta({ own->sizeDelta().x, static_cast<float>(rows) * (cell.y + spacing.y) });
    PropagateUpdateToFollowers();
    PropagateUpdateToParent();
}

void UIAttachToRect::UpdateTextHeight(Engine::TextElement& text)
{
    auto* own = OwnRect();
    if (!own)
        return;
    text.ForceMeshUpdate();
    const float height = std::max(text.preferredHeight(), 0.0f);
    own->SetSizeDelta({ own->sizeDelta().x, height });
    // Half the height down: a text 40 high goes to y -20, which with a centred pivot keeps its top
    // edge on the anchor.
    own->SetAnchoredPosition({ own->anchoredPosition().x, -height / 2 });
}

void UIAttachToRect::UpdateHeightFromChildren()
{
    auto* own = OwnRect();
    if (!own)
        return;
    std::vector<RectTransform*> blocks;
    for (size_t i = 0; i < gameObject()->childCount(); ++i) {
        auto* child = RectTransform::Of(gameObject()->GetChild(i));
        if (child && child->gameObject()->activeInHierarchy() && !IsMiddleRightAligned(*child))
            blocks.push_back(child);
    }
    float sum = 0;
    // All blocks are measured before any is placed, because CalculateChildHeight can resize a text
    // block and the positions below depend on those sizes. Heights 40 and 60 with an
    // onlyHeightOffset of 10 give a container of 110.
    for (auto* child : blocks)
        sum += RectTransfromUtility::CalculateChildHeight(*child);
    own->SetSizeDelta({ own->sizeDelta().x, std::max(sum + onlyHeightOffset, 0.0f) });
    // Blocks are placed in child order, so one that follows an earlier sibling reads that
    // sibling's new position.
    for (auto* child : blocks) {
        if (auto* follower = child->GetComponent<UIAttachToRect>())
            follower->UpdatePosition();
    }
}

void UIAttachToRect::UpdatePosition()
{
    auto* own = OwnRect();
    if (!own)
        return;
    auto* target = targetToFollow.get();
    if (!target) {
        // Without a target the offset is itself the anchored position.
        own->SetAnchoredPosition(staticOffset);
        return;
    }
    // With no fixed offset, targetOffset counts in target sizes: a target at y -100 and 50 high
    // with targetOffset.y 1 gives -100 - 1 * 50 = -150.
    if (staticOffset == Engine::Vector2::zero()) {
        const Engine::Vector2 at = target->anchoredPosition();
        const Engine::Vector2 size = SizeOf(*target);
        own->SetAnchoredPosition({ at.x - targetOffset.x * size.x, at.y - targetOffset.y * size.y });
        return;
    }
    // Under this screen the element sits below the text as rendered, not below the target's rect,
    // and only the offset's y is used. A target without text counts as 0 high.
    if (SearchInParent(gameObject(), "Screen_Terms_Of_Use")) {
        auto* text = target->GetComponent<Engine::TextElement>();
        const float rendered = text ? text->GetRenderedValues().y : 0;
        const Engine::Vector2 at = target->anchoredPosition();
        own->SetAnchoredPosition({ at.x, at.y - rendered + staticOffset.y });
        return;
    }
    // Placed under the target's height: at y -100, 50 high and with offset y -10, this lands at
    // -160. An inactive target gives way to the one it follows, so no gap is left.
    RectTransform* standIn = target->gameObject()->activeInHierarchy() ? target : StandInFor(target);
    const Engine::Vector2 at = standIn->anchoredPosition();
    own->SetAnchoredPosition({ at.x + staticOffset.x, at.y - standIn->rect().height + staticOffset.y });
}

// Climbs from target to target until one is active. If C follows B, B follows A and B is inactive,
// C is placed against A. A chain that ends without an active element gives back the original
// target.
RectTransform* UIAttachToRect::StandInFor(RectTransform* target) const
{
    // A chain that comes back to an object already seen has no active end: the inactive target stands for itself.
    std::unordered_set<const RectTransform*> visited { target };
    RectTransform* at = target;
    while (true) {
        auto* follower = at->GetComponent<UIAttachToRect>();
        RectTransform* next = follower ? follower->targetToFollow.get() : nullptr;
        if (!next || !visited.insert(next).second)
            return target;
        if (next->gameObject()->activeInHierarchy())
            return next;
        at = next;
    }
}

void UIAttachToRect::PropagateUpdateToFollowers()
{
    if (!targetToFollow)
        return;
    for (auto* follower : UIAttachToRectCache::GetFollowers(OwnRect()))
        follower->needsUpdate = true;
}

// Walks up to the root because a nested block's height also counts in containers further up. A
// container that has followers of its own is passed over.
void UIAttachToRect::PropagateUpdateToParent()
{
    for (auto* at = gameObject()->parent(); at; at = at->parent()) {
        auto* container = at->GetComponent<UIAttachToRect>();
        if (container && UIAttachToRectCache::GetFollowers(RectTransform::Of(at)).empty())
            container->needsUpdate = true;
    }
}

// Both anchors must be exactly (1, 0.5). UpdateHeightFromChildren leaves such children out, so
// they neither add height nor get placed by the container.
bool UIAttachToRect::IsMiddleRightAligned(const RectTransform& rect)
{
    const Engine::Vector2 middleRight { 1, 0.5f };
    return rect.anchorMin() == middleRight && rect.anchorMax() == middleRight;
}

// The walk starts at the object itself and ends before the root, whose name is not compared.
bool UIAttachToRect::SearchInParent(const Engine::GameObject* transform, std::string_view name)
{
    for (auto* at = transform; at && at->parent(); at = at->parent()) {
        if (at->name() == name)
            return true;
    }
    return false;
}

int UIAttachToRect::GridColumns(float width, float cellWidth, float spacingX)
{
    const float pitch = cellWidth + spacingX;
    // Written as a negation so that a NaN pitch is caught as well as zero or less. Otherwise 350
    // wide with cells of 100 and spacing 10 gives floor(350 / 110) = 3, and the floor of 1 keeps
    // UpdateGridHeight from dividing by zero.
    if (!(pitch > 0))
        return 1;
    return std::max(1, static_cast<int>(std::floor(width / pitch)));
}

}
