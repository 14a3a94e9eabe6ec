#include "Scripts/UI/LoaderManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Image.h"
#include "Scripts/Tools/Router/PageRouter.h"

namespace Corvane::Scripts::UI {

namespace {

constexpr Engine::Color kBackgroundColor = Engine::Color::FromBytes(15, 41, 140, 237);

template<typename T>
T Read(const std::function<T()>& source, T absent)
{
    return source ? source() : absent;
}

}

LoaderManager* LoaderManager::OnLoadingPage()
{
    constexpr const char* kLoaderPage = "Screen_Capture_Loading";
    auto* router = Tools::Router::PageRouter::instance.get();
    Engine::GameObject* page = router ? router->GetPageWithName(kLoaderPage) : nullptr;
    return page && page->name() == kLoaderPage ? page->GetComponent<LoaderManager>() : nullptr;
}

void LoaderManager::OnEnable()
{
    FadeImagesTo(1, 0);
    ResetBackground();
    fadeStarted = false;
    time = 0;
}

void LoaderManager::OnDisable()
{
    ResetBackground();
    fadeStarted = false;
    SetCircleFill(0);
    resultScriptPart = 0;
    pdfScriptPart = 0;
    waitingForEdit = false;
    // A PDF wait that outlives its export would keep the next showing covering the app for ever.
    if (!Read<bool>(sources.isExportRunning, false))
        waitingForPdfGen = false;
    // Opened through the router over a result page (the export), the loader closes by itself: the router's names
    // must say that page again, not the loader, for whatever reads them next.
    if (auto* router = Tools::Router::PageRouter::instance.get())
        router->PageHidItself(gameObject()->name());
}

void LoaderManager::Update()
{
    time += Engine::Time::deltaTime();

    if (waitingForEdit) {
        if (sources.isDoneEditing && sources.isDoneEditing()) {
            gameObject()->SetActive(false);
            waitingForEdit = false;
        }
        return;
    }

    const int total = Read<int>(sources.renderTotalScriptPart, 0);
    if (waitingForPdfGen && total > 0) {
        ShowPdfProgress(total);
        return;
    }

    // Frame times add up with rounding: 45 frames of 1/30 s count as 1.5 s, as the runtime's waits count them.
    const auto reached = [this](float seconds) { return time + Engine::Time::kEpsilon >= seconds; };
    const bool processingShown = captureProcessingScreen && captureProcessingScreen->activeInHierarchy();
    if ((reached(kFadeStart) || processingShown) && !fadeStarted) {
        fadeStarted = true;
        FadeScreen();
    } else if (fadeStarted && reached(kClose)) {
        gameObject()->SetActive(false);
    }
}

void LoaderManager::ShowPdfProgress(int total)
{
    const int rendering = Read<int>(sources.renderCurrentScriptPart, -1);
    if (rendering != -1)
        resultScriptPart = rendering;
    int writing = Read<int>(sources.pdfCurrentScriptPart, -1);
    if (writing == -1)
        writing = 0;
    pdfScriptPart = writing;
    SetCircleFill(static_cast<float>(writing + 1 + resultScriptPart) / static_cast<float>(2 * total));
}

void LoaderManager::StopWaitingForPdfGeneration()
{
    waitingForPdfGen = false;
    SetCircleFill(0);
}

void LoaderManager::FadeScreen()
{
    FadeImagesTo(0, kFadeDuration);
}

void LoaderManager::FadeImagesTo(float alpha, float duration)
{
    for (auto* image : gameObject()->GetComponentsInChildren<Engine::UI::Image>()) {
        if (image->enabled())
            image->CrossFadeAlpha(alpha, duration, Engine::UI::FadeTime::Unscaled);
    }
}

void LoaderManager::SetCircleFill(float amount)
{
    if (auto* circle = loadingCircle.get())
        circle->SetFillAmount(amount);
}

void LoaderManager::ResetBackground()
{
    if (auto* image = background.get())
        image->SetColor(kBackgroundColor);
}

}
