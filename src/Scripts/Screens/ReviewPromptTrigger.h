#pragma once
// When the rating prompt is offered: on the capture page, once per return from a reading. A return is the first frame
// of the capture page without a result page shown after one was, while the tutorial was not running (its example
// text is no reading of the reader's); the result page may have switched the capture page off, or left it on under
// it (the export's loader). At that frame it asks
// RatingsManager::ShouldShowPopup() once, which keeps the cadence, and on a yes opens the page's rating popup, but
// only when the capture page is alone: no other page over it (tutorial, first-run pages, loader, popups) and not
// during the app's first start (a run in which the first-run pages were shown). A return that cannot be asked
// about is dropped, the cadence untouched. Turning between the two result pages is no return.
//
// Sits on the capture page's object beside ScreenCaptureManager (Scene/ScreenCaptureLayout). Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Corvane::Scripts::Screens {

class ScreenCaptureManager;

class ReviewPromptTrigger : public Engine::Component {
public:
    Engine::WeakPtr<ScreenCaptureManager> captureManager;

protected:
    void OnDisable() override;
    void Update() override;

private:
    bool ReadingShown() const;
    bool CapturePageAlone() const;

    bool m_firstStart = false;
    // A reading is on over this page: the first frame of this page without one is a return.
    bool m_readingShown = false;
};

}
