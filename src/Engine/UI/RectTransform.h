#pragma once
// The layout node of a UI object: where its rectangle sits inside its parent's.
//
// Within the parent's rectangle the anchors (fractions of the parent's size) give a reference area; the rectangle's
// size is that area's size + sizeDelta, and its pivot (fractions of its own size) sits at the anchors' reference
// point + anchoredPosition. offsetMin / offsetMax are the rectangle's lower-left and upper-right corners relative
// to the lower-left and upper-right anchors. Local rotation (Euler angles in degrees) and scale turn and scale the
// rectangle about its pivot. Units are layout units; y grows upwards. rect() is in the object's own space (origin at
// the pivot); world space is screen pixels (the root canvas scales layout units to pixels).
//
// Setters only mark: they return early when nothing changes, otherwise they mark the frame for repaint and, when
// the size may have changed, tell the UI components below (layout groups mark themselves for rebuild).

#include "Engine/Render/Matrix2D.h"
#include "Engine/Render/Rect.h"
#include "Engine/Render/Vector3.h"
#include "Engine/UI/UIBehaviour.h"

#include <array>
#include <string>

namespace Engine::UI {

class RectTransform final : public UIBehaviour {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    // The RectTransform of an object, or null.
    static RectTransform* Of(const GameObject* object);
    // A new object under `parent` with a RectTransform (a root object without a parent).
    static RectTransform* Create(std::string name, GameObject* parent = nullptr);
    static RectTransform* Create(std::string name, RectTransform* parent);

    Vector2 anchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 anchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vector2 value);
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 value);
    Vector2 pivot() const { return m_pivot; }
    void SetPivot(Vector2 value);
    Vector2 offsetMin() const { return m_anchoredPosition - Vector2::Scale(m_sizeDelta, m_pivot); }
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const { return m_anchoredPosition + Vector2::Scale(m_sizeDelta, Vector2::one() - m_pivot); }
    void SetOffsetMax(Vector2 value);
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 value);
    Vector3 localEulerAngles() const { return m_localEuler; }
    void SetLocalEulerAngles(Vector3 degrees);

    // Stretches to the parent's full rectangle (anchors 0..1, offsets zero).
    void Stretch();
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    Rect rect() const;
    RectTransform* parentRect() const;
    // Position of the pivot in the parent's space (relative to the parent's pivot).
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 value);
    // World position of the pivot.
    Vector3 position() const;
    void SetPosition(Vector3 world);

    Matrix2D localToParentMatrix() const;
    Matrix2D localToWorldMatrix() const;
    Vector2 TransformPoint(Vector2 local) const { return localToWorldMatrix().Apply(local); }
    // False when the transform cannot be inverted (a zero scale).
    bool InverseTransformPoint(Vector2 world, Vector2& local) const;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 AnchorReferencePoint() const;
    Vector2 ParentSize() const;
    void Changed(bool dimensions);

    Vector2 m_anchorMin { 0.5f, 0.5f };
    Vector2 m_anchorMax { 0.5f, 0.5f };
    Vector2 m_anchoredPosition {};
    Vector2 m_sizeDelta { 100, 100 };
    Vector2 m_pivot { 0.5f, 0.5f };
    Vector3 m_localScale = Vector3::one();
    Vector3 m_localEuler {};
};

}
