#pragma once
// A component that tells layout groups and size fitters what size its object wants. -1 means "no opinion".
// Inputs are calculated bottom-up (children first), horizontal before vertical.

namespace Engine::UI {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() { }
    virtual void CalculateLayoutInputVertical() { }
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

}
