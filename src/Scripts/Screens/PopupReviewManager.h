#pragma once
// The rating popup "PopupAskForReview" on the capture page (Scene/ScreenCaptureLayout): its three buttons, bound by
// the layout. Rating opens the store page through RatingsManager and never asks again; "ask later" only closes,
// so the cadence goes on; "don't ask" never asks again without opening anything. Each closes the popup.
//
//     ScreenCaptureManager::instance->OpenAskForReviewPopup();   // shows it; the reader answers with a button
//
// Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine {
class TextElement;
}

namespace Corvane::Scripts::Screens {

class PopupReviewManager : public Engine::Component {
public:
    void OnRateButtonClick();
    void OnNotNowClick();
    void OnDontAskClick();

    // The buttons' labels (layout data, translated by the page's localisation).
    Engine::WeakPtr<Engine::TextElement> rateText;
    Engine::WeakPtr<Engine::TextElement> askLaterText;
    Engine::WeakPtr<Engine::TextElement> dontAskText;

private:
    void Hide();
};

}
