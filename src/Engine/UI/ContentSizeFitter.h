#pragma once
// Sizes its own rectangle on each axis to the minimum or preferred size its layout elements ask for (a layout
// group's: what its children need), or leaves the axis alone.

#include "Engine/UI/ILayoutController.h"
#include "Engine/UI/UIBehaviour.h"

namespace Engine::UI {

class ContentSizeFitter final : public UIBehaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return m_fit[0]; }
    void SetHorizontalFit(FitMode mode);
    FitMode verticalFit() const { return m_fit[1]; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override { SetDirty(); }

private:
    void Fit(int axis);
    void SetDirty();

    FitMode m_fit[2] = { FitMode::Unconstrained, FitMode::Unconstrained };
};

}
