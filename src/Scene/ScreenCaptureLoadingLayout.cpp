#include "Scene/ScreenCaptureLoadingLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scene/LayoutHelpers.h"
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

}

void BuildScreenCaptureLoading(Engine::GameObject& page)
{
    OwnRect(page)->Stretch();
    auto* background = page.GetComponent<Image>();
    if (!background)
        background = page.AddComponent<Image>();

    auto* circle = RectTransform::Create("LoadingCircle", RectTransform::Of(&page));
    auto* fill = BuildProgressCircle(circle, { kCircleSize, kRingWidth, kTrack, kAccent, kInner });

    auto* loader = page.AddComponent<Corvane::Scripts::UI::LoaderManager>();
    loader->background = background;
    loader->loadingCircle = fill;
    if (auto* pages = page.parent())
        loader->captureProcessingScreen = pages->FindChild("Screen_CaptureProcessing");
}

}
