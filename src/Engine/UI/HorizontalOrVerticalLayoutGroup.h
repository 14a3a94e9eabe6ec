#pragma once
// Children in a row or a column with a spacing between them. With childControlWidth / Height a child's size on
// that axis comes from its layout elements (min, preferred, flexible); otherwise its own size is kept. With
// childForceExpand the children share the spare room (each counts as flexible 1 at least).

#include "Engine/UI/LayoutGroup.h"

namespace Engine::UI {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_spacing; }
    void SetSpacing(float spacing);
    bool childForceExpandWidth() const { return m_forceExpand[0]; }
    void SetChildForceExpandWidth(bool value) { SetFlag(m_forceExpand[0], value); }
    bool childForceExpandHeight() const { return m_forceExpand[1]; }
    void SetChildForceExpandHeight(bool value) { SetFlag(m_forceExpand[1], value); }
    bool childControlWidth() const { return m_control[0]; }
    void SetChildControlWidth(bool value) { SetFlag(m_control[0], value); }
    bool childControlHeight() const { return m_control[1]; }
    void SetChildControlHeight(bool value) { SetFlag(m_control[1], value); }
    bool childScaleWidth() const { return m_scale[0]; }
    void SetChildScaleWidth(bool value) { SetFlag(m_scale[0], value); }
    bool childScaleHeight() const { return m_scale[1]; }
    void SetChildScaleHeight(bool value) { SetFlag(m_scale[1], value); }
    bool reverseArrangement() const { return m_reverse; }
    void SetReverseArrangement(bool value) { SetFlag(m_reverse, value); }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void SetFlag(bool& flag, bool value);
    void GetChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;

    float m_spacing = 0;
    bool m_forceExpand[2] = { true, true };
    bool m_control[2] = { true, true };
    bool m_scale[2] = { false, false };
    bool m_reverse = false;
};

}
