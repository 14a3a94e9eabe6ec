#include "Scripts/Screens/ReviewPromptTrigger.h"

#include "Engine/Core/GameObject.h"
#include "Scripts/Screens/ScreenCaptureManager.h"
#include "Scripts/Tools/Ratings/RatingsManager.h"
#include "Scripts/Tools/Router/PageRouter.h"

#include <string_view>
#include <utility>

namespace Corvane::Scripts::Screens {

namespace {

using Tools::Router::PageRouter;

bool Shown(std::string_view pageName)
{
    auto* router = PageRouter::instance.get();
    auto* page = router ? router->FindPage(pageName) : nullptr;
    return page && page->activeInHierarchy();
}

}

bool ReviewPromptTrigger::ReadingShown() const
{
    return (Shown("Screen_Resultat") || Shown("Screen_Resultat_Landscape")) && !Shown("Tutorial_Overlay");
}

void ReviewPromptTrigger::OnDisable()
{
    // A result page shown switches this page off: its next frame without one is a return.
    if (ReadingShown())
        m_readingShown = true;
}

bool ReviewPromptTrigger::CapturePageAlone() const
{
    auto* router = PageRouter::instance.get();
    if (!router || router->activePageName != gameObject()->name())
        return false;
    for (const auto& page : router->screens) {
        if (page && page.get() != gameObject() && page->activeInHierarchy())
            return false;
    }
    return !(captureManager && captureManager->PopupAskForReview && captureManager->PopupAskForReview->activeSelf());
}

void ReviewPromptTrigger::Update()
{
    // The first-run pages lie over this page on the app's first start only: that run never asks.
    if (!m_firstStart && Shown("First_Connection_Screen"))
        m_firstStart = true;
    // Some pages over a result page (the export's loader) turn this page on under it: no return yet.
    if (ReadingShown()) {
        m_readingShown = true;
        return;
    }
    if (!std::exchange(m_readingShown, false))
        return;
    if (m_firstStart || !CapturePageAlone() || !captureManager)
        return;
    if (Tools::Ratings::RatingsManager::instance()->ShouldShowPopup())
        captureManager->OpenAskForReviewPopup();
}

}
