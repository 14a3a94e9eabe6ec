/*
 * Moves a content rectangle by changing its anchored position and measures the result as boxes in
 * the view's space. UpdateBounds refreshes both boxes, and CalculateOffset then tells how far the
 * content must move to close a gap at an edge, so the boxes must be fresh first. Drags, the wheel
 * and scrollbars move the content at once; LateUpdate adds spring and inertia, then updates
 * scrollbars, listeners and the previous values it compares with. Layout changes go through
 * SetDirty to Rebuild.
 */
#include "Engine/UI/ScrollRect.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Mathf.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasUpdateRegistry.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/UI/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

RectTransform* ScrollRect::viewRect() const
{
    if (auto* viewport = m_viewport.get())
        return viewport;
    return rectTransform();
}

bool ScrollRect::IsActive() const { return UIBehaviour::IsActive() && m_content; }

void ScrollRect::SetContent(RectTransform* content)
{
    m_content = content;
    SetDirty();
}

void ScrollRect::SetViewport(RectTransform* viewport)
{
    m_viewport = viewport;
    SetDirty();
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar)
{
    // Unhook while the field still holds the old bar, since its listener can only be removed
    // there. Both bars are unhooked, and HookScrollbars then restores both.
    UnhookScrollbars();
    m_horizontalScrollbar = bar;
    if (isActiveAndEnabled())
        HookScrollbars();
    SetDirty();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar)
{
    UnhookScrollbars();
    m_verticalScrollbar = bar;
    if (isActiveAndEnabled())
        HookScrollbars();
    SetDirty();
}

void ScrollRect::HookScrollbars()
{
    WeakPtr<ScrollRect> self(this);
    // A nonzero id means already hooked, which keeps a second call from adding the listener twice.
    if (auto* bar = m_horizontalScrollbar.get(); bar && m_horizontal && !m_horizontalListener)
        m_horizontalListener = bar->onValueChanged.AddListener([self](float v) {
            if (self)
                self->SetHorizontalNormalizedPosition(v);
        });
    if (auto* bar = m_verticalScrollbar.get(); bar && m_vertical && !m_verticalListener)
        m_verticalListener = bar->onValueChanged.AddListener([self](float v) {
            if (self)
                self->SetVerticalNormalizedPosition(v);
        });
}

void ScrollRect::UnhookScrollbars()
{
    if (auto* bar = m_horizontalScrollbar.get(); bar && m_horizontalListener)
        bar->onValueChanged.RemoveListener(m_horizontalListener);
    if (auto* bar = m_verticalScrollbar.get(); bar && m_verticalListener)
        bar->onValueChanged.RemoveListener(m_verticalListener);
    // Cleared even when a bar is gone, otherwise HookScrollbars would take the old id for a live
    // listener.
    m_horizontalListener = m_verticalListener = 0;
}

void ScrollRect::OnEnable()
{
    HookScrollbars();
    CanvasUpdateRegistry::Register(this);
    SetDirty();
}

void ScrollRect::OnDisable()
{
    CanvasUpdateRegistry::Unregister(this);
    UnhookScrollbars();
    m_dragging = false;
    m_scrolling = false;
    m_hasRebuiltLayout = false;
    m_velocity = {};
    // Marked directly because SetDirty does so only while the component is active and enabled.
    if (auto* rect = rectTransform())
        LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void ScrollRect::SetDirty()
{
    m_layoutDirty = true;
    if (isActiveAndEnabled())
        LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ScrollRect::Rebuild(CanvasUpdate stage)
{
    // Without content IsActive is false, so the dirty flag stays set for a later pass.
    if (stage != CanvasUpdate::PostLayout || !m_layoutDirty || !IsActive())
        return;
    m_layoutDirty = false;
    UpdateBounds();
    UpdateScrollbars({});
    // Storing these as the previous values keeps LateUpdate from reporting the layout change
    // itself as a scroll.
    UpdatePrevData();
    m_hasRebuiltLayout = true;
}

void ScrollRect::SetLayoutVertical()
{
    m_viewBounds = Bounds {};
    if (auto* view = viewRect())
        m_viewBounds = Bounds { view->rect().center(), view->rect().size() };
    m_contentBounds = GetBounds();
}

// Forces a canvas update if none has reached Rebuild since enabling, but not during a layout
// rebuild, which must not be re-entered.
void ScrollRect::EnsureLayoutHasRebuilt()
{
    if (!m_hasRebuiltLayout && !CanvasUpdateRegistry::IsRebuildingLayout())
        Canvas::ForceUpdateCanvases();
}

// Boxes the content's four corners in view space, so a rotated content gets the upright box around
// it. Empty without content or with a view that cannot be inverted.
Bounds ScrollRect::GetBounds() const
{
    RectTransform* content = m_content.get();
    RectTransform* view = viewRect();
    if (!content || !view)
        return {};
    auto inverse = view->localToWorldMatrix().Inverse();
    if (!inverse)
        return {};
    Vector2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
    for (const Vector3& corner : content->GetWorldCorners()) {
        const Vector2 p = inverse->Apply(corner);
        lo = { std::min(lo.x, p.x), std::min(lo.y, p.y) };
        hi = { std::max(hi.x, p.x), std::max(hi.y, p.y) };
    }
    return Bounds { (lo + hi) / 2, hi - lo };
}

// Pads a content smaller than the view to the view's size. View 100, content 60, pivot 1: the
// excess is 40, the centre moves by -20 and the size becomes 100, so the upper edge stays and the
// lower one drops by 40.
void ScrollRect::AdjustBounds(const Bounds& viewBounds, Vector2 contentPivot, Vector2& contentSize, Vector2& contentPos)
{
    const Vector2 excess = viewBounds.size - contentSize;
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0) {
            contentPos[axis] -= excess[axis] * (contentPivot[axis] - 0.5f);
            contentSize[axis] = viewBounds.size[axis];
        }
    }
}

void ScrollRect::UpdateBounds()
{
    RectTransform* view = viewRect();
    m_viewBounds = view ? Bounds { view->rect().center(), view->rect().size() } : Bounds {};
    m_contentBounds = GetBounds();
    if (RectTransform* content = m_content.get()) {
        Vector2 size = m_contentBounds.size, position = m_contentBounds.center;
        AdjustBounds(m_viewBounds, content->pivot(), size, position);
        m_contentBounds = Bounds { position, size };
    }
}

// Gives the move that brings the content, once shifted by delta, back to the view's edge. View 0
// to 100 and shifted content -150 to 50: the right edge is 50 short, so offset x is 50. Gaps
// within 0.001 are ignored, and a disabled axis stays zero.
Vector2 ScrollRect::InternalCalculateOffset(const Bounds& viewBounds, const Bounds& contentBounds, bool horizontal, bool vertical,
    MovementType movementType, Vector2 delta)
{
    Vector2 offset;
    if (movementType == MovementType::Unrestricted)
        return offset;
    Vector2 min = contentBounds.min(), max = contentBounds.max();
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        const float maxOffset = viewBounds.max().x - max.x;
        const float minOffset = viewBounds.min().x - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        const float maxOffset = viewBounds.max().y - max.y;
        const float minOffset = viewBounds.min().y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    return InternalCalculateOffset(m_viewBounds, m_contentBounds, m_horizontal, m_vertical, m_movementType, delta);
}

// Dampens a pull past the edge: the result keeps its sign and stays below viewSize. With a view of
// 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize)
{
    return (1 - (1 / ((std::abs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * Mathf::Sign(overStretching);
}

// A disabled axis keeps its current position, and the boxes are refreshed after a move so later
// offsets are right.
void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    RectTransform* content = m_content.get();
    if (!content)
        return;
    if (!m_horizontal)
        position.x = content->anchoredPosition().x;
    if (!m_vertical)
        position.y = content->anchoredPosition().y;
    if (position != content->anchoredPosition()) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left)
        return;
    m_velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left || !m_content)
        return;
    UpdateBounds();
    m_pointerStartLocalCursor = {};
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), eventData.position, m_pointerStartLocalCursor))
        m_pointerStartLocalCursor = {};
    // OnDrag measures from this start and the cursor's, not from the previous event, so errors do
    // not add up.
    m_contentStartPosition = m_content->anchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnEndDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left)
        return;
    m_dragging = false;
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    if (!m_dragging || eventData.button != PointerEventData::InputButton::Left || !m_content)
        return;
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), eventData.position, localCursor))
        return;
    UpdateBounds();
    Vector2 position = m_contentStartPosition + (localCursor - m_pointerStartLocalCursor);
    const Vector2 offset = CalculateOffset(position - m_content->anchoredPosition());
    // Goes to the edge first, then back out by the damped amount. In a view of 100, a gap of 100
    // at the left gives offset -100, and subtracting RubberDelta's -35.5 leaves a gap of 35.5.
    position += offset;
    if (m_movementType == MovementType::Elastic) {
        if (offset.x != 0)
            position.x -= RubberDelta(offset.x, m_viewBounds.size.x);
        if (offset.y != 0)
            position.y -= RubberDelta(offset.y, m_viewBounds.size.y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& eventData)
{
    if (!m_content)
        return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    delta.y *= -1; // wheel up moves the content down, towards its top
    // A view scrolling on one axis takes whichever wheel axis moved more, so a sideways wheel also
    // drives a vertical list.
    if (m_vertical && !m_horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y))
            delta.y = delta.x;
        delta.x = 0;
    }
    if (m_horizontal && !m_vertical) {
        if (std::abs(delta.y) > std::abs(delta.x))
            delta.x = delta.y;
        delta.y = 0;
    }
    m_scrolling = true;
    Vector2 position = m_content->anchoredPosition() + delta * m_scrollSensitivity;
    if (m_movementType == MovementType::Clamped)
        position += CalculateOffset(position - m_content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate()
{
    RectTransform* content = m_content.get();
    if (!content)
        return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    if (dt > 0 && !m_dragging && (offset != Vector2 {} || m_velocity != Vector2 {})) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (m_movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = m_velocity[axis];
                float smoothTime = m_elasticity;
                if (m_scrolling)
                    smoothTime *= 3.0f;
                // Eases towards the edge, with the speed carried between frames in m_velocity; the
                // tripled time while scrolling makes the spring yield to the wheel.
                position[axis] = Mathf::SmoothDamp(content->anchoredPosition()[axis], content->anchoredPosition()[axis] + offset[axis], speed,
                    smoothTime, std::numeric_limits<float>::infinity(), dt);
                // Below one unit a second counts as stopped, otherwise the speed would fade
                // without quite ending the motion.
                if (std::abs(speed) < 1)
                    speed = 0;
                m_velocity[axis] = speed;
            } else if (m_inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // 1000 at 0.135 falls to 135.
                m_velocity[axis] *= std::pow(m_decelerationRate, dt);
                if (std::abs(m_velocity[axis]) < 1)
                    m_velocity[axis] = 0;
                position[axis] += m_velocity[axis] * dt;
            } else {
                m_velocity[axis] = 0;
            }
        }
        if (m_movementType == MovementType::Clamped)
            position += CalculateOffset(position - content->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (m_dragging && m_inertia && dt > 0) {
        // Tracks the drag's speed for the flick after release, smoothed: at dt 0.02 a fifth of the
        // new speed is blended in. m_prevPosition must still be last frame's, so UpdatePrevData
        // comes later.
        const Vector2 newVelocity = (content->anchoredPosition() - m_prevPosition) / dt;
        m_velocity = Vector2::Lerp(m_velocity, newVelocity, Mathf::Clamp01(dt * 10));
    }
    if (!(m_viewBounds == m_prevViewBounds) || !(m_contentBounds == m_prevContentBounds) || content->anchoredPosition() != m_prevPosition) {
        UpdateScrollbars(offset);
        onValueChanged.Invoke(normalizedPosition());
        // Runs after the listeners, so a move they make themselves is stored as seen and raises no
        // further event next frame.
        UpdatePrevData();
    }
    UpdateScrollbarVisibility();
    m_scrolling = false;
}

void ScrollRect::UpdatePrevData()
{
    m_prevPosition = m_content ? m_content->anchoredPosition() : Vector2 {};
    m_prevViewBounds = m_viewBounds;
    m_prevContentBounds = m_contentBounds;
}

void ScrollRect::UpdateScrollbars(Vector2 offset)
{
    if (auto* bar = m_horizontalScrollbar.get()) {
        // The handle shows the visible share and shrinks while stretched: view 100, content 400
        // gives 0.25, and an offset of 20 gives 80 / 400 = 0.2.
        bar->SetSize(m_contentBounds.size.x > 0 ? Mathf::Clamp01((m_viewBounds.size.x - std::abs(offset.x)) / m_contentBounds.size.x) : 1);
        // Without notifying, or the bar's listener would set the normalized position again.
        bar->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (auto* bar = m_verticalScrollbar.get()) {
        bar->SetSize(m_contentBounds.size.y > 0 ? Mathf::Clamp01((m_viewBounds.size.y - std::abs(offset.y)) / m_contentBounds.size.y) : 1);
        bar->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

void ScrollRect::UpdateScrollbarVisibility()
{
    auto apply = [](bool needed, bool axisEnabled, ScrollbarVisibility visibility, Scrollbar* bar) {
        if (!bar)
            return;
        // Permanent follows the enabled axis; both other modes follow whether the content
        // overflows.
        const bool show = visibility == ScrollbarVisibility::Permanent ? axisEnabled : needed;
        if (bar->gameObject()->activeSelf() != show)
            bar->gameObject()->SetActive(show);
    };
    apply(m_contentBounds.size.y > m_viewBounds.size.y + 0.01f, m_vertical, m_verticalVisibility, m_verticalScrollbar.get());
    apply(m_contentBounds.size.x > m_viewBounds.size.x + 0.01f, m_horizontal, m_horizontalVisibility, m_horizontalScrollbar.get());
}

float ScrollRect::horizontalNormalizedPosition() const
{
    const_cast<ScrollRect*>(this)->UpdateBounds();
    // With nothing hidden there is no range to divide by, so the result is just one end or the
    // other.
    if (m_contentBounds.size.x <= m_viewBounds.size.x || Mathf::Approximately(m_contentBounds.size.x, m_viewBounds.size.x))
        return m_viewBounds.min().x > m_contentBounds.min().x ? 1 : 0;
    // View 100, content 300 starting 50 left of the view: 50 / 200 = 0.25.
    return (m_viewBounds.min().x - m_contentBounds.min().x) / (m_contentBounds.size.x - m_viewBounds.size.x);
}

float ScrollRect::verticalNormalizedPosition() const
{
    const_cast<ScrollRect*>(this)->UpdateBounds();
    if (m_contentBounds.size.y <= m_viewBounds.size.y || Mathf::Approximately(m_contentBounds.size.y, m_viewBounds.size.y))
        return m_viewBounds.min().y > m_contentBounds.min().y ? 1 : 0;
    return (m_viewBounds.min().y - m_contentBounds.min().y) / (m_contentBounds.size.y - m_viewBounds.size.y);
}

void ScrollRect::SetNormalizedPosition(Vector2 value)
{
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis)
{
    RectTransform* content = m_content.get();
    if (!content)
        return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    // Solves the getter's formula for the content's lower edge, then shifts by the difference.
    // With 200 hidden, value 0.25 puts that edge 50 below the view's; if it now sits 80 below, the
    // anchored position grows by 30. The value is not clamped here.
    const float hidden = m_contentBounds.size[axis] - m_viewBounds.size[axis];
    const float contentMin = m_viewBounds.min()[axis] - value * hidden;
    const float newPosition = content->anchoredPosition()[axis] + contentMin - m_contentBounds.min()[axis];
    if (std::abs(content->anchoredPosition()[axis] - newPosition) > 0.01f) {
        SetContentAxisPosition(axis, newPosition);
        // Stops a flick, which would otherwise carry the content away from the requested place.
        m_velocity[axis] = 0;
        UpdateBounds();
    }
}

// Writes the position even on a disabled axis, unlike SetContentAnchoredPosition, and leaves
// refreshing the boxes to the caller.
void ScrollRect::SetContentAxisPosition(int axis, float position)
{
    RectTransform* content = m_content.get();
    if (!content)
        return;
    Vector2 anchored = content->anchoredPosition();
    anchored[axis] = position;
    content->SetAnchoredPosition(anchored);
}

}
