/*
 * Places a UI rectangle relative to its parent from anchors, pivot, size delta and anchored
 * position. The setters store these inputs, skip equal values and report through Changed, which
 * asks for a repaint and, for possible size changes, notifies the subtree. Sizes, positions and
 * matrices are not cached: each read works them out through the parent chain, so a parent's change
 * shows at once, at a cost that grows with depth.
 */
#include "Engine/UI/RectTransform.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/RepaintTracker.h"
#include "Engine/UI/LayoutRebuilder.h"

#include <cmath>

namespace Engine::UI {

namespace {

// Tells the whole subtree, without checking which sizes really changed, because a child with
// spread anchors takes its size from its parent. Disabled behaviours are told as well.
void NotifyDimensions(GameObject* object)
{
    for (auto& component : object->components()) {
        if (auto* behaviour = dynamic_cast<UIBehaviour*>(component.get()); behaviour && !behaviour->isDestroyed())
            behaviour->OnRectTransformDimensionsChange();
    }
    for (size_t i = 0; i < object->childCount(); ++i)
        NotifyDimensions(object->GetChild(i));
}

}

RectTransform* RectTransform::Of(const GameObject* object) { return object ? object->GetComponent<RectTransform>() : nullptr; }

RectTransform* RectTransform::Create(std::string name, GameObject* parent)
{
    auto* object = GameObject::Create(std::move(name), parent);
    return object->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Create(std::string name, RectTransform* parent)
{
    return Create(std::move(name), parent ? parent->gameObject() : nullptr);
}

// An object turned on or off changes what its parent's layout group holds.
void RectTransform::OnEnable()
{
    RepaintTracker::MarkDirty();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::OnDisable()
{
    RepaintTracker::MarkDirty();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

// The callbacks run inside the setter, so the new values must be stored before this is called.
// Moves, scales and rotations pass false, since they leave rect() as it was.
void RectTransform::Changed(bool dimensions)
{
    RepaintTracker::MarkDirty();
    if (dimensions && gameObject())
        NotifyDimensions(gameObject());
}

void RectTransform::SetAnchorMin(Vector2 value)
{
    if (value == m_anchorMin)
        return;
    m_anchorMin = value;
    Changed(true);
}

void RectTransform::SetAnchorMax(Vector2 value)
{
    if (value == m_anchorMax)
        return;
    m_anchorMax = value;
    Changed(true);
}

// Setting both anchors together gives one notification and no moment with only one of them
// changed.
void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    if (min == m_anchorMin && max == m_anchorMax)
        return;
    m_anchorMin = min;
    m_anchorMax = max;
    Changed(true);
}

void RectTransform::SetAnchoredPosition(Vector2 value)
{
    if (value == m_anchoredPosition)
        return;
    m_anchoredPosition = value;
    Changed(false);
}

void RectTransform::SetSizeDelta(Vector2 value)
{
    if (value == m_sizeDelta)
        return;
    m_sizeDelta = value;
    Changed(true);
}

void RectTransform::SetPivot(Vector2 value)
{
    if (value == m_pivot)
        return;
    m_pivot = value;
    Changed(true);
}

// Moves the lower-left corner and keeps the upper-right one in place. With pivot 0.5 and a change
// of 10, the size shrinks by 10 and the position moves by 5: the low edge moves 5 + 5, the high
// edge 5 - 5.
void RectTransform::SetOffsetMin(Vector2 value)
{
    const Vector2 change = value - offsetMin();
    if (change == Vector2 {})
        return;
    m_sizeDelta -= change;
    m_anchoredPosition += Vector2::Scale(change, Vector2::one() - m_pivot);
    Changed(true);
}

// The mirror case: the size grows by the change and the position moves by the pivot's share, so
// the lower-left corner stays.
void RectTransform::SetOffsetMax(Vector2 value)
{
    const Vector2 change = value - offsetMax();
    if (change == Vector2 {})
        return;
    m_sizeDelta += change;
    m_anchoredPosition += Vector2::Scale(change, m_pivot);
    Changed(true);
}

void RectTransform::SetLocalScale(Vector3 value)
{
    if (value == m_localScale)
        return;
    m_localScale = value;
    Changed(false);
}

void RectTransform::SetLocalEulerAngles(Vector3 degrees)
{
    if (degrees == m_localEuler)
        return;
    m_localEuler = degrees;
    Changed(false);
}

// With full anchors, no size delta and no offset, the rectangle matches its parent's for any
// pivot.
void RectTransform::Stretch()
{
    SetAnchors({ 0, 0 }, { 1, 1 });
    SetSizeDelta({});
    SetAnchoredPosition({});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const int i = int(axis);
    Vector2 delta = m_sizeDelta;
    // The delta is what the anchors do not supply: in a parent 200 wide with anchors 0 and 1, a
    // size of 150 stores -50. The size holds for the parent's present size; with spread anchors it
    // changes when the parent does.
    delta[i] = size - ParentSize()[i] * (m_anchorMax[i] - m_anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    Vector2 min = m_anchorMin, max = m_anchorMax, delta = m_sizeDelta, position = m_anchoredPosition;
    min[axis] = anchor;
    max[axis] = anchor;
    delta[axis] = size;
    // The position is that of the pivot, measured from the edge. For the top edge with inset 10,
    // size 40 and pivot 0.5 it is -10 - 20 = -30, which puts the upper side 10 below the parent's
    // top.
    position[axis] = end ? -inset - size * (1 - m_pivot[axis]) : inset + size * m_pivot[axis];
    if (min == m_anchorMin && max == m_anchorMax && delta == m_sizeDelta && position == m_anchoredPosition)
        return;
    // A pure move does not notify the subtree, so a layout that only shifts its children stays
    // cheap.
    const bool dimensions = !(min == m_anchorMin && max == m_anchorMax && delta == m_sizeDelta);
    m_anchorMin = min;
    m_anchorMax = max;
    m_sizeDelta = delta;
    m_anchoredPosition = position;
    Changed(dimensions);
}

RectTransform* RectTransform::parentRect() const
{
    auto* object = gameObject();
    return object && object->parent() ? Of(object->parent()) : nullptr;
}

// Without a parent rectangle this is zero, so the anchors add nothing and the size is the size
// delta alone.
Vector2 RectTransform::ParentSize() const
{
    auto* parent = parentRect();
    return parent ? parent->rect().size() : Vector2 {};
}

// The pivot is the origin of local space: a size of 100 x 40 with pivot (0.5, 0) runs from -50 to
// 50 across and from 0 to 40 up.
Rect RectTransform::rect() const
{
    const Vector2 size = Vector2::Scale(ParentSize(), m_anchorMax - m_anchorMin) + m_sizeDelta;
    return Rect(-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y);
}

// The point in the parent's space from which the anchored position counts, taken between the
// anchors at the pivot's fraction. For a parent running from -100 to 100, anchors 0 and 1 and
// pivot 0.25, it is -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReferencePoint() const
{
    auto* parent = parentRect();
    if (!parent)
        return {};
    const Rect parentRect = parent->rect();
    const Vector2 reference = m_anchorMin + Vector2::Scale(m_anchorMax - m_anchorMin, m_pivot);
    return parentRect.min() + Vector2::Scale(parentRect.size(), reference);
}

Vector3 RectTransform::localPosition() const { return Vector3(AnchorReferencePoint() + m_anchoredPosition); }

void RectTransform::SetLocalPosition(Vector3 value) { SetAnchoredPosition(Vector2(value) - AnchorReferencePoint()); }

Vector3 RectTransform::position() const { return Vector3(localToWorldMatrix().Apply({})); }

// Goes through the parent's space, as a local position is measured there. If the parent's matrix
// has no inverse, the position stays unchanged.
void RectTransform::SetPosition(Vector3 world)
{
    Vector2 local = world;
    if (auto* parent = parentRect()) {
        if (!parent->InverseTransformPoint(world, local))
            return;
    }
    SetLocalPosition(local);
}

Matrix2D RectTransform::localToParentMatrix() const
{
    constexpr float kRadians = 3.14159265358979f / 180.0f;
    const float cx = std::cos(m_localEuler.x * kRadians), sx = std::sin(m_localEuler.x * kRadians);
    const float cy = std::cos(m_localEuler.y * kRadians), sy = std::sin(m_localEuler.y * kRadians);
    const float cz = std::cos(m_localEuler.z * kRadians), sz = std::sin(m_localEuler.z * kRadians);
    // Rotation Z, then X, then Y, seen flat on the canvas (the depth axis dropped).
    Matrix2D rotation { cy * cz + sy * sx * sz, cx * sz, -cy * sz + sy * sx * cz, cx * cz, 0, 0 };
    const Vector3 p = localPosition();
    // Points are scaled first, then rotated, then moved, so scale and rotation act about the
    // pivot.
    return Matrix2D::Translation({ p.x, p.y }) * rotation * Matrix2D::Scaling({ m_localScale.x, m_localScale.y });
}

Matrix2D RectTransform::localToWorldMatrix() const
{
    Matrix2D m = localToParentMatrix();
    // Each ancestor's matrix goes on the left, so it applies after those below it. The climb ends
    // at the first parent without a RectTransform.
    for (auto* parent = parentRect(); parent; parent = parent->parentRect())
        m = parent->localToParentMatrix() * m;
    return m;
}

// On false, local is left untouched, so the caller must check the result before using it.
bool RectTransform::InverseTransformPoint(Vector2 world, Vector2& local) const
{
    auto inverse = localToWorldMatrix().Inverse();
    if (!inverse)
        return false;
    local = inverse->Apply(world);
    return true;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    const Rect r = rect();
    // The order is bottom-left, top-left, top-right, bottom-right.
    return { Vector3(r.xMin(), r.yMin()), Vector3(r.xMin(), r.yMax()), Vector3(r.xMax(), r.yMax()), Vector3(r.xMax(), r.yMin()) };
}

// Keeps the local order, so under a rotation or mirroring the first corner need not be the lowest
// or leftmost in world space.
std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    auto corners = GetLocalCorners();
    const Matrix2D m = localToWorldMatrix();
    for (auto& corner : corners)
        corner = Vector3(m.Apply(corner));
    return corners;
}

}
