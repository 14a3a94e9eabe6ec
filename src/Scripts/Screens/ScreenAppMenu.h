#pragma once
// The app menu "Screen_App_Menu": the version label and the way to every side page. Each operation is bound to one
// of the menu's buttons; every router request passes an empty from-page except the what's-new one, which comes
// back to the menu. The label is written each time the menu is shown:
//     GetText("Version") + " " + version, then "(" + build + ")" unless the build number is "0".
//
//     Bind(button, menu, [](ScreenAppMenu& m) { m.LaunchLanguageScreen(); });
//
// Main thread.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <string>

namespace Engine {
class TextElement;
}

namespace Corvane::Scripts::Screens {

class ScreenAppMenu : public Engine::Component {
public:
    // The label for `version` and `buildNumber`, with "Version" translated.
    static std::string VersionLabel(const std::string& version, const std::string& buildNumber);

    void LaunchCaptureScreen();
    void LaunchLanguageScreen();
    void LaunchContactUsScreen();
    void LaunchTermOfUseScreen();
    void LaunchPrivacyPolicyScreen();
    void LaunchLegalNoticeScreen();
    void LaunchDebugScreen();
    void LaunchNewFeatureScreen();
    // The capture page, then the tutorial's overlay over it.
    void LaunchTutorialScreen();
    void OnRateButtonClick();
    void LauncAppShare();

    Engine::WeakPtr<Engine::TextElement> appVersionLabel;

protected:
    void OnEnable() override;

private:
    void Launch(const char* page, const char* from = "");
};

}
