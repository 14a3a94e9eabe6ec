#include "Scene/ScreenCaptureLoadingLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/UI/LoaderManager.h"

namespace Scene {

namespace {

using Engine::UI::Image;
using Engine::UI::RectTransform;

constexpr float kCircleSize = 320;
constexpr float kRingWidth = 28;
const Engine::Color kAccent = Engine::Color::FromBytes(0x7E, 0xF4, 0xB5);
const Engine::Color kTrack = Engine::Color(1, 1, 1, 0.18f);
const Engine::Color kInner = Engine::Color::FromBytes(15, 41, 140);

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

}

void BuildScreenCaptureLoading(Engine::GameObject& page)
{
    OwnRect(page)->Stretch();
    auto* background = page.GetComponent<Image>();
    if (!background)
        background = page.AddComponent<Image>();

    auto* circle = RectTransform::Create("LoadingCircle", RectTransform::Of(&page));
    circle->SetSizeDelta({ kCircleSize, kCircleSize });
    // The track disc masks the fill to its round shape; the fill sweeps clockwise from the top and the inner disc
    // leaves a ring of it.
    auto* track = Disc("Track", circle, kCircleSize, kTrack);
    track->gameObject()->AddComponent<Engine::UI::Mask>();
    auto* fill = Disc("Fill", track->rectTransform(), kCircleSize, kAccent);
    fill->SetCornerRadius(0);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Radial360);
    fill->SetFillOrigin(static_cast<int>(Image::Origin360::Top));
    fill->SetFillClockwise(true);
    fill->SetFillAmount(0);
    Disc("Inner", track->rectTransform(), kCircleSize - 2 * kRingWidth, kInner);

    auto* loader = page.AddComponent<Corvane::Scripts::UI::LoaderManager>();
    loader->background = background;
    loader->loadingCircle = fill;
    if (auto* pages = page.parent())
        loader->captureProcessingScreen = pages->FindChild("Screen_CaptureProcessing");
}

}
