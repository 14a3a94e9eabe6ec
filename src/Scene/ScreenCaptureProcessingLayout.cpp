/*
 * Builds the page that follows a reading from start to result. Its states are full-page boxes laid
 * over one another, and the page changes state by switching them on and off rather than by
 * rebuilding. ScreenCaptureProcessingManager gets a pointer to each box and to the circle's fill,
 * and the two failure boxes call back into it through their buttons.
 */
#include "Scene/ScreenCaptureProcessingLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scene/LayoutHelpers.h"
#include "Scripts/Screens/ScreenCaptureProcessingManager.h"

namespace Scene {

namespace {

using Corvane::Scripts::Screens::ScreenCaptureProcessingManager;
using Engine::UI::Image;
using Engine::UI::RectTransform;

// The two ways out of a failed visit.
void AddRetryAndBack(RectTransform* state, ScreenCaptureProcessingManager* processing)
{
    // Both listeners hold the manager weakly, so a click after it is gone does nothing.
    Engine::WeakPtr<ScreenCaptureProcessingManager> manager(processing);
    TextButton("Retry", state, { 0, -120 }, "Try again", ButtonKind::Primary)->onClick.AddPersistentListener([manager] {
        if (manager)
            manager->Retry();
    });
    TextButton("Back", state, { 0, -300 }, "Back", ButtonKind::Quiet)->onClick.AddPersistentListener([manager] {
        if (manager)
            manager->GoBack();
    });
}

}

void BuildScreenCaptureProcessing(Engine::GameObject& page)
{
    auto* pageRect = OwnRect(page);
    pageRect->Stretch();
    // A page that already has an image keeps it, colour included; white is set only on one added
    // here.
    if (!page.GetComponent<Image>())
        page.AddComponent<Image>()->SetColor(Palette::white);

    // Processing: a primary fill sweeping round a light track.
    const ProgressCircleStyle circleStyle { .track = Palette::hairline, .fill = Palette::primary, .inner = Palette::white };
    auto* loading = FullPageBox("Loading", pageRect);
    auto* circle = Box("ProgressCircle", loading, { 0, 120 }, { circleStyle.size, circleStyle.size });
    auto* fill = BuildProgressCircle(circle, circleStyle);
    Label("Text", loading, { 0, -160 }, "Reading your text...", kBodySize, Palette::text);

    // Recognised: a full accent disc with a primary centre.
    auto* success = FullPageBox("Success", pageRect);
    auto* done = Box("DoneCircle", success, { 0, 120 }, { circleStyle.size, circleStyle.size });
    Disc("Ring", done, circleStyle.size, Palette::accent);
    // The ring width comes off on both sides, hence twice, which leaves a visible ring as wide as
    // the one in Loading.
    Disc("Inner", done, circleStyle.size - 2 * circleStyle.ringWidth, Palette::primary);
    Label("Text", success, { 0, -160 }, "Text recognised", kBodySize, Palette::text);

    // Added before the failure states, whose buttons need it; its fields follow once the boxes
    // exist.
    auto* processing = page.AddComponent<ScreenCaptureProcessingManager>();

    auto* fail = FullPageBox("Fail", pageRect);
    Label("Title", fail, { 0, 200 }, "The text could not be recognised", kTitleSize, Palette::primary);
    Label("Text", fail, { 0, 80 }, "Check that the text is sharp and well lit, then try again", kBodySize, Palette::text);
    AddRetryAndBack(fail, processing);

    // Same layout as Fail, with a pair of buttons of its own. The child names repeat, so look them
    // up under their state, not from the page.
    auto* connection = FullPageBox("NoConnection", pageRect);
    Label("Title", connection, { 0, 200 }, "No internet connection", kTitleSize, Palette::primary);
    Label("Text", connection, { 0, 80 }, "Check your connection, then try again", kBodySize, Palette::text);
    AddRetryAndBack(connection, processing);

    // Over everything, for the first moments of a visit.
    auto* waiting = FullPageBox("WaitingForGallery", pageRect);
    // Needs its own white image, because the Loading box beneath it stays active and would show
    // through.
    waiting->gameObject()->AddComponent<Image>()->SetColor(Palette::white);

    // Loading is left out of the list on purpose: it is the state a visit starts in. A new state
    // box must be added here, or it would show from the start.
    for (auto* state : { success, fail, connection, waiting })
        state->gameObject()->SetActive(false);
    processing->loadingVisual = loading->gameObject();
    processing->successVisual = success->gameObject();
    processing->failVisual = fail->gameObject();
    processing->errorConnectionVisual = connection->gameObject();
    processing->WaitingForGallery = waiting->gameObject();
    processing->percentImage = fill;
    processing->delayBeforeShowingResult = 1;
    processing->percentProgressSpeed = 0.25f;
}

}
