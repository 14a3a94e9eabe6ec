#include "Scripts/Tools/InputManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Managers/OCRManager.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/Router/PageRouter.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"

namespace Corvane::Scripts::Tools {

using Router::PageRouter;

namespace {

// Only a page bearing that very name, shown, and carrying a result component: the router's first-page stand-in
// for a missing name is not a result page.
Screens::ScreenResultatManager* ShownResultPage(const PageRouter& router, const char* name)
{
    auto* page = router.GetPageWithName(name);
    if (!page || page->name() != name || !page->activeInHierarchy())
        return nullptr;
    return page->GetComponent<Screens::ScreenResultatManager>();
}

}

void InputManager::Update()
{
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape))
        HandleBackButton();
}

void InputManager::HandleBackButton()
{
    if (auto* router = PageRouter::instance.get()) {
        for (const char* name : { Screens::ScreenResultatManager::kPortraitPage, Screens::ScreenResultatManager::kLandscapePage }) {
            if (auto* result = ShownResultPage(*router, name))
                result->ResetReadingIndexes();
        }
        router->LaunchScreen("Screen_Capture", "");
    } else {
        Engine::Debug::LogWarning("InputManager: back key without a page router, no page switched");
    }
    if (auto* ocr = Managers::OCRManager::instance.get())
        ocr->CleanPreview();
    if (Speech::AWSPollySpeaker::instance.get())
        Speech::AWSPollySpeaker::Stop();

    const double now = Engine::Time::timeAsDouble();
    // Within the tolerance the frame steps carry: 15 frames of 1/30 s are half a second, not less.
    if (now - _lastBackPressedTime < DoublePressThreshold - Engine::Time::kEpsilon)
        QuitApplication();
    else
        _lastBackPressedTime = now;
}

void InputManager::QuitApplication()
{
    Engine::Debug::Log("Back key pressed twice: quitting");
    if (auto* app = Managers::AppManager::instance.get())
        app->SaveAppParams();
    Engine::Application::Quit();
}

}
