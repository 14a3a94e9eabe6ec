#include "Scene/LayoutHelpers.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/RectTransform.h"

namespace Scene {

using Engine::UI::Image;
using Engine::UI::RectTransform;

RectTransform* OwnRect(Engine::GameObject& object)
{
    if (auto* rect = RectTransform::Of(&object))
        return rect;
    return object.AddComponent<RectTransform>();
}

Image* Disc(const char* name, RectTransform* parent, float size, Engine::Color color)
{
    auto* rect = RectTransform::Create(name, parent);
    rect->SetSizeDelta({ size, size });
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    image->SetCornerRadius(size / 2);
    image->SetRaycastTarget(false);
    return image;
}

Image* BuildProgressCircle(RectTransform* circle, const ProgressCircleStyle& style)
{
    circle->SetSizeDelta({ style.size, style.size });
    auto* track = Disc("Track", circle, style.size, style.track);
    track->gameObject()->AddComponent<Engine::UI::Mask>();
    auto* fill = Disc("Fill", track->rectTransform(), style.size, style.fill);
    fill->SetCornerRadius(0);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Radial360);
    fill->SetFillOrigin(static_cast<int>(Image::Origin360::Top));
    fill->SetFillClockwise(true);
    fill->SetFillAmount(0);
    Disc("Inner", track->rectTransform(), style.size - 2 * style.ringWidth, style.inner);
    return fill;
}

}
