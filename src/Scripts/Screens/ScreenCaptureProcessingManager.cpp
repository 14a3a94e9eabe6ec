/*
 * Runs one recognition per visit and turns its outcome into a visible state. BeginVisit numbers
 * the visit, resets the visuals, registers the callbacks on WebServiceManager and only then starts
 * OCRManager. The callbacks pass through TakeOutcome, which refuses late, repeated and foreign
 * outcomes. A recognised text shows the success state for delayBeforeShowingResult seconds before
 * LaunchResults opens the result page. The progress circle follows elapsed time and not the real
 * state of the recognition.
 */
#include "Scripts/Screens/ScreenCaptureProcessingManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Image.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Managers/OCRManager.h"
#include "Scripts/Managers/WebServiceManager.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/Network/NetworkReachabilityManager.h"
#include "Scripts/Tools/Router/PageRouter.h"
#include "Scripts/Tools/Stores/ScreenVars.h"

#include <algorithm>

namespace Corvane::Scripts::Screens {

using Managers::WebServiceManager;

void ScreenCaptureProcessingManager::OnEnable()
{
    BeginVisit();
}

void ScreenCaptureProcessingManager::OnDisable()
{
    // A result delay or gallery overlay still pending belongs to the visit that ends here.
    CancelInvoke();
    m_outcomeTaken = true;
}

void ScreenCaptureProcessingManager::Retry()
{
    if (!isActiveAndEnabled())
        return;
    // Drops a pending result launch or overlay timer of the visit being replaced. Its callbacks
    // need no removal: BeginVisit raises m_visit and they no longer match.
    CancelInvoke();
    BeginVisit();
}

void ScreenCaptureProcessingManager::GoBack()
{
    auto* router = Tools::Router::PageRouter::instance.get();
    if (!router)
        return;
    if (auto* app = Managers::AppManager::instance.get())
        app->LaunchScreen(router->GetPageWithName("Screen_Capture"));
    else
        router->LaunchScreen("Screen_Capture", "");
}

// The callbacks are in place before LaunchProcessing is called, so an outcome reported during that
// very call is still heard.
void ScreenCaptureProcessingManager::BeginVisit()
{
    const uint64_t visit = ++m_visit;
    m_outcomeTaken = false;

    if (WaitingForGallery) {
        WaitingForGallery->SetActive(true);
        Engine::WeakPtr<Engine::GameObject> overlay = WaitingForGallery;
        Invoke("HideWaitingForGallery", static_cast<float>(kWaitingForGallerySeconds), [overlay] {
            if (overlay)
                overlay->SetActive(false);
        });
    }
    ShowOnly(loadingVisual);

    if (auto* events = WebServiceManager::instance.get()) {
        Engine::WeakPtr<ScreenCaptureProcessingManager> self(this);
        // Each callback keeps the number of the visit that registered it, so one that outlives its
        // visit is told apart from the current one. The weak reference covers a page destroyed
        // meanwhile.
        events->onTextRecognized = [self, visit](const std::string& result) {
            if (self && self->TakeOutcome(visit))
                self->doneRecognized(result);
        };
        events->onTextError = [self, visit] {
            if (self && self->TakeOutcome(visit))
                self->doneWithError();
        };
        events->onTextErrorConnection = [self, visit] {
            if (self && self->TakeOutcome(visit))
                self->doneWithErrorConnection();
        };
    }
    detectedText.clear();
    currentPercent = 0;
    if (percentImage)
        percentImage->SetFillAmount(0);

    if (!Tools::Network::NetworkReachabilityManager::IsInternetReachable()) {
        // No recognition is started when offline, so the outcome is settled by hand and a late
        // callback cannot replace the connection error.
        m_outcomeTaken = true;
        doneWithErrorConnection();
        return;
    }
    if (auto* events = WebServiceManager::instance.get())
        m_firstRunOfVisit = events->LastRun() + 1;
    detectedTextFromClipboard = WebServiceManager::ReadBoolSetting("resultFromClipboard");
    if (auto* ocr = Managers::OCRManager::instance.get()) {
        ocr->LaunchProcessing(detectedTextFromClipboard);
    } else {
        Engine::Debug::LogError("Recognition not started: no OCR manager");
        if (TakeOutcome(visit))
            doneWithError();
    }
}

// Checks the visit, the first-outcome flag and the page state, then the run: with
// m_firstRunOfVisit at 5, an outcome fired by run 4 is refused and the page goes on waiting. A
// firing run of 0 skips the run check.
bool ScreenCaptureProcessingManager::TakeOutcome(uint64_t visit)
{
    if (visit != m_visit || m_outcomeTaken || !isActiveAndEnabled())
        return false;
    if (auto* events = WebServiceManager::instance.get()) {
        const uint64_t firing = events->FiringRun();
        if (firing != 0 && firing < m_firstRunOfVisit) {
            Engine::Debug::Log("Outcome of an earlier recognition ignored: this visit waits for its own");
            return false;
        }
    }
    m_outcomeTaken = true;
    return true;
}

void ScreenCaptureProcessingManager::Update()
{
    // At the default speed of 0.25 the circle is full after 4 seconds and then stays at 1, however
    // long the recognition takes.
    currentPercent = std::min(1.0f, currentPercent + Engine::Time::deltaTime() * percentProgressSpeed);
    if (percentImage)
        percentImage->SetFillAmount(currentPercent);
}

// Compares objects by identity. If the requested state is not set in the layout, the other three
// are still hidden and nothing is shown.
void ScreenCaptureProcessingManager::ShowOnly(const Engine::WeakPtr<Engine::GameObject>& state)
{
    for (const auto* visual : { &loadingVisual, &successVisual, &failVisual, &errorConnectionVisual }) {
        if (*visual)
            (*visual)->SetActive(visual->get() == state.get());
    }
}

void ScreenCaptureProcessingManager::doneRecognized(const std::string& result)
{
    ShowOnly(successVisual);
    detectedText = result;
    Invoke("LaunchResults", delayBeforeShowingResult, [this] { LaunchResults(); });
}

void ScreenCaptureProcessingManager::doneWithError()
{
    ShowOnly(failVisual);
}

void ScreenCaptureProcessingManager::doneWithErrorConnection()
{
    ShowOnly(errorConnectionVisual);
}

void ScreenCaptureProcessingManager::LaunchResults()
{
    auto* router = Tools::Router::PageRouter::instance.get();
    if (!router) {
        Engine::Debug::LogError("Result page not opened: no page router");
        return;
    }
    router->LaunchScreen("Screen_Resultat", "");
    // A new text: never read it with the audio made for the previous one.
    if (auto* result = ResultPageInUse::Portrait(); result && result->screenVars)
        result->screenVars->speechGenerated = false;
}

}
