#pragma once
// A scroll view: the content rectangle moves inside the viewport (its own rectangle when none is given) by drags,
// the wheel and normalized positions, with inertia after a flick and, in Elastic mode, a rubber band past the
// edges that springs back. Clamped mode never lets the content leave the view; Unrestricted lets it go anywhere.
// Bounds are boxes in the view's local space; a content smaller than the view counts as the view's size, grown
// away from its pivot. Normalized positions run 0..1 on each axis: horizontal 0 = left end, vertical 1 = top end.
// onValueChanged(normalized position) runs in the late-frame update when the position or bounds changed.
//
// Every step is a virtual member so a scroll view moving several contents together can derive from it.

#include "Engine/Render/Rect.h"
#include "Engine/Render/Vector2.h"
#include "Engine/UI/ICanvasElement.h"
#include "Engine/UI/IEventSystemHandlers.h"
#include "Engine/UI/ILayoutController.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/UIBehaviour.h"
#include "Engine/UI/UIEvent.h"

namespace Engine::UI {

class RectTransform;
class Scrollbar;

// A box given by centre and size, in a view's local space. Equal boxes have equal centres and extents (half sizes).
struct Bounds {
    Vector2 center;
    Vector2 size;
    Vector2 min() const { return center - size / 2; }
    Vector2 max() const { return center + size / 2; }
    Vector2 extents() const { return size / 2; }
    bool operator==(const Bounds& o) const { return center == o.center && extents() == o.extents(); }
};

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler,
                   public ICanvasElement,
                   public ILayoutElement,
                   public ILayoutGroup {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };

    UIEvent<Vector2> onValueChanged;

    RectTransform* content() const { return m_content.get(); }
    void SetContent(RectTransform* content);
    bool horizontal() const { return m_horizontal; }
    void SetHorizontal(bool value) { m_horizontal = value; }
    bool vertical() const { return m_vertical; }
    void SetVertical(bool value) { m_vertical = value; }
    MovementType movementType() const { return m_movementType; }
    void SetMovementType(MovementType type) { m_movementType = type; }
    float elasticity() const { return m_elasticity; }
    void SetElasticity(float value) { m_elasticity = value; }
    bool inertia() const { return m_inertia; }
    void SetInertia(bool value) { m_inertia = value; }
    float decelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float value) { m_decelerationRate = value; }
    float scrollSensitivity() const { return m_scrollSensitivity; }
    void SetScrollSensitivity(float value) { m_scrollSensitivity = value; }
    RectTransform* viewport() const { return m_viewport.get(); }
    void SetViewport(RectTransform* viewport);
    Scrollbar* horizontalScrollbar() const { return m_horizontalScrollbar.get(); }
    void SetHorizontalScrollbar(Scrollbar* bar);
    Scrollbar* verticalScrollbar() const { return m_verticalScrollbar.get(); }
    void SetVerticalScrollbar(Scrollbar* bar);
    ScrollbarVisibility horizontalScrollbarVisibility() const { return m_horizontalVisibility; }
    void SetHorizontalScrollbarVisibility(ScrollbarVisibility v) { m_horizontalVisibility = v; }
    ScrollbarVisibility verticalScrollbarVisibility() const { return m_verticalVisibility; }
    void SetVerticalScrollbarVisibility(ScrollbarVisibility v) { m_verticalVisibility = v; }

    Vector2 velocity() const { return m_velocity; }
    void SetVelocity(Vector2 velocity) { m_velocity = velocity; }
    bool isDragging() const { return m_dragging; }
    // A wheel or trackpad scroll reached the view in this frame (until its late update).
    bool isScrolling() const { return m_scrolling; }
    RectTransform* viewRect() const;

    Vector2 normalizedPosition() const { return { horizontalNormalizedPosition(), verticalNormalizedPosition() }; }
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    virtual void StopMovement() { m_velocity = {}; }

    // Pointer and wheel.
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    // Canvas update and layout.
    void Rebuild(CanvasUpdate stage) override;
    void SetLayoutHorizontal() override { }
    void SetLayoutVertical() override;
    float minWidth() const override { return -1; }
    float preferredWidth() const override { return -1; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return -1; }
    float preferredHeight() const override { return -1; }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return -1; }

    bool IsActive() const override;

    static float RubberDelta(float overStretching, float viewSize);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }

    virtual void SetContentAnchoredPosition(Vector2 position);
    // Writes a normalized-position request: the content's anchored position on one axis (0 x, 1 y).
    virtual void SetContentAxisPosition(int axis, float position);
    virtual void SetNormalizedPosition(float value, int axis);
    virtual void UpdateBounds();
    virtual Vector2 CalculateOffset(Vector2 delta) const;
    virtual void UpdateScrollbars(Vector2 offset);
    virtual void UpdatePrevData();
    virtual void UpdateScrollbarVisibility();
    void EnsureLayoutHasRebuilt();
    void SetDirty();

    Bounds GetBounds() const;
    static void AdjustBounds(const Bounds& viewBounds, Vector2 contentPivot, Vector2& contentSize, Vector2& contentPos);
    static Vector2 InternalCalculateOffset(const Bounds& viewBounds, const Bounds& contentBounds, bool horizontal, bool vertical,
        MovementType movementType, Vector2 delta);

    Bounds m_contentBounds;
    Bounds m_viewBounds;
    Vector2 m_velocity;
    bool m_dragging = false;
    bool m_scrolling = false;
    Vector2 m_pointerStartLocalCursor;
    Vector2 m_contentStartPosition;
    Vector2 m_prevPosition;
    Bounds m_prevContentBounds;
    Bounds m_prevViewBounds;
    bool m_hasRebuiltLayout = false;

private:
    void HookScrollbars();
    void UnhookScrollbars();

    WeakPtr<RectTransform> m_content;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    float m_scrollSensitivity = 1;
    WeakPtr<RectTransform> m_viewport;
    WeakPtr<Scrollbar> m_horizontalScrollbar;
    WeakPtr<Scrollbar> m_verticalScrollbar;
    ScrollbarVisibility m_horizontalVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility m_verticalVisibility = ScrollbarVisibility::Permanent;
    ListenerId m_horizontalListener = 0;
    ListenerId m_verticalListener = 0;
    bool m_layoutDirty = true;
};

}
