/*
 * Writes the version label when the menu is enabled and turns button presses into requests to
 * other managers. The page buttons all go through one helper, which passes a page name and an
 * origin to the router. Rating and sharing bypass the router and go to their own managers.
 */
#include "Scripts/Screens/ScreenAppMenu.h"

#include "Engine/Core/Debug.h"
#include "Engine/Text/TextElement.h"
#include "Scripts/Screens/ScreenShareManager.h"
#include "Scripts/Tools/AppVersion/AppVersionManager.h"
#include "Scripts/Tools/Ratings/RatingsManager.h"
#include "Scripts/Tools/Router/PageRouter.h"
#include "Scripts/Tools/Translation/LanguageManager.h"

namespace Corvane::Scripts::Screens {

using Tools::AppVersion::AppVersionManager;
using Tools::Router::PageRouter;
using Tools::Translation::LanguageManager;

std::string ScreenAppMenu::VersionLabel(const std::string& version, const std::string& buildNumber)
{
    // Where "Version" translates to itself, version "2.1" with build "37" gives "Version 2.1(37)",
    // with no space before the bracket; build "0" gives "Version 2.1".
    std::string label = LanguageManager::GetText("Version") + " " + version;
    if (buildNumber != "0")
        label += "(" + buildNumber + ")";
    return label;
}

void ScreenAppMenu::OnEnable()
{
    auto* label = appVersionLabel.get();
    if (!label)
        return;
    LanguageManager::GetText("", label); // the UI font
    label->SetText(VersionLabel(AppVersionManager::GetCurrentAppVersion(), AppVersionManager::GetBuildNumber()));
}

void ScreenAppMenu::Launch(const char* page, const char* from)
{
    // The router is looked up on each call, so a press without one logs the page's name and
    // changes nothing.
    auto* router = PageRouter::instance.get();
    if (!router) {
        Engine::Debug::LogWarning("ScreenAppMenu: no page router, {0} is not opened", page);
        return;
    }
    router->LaunchScreen(page, from);
}

void ScreenAppMenu::LaunchCaptureScreen() { Launch("Screen_Capture"); }
void ScreenAppMenu::LaunchLanguageScreen() { Launch("Screen_Language"); }
void ScreenAppMenu::LaunchContactUsScreen() { Launch("Screen_Contact_Us"); }
void ScreenAppMenu::LaunchTermOfUseScreen() { Launch("Screen_Terms_Of_Use"); }
void ScreenAppMenu::LaunchPrivacyPolicyScreen() { Launch("Screen_Privacy_Policy"); }
void ScreenAppMenu::LaunchLegalNoticeScreen() { Launch("Screen_Legal_Notice"); }
void ScreenAppMenu::LaunchDebugScreen() { Launch("Screen_Debug"); }
void ScreenAppMenu::LaunchNewFeatureScreen() { Launch("Screen_New_Features", "Screen_App_Menu"); }

void ScreenAppMenu::LaunchTutorialScreen()
{
    // Two separate requests whose order matters: the overlay comes second so that it lies over the
    // capture page. Without a router each logs its own warning.
    Launch("Screen_Capture");
    Launch("Tutorial_Overlay");
}

void ScreenAppMenu::OnRateButtonClick()
{
    Tools::Ratings::RatingsManager::instance()->OnRateClick();
}

void ScreenAppMenu::LauncAppShare()
{
    if (auto* share = ScreenShareManager::instance.get())
        share->ClickShareButton();
    else
        Engine::Debug::LogWarning("ScreenAppMenu: no share manager, the app link is not shared");
}

}
