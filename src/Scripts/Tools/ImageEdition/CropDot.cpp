/*
 * Turns a drag on one crop handle into offsets for the frame's edges. OnEnable records where the
 * handle stands, a press arms the drag and highlights the handle, and each drag event sends the
 * whole distance from the recorded place to the edition page. The handle does not move the frame
 * itself.
 */
#include "Scripts/Tools/ImageEdition/CropDot.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Screens/ScreenImageEditionManager.h"
#include "Scripts/Tools/ImageEdition/CropFrame.h"

namespace Corvane::Scripts::Tools::ImageEdition {

// A corner passes both distances on and a middle handle only the one across its edge: for dx 10
// and dy 5, TopRight gives top 5 and right 10, TopCenter only top 5. Signs are kept as they come.
CropDot::Edges CropDot::EdgesFor(DotType dotType, float dx, float dy)
{
    switch (dotType) {
    case DotType::TopLeft:
        return { dx, dy, 0, 0 };
    case DotType::TopCenter:
        return { 0, dy, 0, 0 };
    case DotType::TopRight:
        return { 0, dy, dx, 0 };
    case DotType::MiddleRight:
        return { 0, 0, dx, 0 };
    case DotType::BottomRight:
        return { 0, 0, dx, dy };
    case DotType::BottomCenter:
        return { 0, 0, 0, dy };
    case DotType::BottomLeft:
        return { dx, 0, 0, dy };
    case DotType::MiddleLeft:
        return { dx, 0, 0, 0 };
    }
    return {};
}

void CropDot::OnEnable()
{
    if (auto* rect = Engine::UI::RectTransform::Of(gameObject()))
        initialDotPosition = rect->TransformPoint(rect->rect().center());
    // Climbs from the handle through its parents to the first root canvas, skipping nested ones.
    // Once found it is kept for later enables.
    if (!Canvas) {
        for (auto* object = gameObject(); object && !Canvas; object = object->parent())
            if (auto* canvas = object->GetComponent<Engine::UI::Canvas>(); canvas && canvas->isRootCanvas())
                Canvas = canvas;
    }
    // A press cut short by hiding the page must not carry over; OnDrag ignores movement until the
    // next press.
    isDragging = false;
}

void CropDot::OnPointerDown(Engine::UI::PointerEventData&)
{
    if (auto* crop = frame.get())
        crop->SetSelectedPointInShader(dotType);
    SetInnerColor(innerCircleSelectedColor);
    isDragging = true;
}

void CropDot::OnPointerUp(Engine::UI::PointerEventData&)
{
    isDragging = false;
    if (auto* crop = frame.get())
        crop->SetSelectedPointInShader(std::nullopt);
    SetInnerColor(innerCircleBaseColor);
}

void CropDot::OnInitializePotentialDrag(Engine::UI::PointerEventData& eventData)
{
    // The edge follows the finger from its first pixel of movement.
    eventData.useDragThreshold = false;
}

void CropDot::OnDrag(Engine::UI::PointerEventData& eventData)
{
    auto* page = Screens::ScreenImageEditionManager::instance.get();
    if (!isDragging || !page)
        return;
    const float canvasScale = Canvas ? Canvas->scaleFactor() : 1;
    // Screen pixels per image pixel. With a canvas scale of 2 and a page scale of 0.25 this is
    // 0.5, so a finger 50 screen pixels away means 100 image pixels. Zero or less is refused
    // before the division.
    const float unitsPerPixel = canvasScale * page->scaleFactor;
    if (unitsPerPixel <= 0)
        return;
    // Measured from the recorded place, not from the last event, so each call replaces the
    // previous offsets and nothing adds up.
    const float dx = (eventData.position.x - initialDotPosition.x) / unitsPerPixel;
    const float dy = (eventData.position.y - initialDotPosition.y) / unitsPerPixel;
    const Edges edges = EdgesFor(dotType, dx, dy);
    page->EditCropFrame(edges.left, edges.top, edges.right, edges.bottom);
}

void CropDot::SetInnerColor(Engine::Color color) const
{
    auto* inner = gameObject()->childCount() > 0 ? gameObject()->GetChild(0)->GetComponent<Engine::UI::Image>() : nullptr;
    if (inner && !(inner->color() == color))
        inner->SetColor(color);
}

}
