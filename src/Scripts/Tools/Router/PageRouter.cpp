#include "Scripts/Tools/Router/PageRouter.h"

#include "Engine/Core/GameObject.h"
#include "Scripts/Tools/AppVersion/AppVersionManager.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"

#include <stdexcept>

namespace Corvane::Scripts::Tools::Router {

namespace {

constexpr std::string_view kCapturePage = "Screen_Capture";
constexpr std::string_view kFirstConnectionPage = "First_Connection_Screen";
constexpr std::string_view kResultPage = "Screen_Resultat";
constexpr std::string_view kResultLandscapePage = "Screen_Resultat_Landscape";
constexpr std::string_view kCaptureLoadingPage = "Screen_Capture_Loading";

}

void PageRouter::Awake()
{
    instance.Set(this);
    screens.clear();
    if (auto* canvas = Engine::GameObject::Find("/Canvas")) {
        for (size_t i = 0; i < canvas->childCount(); ++i)
            screens.emplace_back(canvas->GetChild(i));
    }
}

void PageRouter::Start()
{
    isFirstTimeOnApp = Storage::SettingsAccess::TryGetBool("isFirstTimeOnApp", isFirstTimeOnApp);
    hasAcceptedCGU = Storage::SettingsAccess::TryGetBool("hasAcceptedCGU", hasAcceptedCGU);
}

// By value: a caller may pass the router's own recorded names, which the switch rewrites.
void PageRouter::LaunchScreen(std::string pageName, std::string from)
{
    // A page turned off during a switch may ask for another page: run that request after this one, so that it
    // neither rewrites the names being acted on nor turns off the page being shown.
    if (m_switching) {
        m_waitingLaunches.emplace_back(std::move(pageName), std::move(from));
        return;
    }
    m_switching = true;
    // A page's show or hide handling that throws must not leave the router switching for ever, which would hold
    // back every later request; the requests made during the failed switch go with it.
    struct SwitchScope {
        PageRouter& router;
        ~SwitchScope()
        {
            router.m_switching = false;
            router.m_waitingLaunches.clear();
        }
    } scope { *this };
    SwitchTo(pageName, from);
    while (!m_waitingLaunches.empty()) {
        auto [nextPage, nextFrom] = std::move(m_waitingLaunches.front());
        m_waitingLaunches.pop_front();
        SwitchTo(nextPage, nextFrom);
    }
}

void PageRouter::SwitchTo(const std::string& pageName, const std::string& from)
{
    m_activeBefore = activePageName;
    m_fromBefore = fromPageName;
    fromPageName = from;
    activePageName = pageName;

    if (haveToToggleFirstConnectionPage(pageName)) {
        DisableAllPages();
        TurnOn(kCapturePage);
        if (FirstTimeSetting())
            TurnOn(kFirstConnectionPage);
        return;
    }

    if (AppVersion::AppVersionManager::HasAppVersionUpgrade()) {
        TurnOn(kCapturePage);
        return;
    }

    for (auto& weakPage : screens) {
        auto* page = weakPage.get();
        if (!page)
            continue;
        const std::string& name = page->name();
        bool on = false;
        if (name == pageName || name == kCapturePage)
            on = true;
        else if ((name == kResultPage || name == kResultLandscapePage) && pageName == kCaptureLoadingPage)
            on = from == name; // the export's loader covers the result page it was started from, which stays on
        page->SetActive(on);
    }
}

Engine::GameObject* PageRouter::GetPageWithName(const std::string& pageName) const
{
    if (auto* page = FindPage(pageName))
        return page;
    return screens.empty() ? nullptr : screens.front().get();
}

void PageRouter::LaunchPreviousPage()
{
    if (fromPageName.empty())
        fromPageName = kCapturePage;
    LaunchScreen(fromPageName, "");
}

void PageRouter::SetIsFirstTimeOnApp(bool value)
{
    isFirstTimeOnApp = value;
    Storage::SettingsAccess::TrySave("isFirstTimeOnApp", value);
}

void PageRouter::SetHasAcceptedCGU(bool value)
{
    hasAcceptedCGU = value;
    Storage::SettingsAccess::TrySave("hasAcceptedCGU", value);
}

void PageRouter::DisableAllPages()
{
    for (auto& page : screens) {
        if (page)
            page->SetActive(false);
    }
}

void PageRouter::PageHidItself(const std::string& pageName)
{
    if (pageName.empty() || activePageName != pageName)
        return;
    // Only an overlay gives the page under it back; a page shown alone leaves the names as they are.
    auto* under = FindPage(fromPageName);
    if (!under || !under->activeInHierarchy())
        return;
    std::string from = m_activeBefore == fromPageName ? m_fromBefore : std::string();
    activePageName = fromPageName;
    fromPageName = std::move(from);
}

bool PageRouter::haveToToggleFirstConnectionPage(const std::string& pageName) const
{
    return (isFirstTimeOnApp || !hasAcceptedCGU) && pageName != "Screen_Terms_Of_Use" && pageName != "Screen_Privacy_Policy";
}

Engine::GameObject* PageRouter::FindPage(std::string_view pageName) const
{
    for (auto& page : screens) {
        if (page && page->name() == pageName)
            return page.get();
    }
    return nullptr;
}

// Gates turn on the named page only: a missing page must not stand in as the first one.
void PageRouter::TurnOn(std::string_view pageName) const
{
    if (auto* page = FindPage(pageName))
        page->SetActive(true);
}

bool PageRouter::FirstTimeSetting() const
{
    return Storage::SettingsAccess::TryGetBool("isFirstTimeOnApp", isFirstTimeOnApp);
}

}
