#pragma once
// Overrides the sizes its object asks of layout groups (-1: no override), or takes it out of its parent's layout.
// Its priority (1) beats the object's other layout elements (a text's or an image's own sizes).

#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/ILayoutIgnorer.h"
#include "Engine/UI/UIBehaviour.h"

namespace Engine::UI {

class LayoutElement final : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return m_ignoreLayout; }
    void SetIgnoreLayout(bool value);
    float minWidth() const override { return m_min[0]; }
    void SetMinWidth(float value) { Change(m_min[0], value); }
    float minHeight() const override { return m_min[1]; }
    void SetMinHeight(float value) { Change(m_min[1], value); }
    float preferredWidth() const override { return m_preferred[0]; }
    void SetPreferredWidth(float value) { Change(m_preferred[0], value); }
    float preferredHeight() const override { return m_preferred[1]; }
    void SetPreferredHeight(float value) { Change(m_preferred[1], value); }
    float flexibleWidth() const override { return m_flexible[0]; }
    void SetFlexibleWidth(float value) { Change(m_flexible[0], value); }
    float flexibleHeight() const override { return m_flexible[1]; }
    void SetFlexibleHeight(float value) { Change(m_flexible[1], value); }
    int layoutPriority() const override { return m_priority; }
    void SetLayoutPriority(int value);

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    void Change(float& field, float value);
    void SetDirty();

    bool m_ignoreLayout = false;
    float m_min[2] = { -1, -1 };
    float m_preferred[2] = { -1, -1 };
    float m_flexible[2] = { -1, -1 };
    int m_priority = 1;
};

}
