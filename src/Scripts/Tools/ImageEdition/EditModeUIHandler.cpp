/*
 * Looks up the mode buttons by name in the bottom menu and sets the crop frame through its two
 * offsets. A missing menu, button or frame makes the call do nothing. EditCropFrame works on local
 * copies of the offsets and writes both back at the end, testing the edges in the order left, top,
 * right, bottom.
 */
#include "Scripts/Tools/ImageEdition/EditModeUIHandler.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/UI/ActivableButton.h"

#include <cmath>

namespace Corvane::Scripts::Tools::ImageEdition {

namespace {

UI::ActivableButton* ButtonIn(Engine::GameObject* menu, const std::string& name)
{
    // Also asked while the page is taken down, when its buttons may be gone already: nothing to show then.
    auto* child = menu ? menu->FindChild(name) : nullptr;
    return child ? child->GetComponent<UI::ActivableButton>() : nullptr;
}

}

void EditModeUIHandler::ActivateButton(const std::string& buttonName) const
{
    if (auto* button = ButtonIn(bottomMenu.get(), buttonName))
        button->Activate();
}

void EditModeUIHandler::DeactivateButton(const std::string& buttonName) const
{
    if (auto* button = ButtonIn(bottomMenu.get(), buttonName))
        button->CloseButton();
}

void EditModeUIHandler::ResetCropFrame() const
{
    if (auto* frame = cropFrame.get()) {
        frame->SetOffsetMin({ 0, 0 });
        frame->SetOffsetMax({ 0, 0 });
    }
}

void EditModeUIHandler::EditCropFrame(float scaleFactor, Engine::Rect maxRect, float left, float top, float right, float bottom) const
{
    auto* frame = cropFrame.get();
    if (!frame)
        return;
    const float W = maxRect.width, H = maxRect.height;
    Engine::Vector2 min = frame->offsetMin(), max = frame->offsetMax();
    const float L = scaleFactor * left;
    if (0 < L && L < W && L < W + max.x - kMinimumCropSize)
        min.x = std::floor(L);
    const float T = scaleFactor * top;
    if (-H < T && T < 0 && -T < H - min.y - kMinimumCropSize)
        max.y = std::floor(T);
    // min.x may already hold the left edge accepted above, so the two are checked together. With W
    // 400, scale 0.5 and left 100, min.x becomes 50; right -500 then gives R = -250, and as 250 is
    // not below 400 - 50 - 100, the right edge stays.
    const float R = scaleFactor * right;
    if (-W < R && R < 0 && -R < W - min.x - kMinimumCropSize)
        max.x = std::floor(R);
    const float B = scaleFactor * bottom;
    if (0 < B && B < H && B < H + max.y - kMinimumCropSize)
        min.y = std::floor(B);
    frame->SetOffsetMin(min);
    frame->SetOffsetMax(max);
}

}
