#pragma once
// The processing page "Screen_CaptureProcessing": starts the recognition when it is shown, paces a progress
// circle, and opens the result page once the text is recognised. Exactly one of its four states is shown.
//
// Each showing is one visit: the page acts on the first outcome of the visit only, and on nothing while it is
// hidden (a late or repeated callback, after a merge or after the reader left, changes nothing), nor on the
// outcome of a run an earlier visit started: that run's input is not the one being recognised now.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <cstdint>
#include <string>

namespace Engine {
class GameObject;
namespace UI {
class Image;
}
}

namespace Corvane::Scripts::Screens {

class ScreenCaptureProcessingManager : public Engine::Component {
public:
    static constexpr double kWaitingForGallerySeconds = 0.6;

    void doneRecognized(const std::string& result);
    void doneWithError();
    void doneWithErrorConnection();
    void LaunchResults();
    // The retry buttons: the visit starts again with the same input.
    void Retry();
    // The back buttons: back to the capture page.
    void GoBack();

    Engine::WeakPtr<Engine::GameObject> loadingVisual;
    Engine::WeakPtr<Engine::GameObject> successVisual;
    Engine::WeakPtr<Engine::GameObject> failVisual;
    Engine::WeakPtr<Engine::GameObject> errorConnectionVisual;
    Engine::WeakPtr<Engine::GameObject> WaitingForGallery;
    float delayBeforeShowingResult = 1;
    Engine::WeakPtr<Engine::UI::Image> percentImage;
    float percentProgressSpeed = 0.25f;
    float currentPercent = 0;
    std::string detectedText;
    // The text came from the clipboard: the result page shows it whole.
    bool detectedTextFromClipboard = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void BeginVisit();
    void ShowOnly(const Engine::WeakPtr<Engine::GameObject>& state);
    // True once per visit, for the first outcome while shown.
    bool TakeOutcome(uint64_t visit);

    uint64_t m_visit = 0;
    bool m_outcomeTaken = false;
    // Runs numbered below this were started before the visit.
    uint64_t m_firstRunOfVisit = 0;
};

}
