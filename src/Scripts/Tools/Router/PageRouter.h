#pragma once
// Switches the app's pages by name. The pages are the children of the root object "Canvas", gathered when the
// router wakes; LaunchScreen turns the requested page on and the others off, except that the capture page always
// stays on underneath. Until the first launch is finished and the terms are accepted, only the capture page (and,
// on the first launch, the first-run page over it) is shown, whatever is asked, unless the terms or the privacy
// page is asked for. There is no page stack: going back launches the recorded from-page.
//
//   PageRouter::instance->LaunchScreen("Screen_App_Menu", "Screen_Capture");
//
// A request made while pages are being switched (a page that launches another as it hides) waits until the
// switch in progress is over, then runs. A page that the router showed over the page it came from (the export's
// loader over a result page) and that then hides by itself reports it (PageHidItself), so that the recorded names
// say the page in use again. Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Corvane::Scripts::Tools::Router {

class PageRouter : public Engine::Component {
public:
    static inline Engine::StaticInstance<PageRouter> instance;

    // Records the request, then shows the page unless the first-run or the app-version gate holds it back.
    void LaunchScreen(std::string pageName, std::string from);
    // The first page named exactly pageName; the first page when none is; nothing when there are no pages.
    Engine::GameObject* GetPageWithName(const std::string& pageName) const;
    // The first page named exactly pageName, or nothing.
    Engine::GameObject* FindPage(std::string_view pageName) const;
    // Launches the recorded from-page ("Screen_Capture" when there is none) with no from-page.
    void LaunchPreviousPage();
    void SetIsFirstTimeOnApp(bool value);
    void SetHasAcceptedCGU(bool value);
    void DisableAllPages();
    // `pageName` went off by itself, without a request. While it is still the recorded page and the page it was
    // requested from is still shown under it, the names go back to that page, as they were before the request.
    void PageHidItself(const std::string& pageName);
    bool haveToToggleFirstConnectionPage(const std::string& pageName) const;
    void SaveRouterParams() { }

    std::vector<Engine::WeakPtr<Engine::GameObject>> screens;
    bool isFirstTimeOnApp = true;
    bool hasAcceptedCGU = false;
    std::string activePageName;
    std::string fromPageName;

protected:
    void Awake() override;
    void Start() override;

private:
    void SwitchTo(const std::string& pageName, const std::string& from);
    void TurnOn(std::string_view pageName) const;
    bool FirstTimeSetting() const;

    std::deque<std::pair<std::string, std::string>> m_waitingLaunches;
    // The names before the last request.
    std::string m_activeBefore;
    std::string m_fromBefore;
    bool m_switching = false;
};

}
