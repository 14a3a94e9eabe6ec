/*
 * Lays a background and a progress circle on the loading page and hands both to its LoaderManager.
 */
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

}

void BuildScreenCaptureLoading(Engine::GameObject& page)
{
    OwnRect(page)->Stretch();
    // An image already on the page is reused, with its colour as it stands.
    auto* background = page.GetComponent<Image>();
    if (!background)
        background = page.AddComponent<Image>();

    auto* circle = RectTransform::Create("LoadingCircle", RectTransform::Of(&page));
    auto* fill = BuildProgressCircle(circle, { .track = Palette::loaderTrack, .fill = Palette::accent, .inner = Palette::loaderBlue });

    auto* loader = page.AddComponent<Corvane::Scripts::UI::LoaderManager>();
    loader->background = background;
    loader->loadingCircle = fill;
    // The sibling is looked up by name once, now, so it must already exist under the parent.
    if (auto* pages = page.parent())
        loader->captureProcessingScreen = pages->FindChild("Screen_CaptureProcessing");
}

}
