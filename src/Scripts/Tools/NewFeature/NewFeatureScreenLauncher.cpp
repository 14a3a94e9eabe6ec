/*
 * Opens the what's-new pages after an upgrade, once the router is ready. Start makes the upgrade
 * check and starts a coroutine, which waits until PageRouter exists and has an active page.
 */
#include "Scripts/Tools/NewFeature/NewFeatureScreenLauncher.h"

#include "Engine/Core/Debug.h"
#include "Scripts/Tools/AppVersion/AppVersionManager.h"
#include "Scripts/Tools/Router/PageRouter.h"

namespace Corvane::Scripts::Tools::NewFeature {

using Router::PageRouter;

void NewFeatureScreenLauncher::Start()
{
    if (!AppVersion::AppVersionManager::HasAppVersionUpgrade())
        return;
    Engine::Debug::Log("Upgraded to {0}: the what's-new pages open", AppVersion::AppVersionManager::GetCurrentAppVersion());
    static_cast<void>(StartCoroutine(LaunchAfterTheOpeningRequest()));
}

Engine::Routine NewFeatureScreenLauncher::LaunchAfterTheOpeningRequest()
{
    // Opened before it, the pages would be turned off again by the opening request.
    co_await Engine::WaitUntil { [] { return PageRouter::instance && !PageRouter::instance->activePageName.empty(); } };
    // The wait has just seen the instance set, so no null check is needed here.
    PageRouter::instance->LaunchScreen("Screen_New_Features", "Screen_Capture");
}

}
