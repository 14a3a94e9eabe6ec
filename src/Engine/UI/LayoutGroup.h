#pragma once
// Base of the layout groups: lays out its active children that do not ignore layout (its rectChildren) inside its
// rectangle minus the padding. As a layout element it asks for the sizes its children need. Any change of its
// settings, of its size, or of a child's layout marks it for rebuild.

#include "Engine/Render/Vector2.h"
#include "Engine/UI/ILayoutController.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/RectOffset.h"
#include "Engine/UI/TextAnchor.h"
#include "Engine/UI/UIBehaviour.h"

#include <vector>

namespace Engine::UI {

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& padding() const { return m_padding; }
    void SetPadding(const RectOffset& padding);
    TextAnchor childAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return m_totalMin.x; }
    float preferredWidth() const override { return m_totalPreferred.x; }
    float flexibleWidth() const override { return m_totalFlexible.x; }
    float minHeight() const override { return m_totalMin.y; }
    float preferredHeight() const override { return m_totalPreferred.y; }
    float flexibleHeight() const override { return m_totalFlexible.y; }
    int layoutPriority() const override { return 0; }

    const std::vector<RectTransform*>& rectChildren() const { return m_rectChildren; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

    void SetDirty();
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return m_totalMin[axis]; }
    float GetTotalPreferredSize(int axis) const { return m_totalPreferred[axis]; }
    float GetTotalFlexibleSize(int axis) const { return m_totalFlexible[axis]; }
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places a child from the parent's left edge (axis 0) or top edge (axis 1), anchoring it there.
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor = 1);
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor);

    std::vector<RectTransform*> m_rectChildren;

private:
    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    Vector2 m_totalMin;
    Vector2 m_totalPreferred;
    Vector2 m_totalFlexible;
};

}
