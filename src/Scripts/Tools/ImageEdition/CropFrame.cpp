/*
 * Moves the crop frame with the finger and stores the selected handle in the frame's material.
 * Pointer down and up set isDragging, and OnDrag does nothing unless it is set. The handle number
 * has no field of its own: SetSelectedPointInShader writes it and selectedPoint reads it back,
 * both through the Graphic on the same object.
 */
#include "Scripts/Tools/ImageEdition/CropFrame.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Mathf.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace Corvane::Scripts::Tools::ImageEdition {

void CropFrame::SetSelectedPointInShader(std::optional<DotType> dotType)
{
    auto* graphic = gameObject()->GetComponent<Engine::UI::Graphic>();
    if (!graphic)
        return;
    const int value = dotType ? int(*dotType) : -1;
    // Shader values are floats, so the stored one is rounded before it is compared with the handle
    // number.
    if (int(std::lround(graphic->material().GetFloat("_SelectedPoint", -1))) == value)
        return;
    Engine::Material material = graphic->material();
    material.SetFloat("_SelectedPoint", float(value));
    graphic->SetMaterial(material);
}

int CropFrame::selectedPoint() const
{
    auto* graphic = gameObject()->GetComponent<Engine::UI::Graphic>();
    return graphic ? int(std::lround(graphic->material().GetFloat("_SelectedPoint", -1))) : -1;
}

void CropFrame::OnPointerDown(Engine::UI::PointerEventData&) { isDragging = true; }

void CropFrame::OnPointerUp(Engine::UI::PointerEventData&) { isDragging = false; }

void CropFrame::OnDrag(Engine::UI::PointerEventData& eventData)
{
    auto* frame = Engine::UI::RectTransform::Of(gameObject());
    auto* parent = frame ? frame->parentRect() : nullptr;
    if (!isDragging || !parent)
        return;
    Engine::Vector2 local;
    if (!Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, eventData.position, local))
        return;
    // With a parent 400 wide and a frame 300 wide, room.x is 100 and x stays within -50..50. A
    // frame larger than its parent makes both bounds 0, so std::clamp still gets a low bound that
    // is not above the high one.
    const Engine::Vector2 room = parent->rect().size() - frame->rect().size();
    local.x = std::clamp(local.x, std::min(0.0f, -room.x / 2), std::max(0.0f, room.x / 2));
    local.y = std::clamp(local.y, std::min(0.0f, -room.y / 2), std::max(0.0f, room.y / 2));
    frame->SetAnchoredPosition(local);
}

}
