/*
 * Drives the page router over the real page layout and checks which pages are on after a request.
 * A request meets the first-run gate, then the version gate, and only then switches the pages; its
 * names are recorded even when a gate holds it back. StartRouter writes the first-run settings
 * before the canvas is built, and the tests then compare ActivePages with the expected names.
 * Small components placed on pages count shows and hides, ask for another page or throw, to test
 * requests made during a switch and pages that fail.
 */
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Platform/Preferences/IPreferences.h"
#include "Platform/Services/PlatformServices.h"
#include "Scene/PagesLayout.h"
#include "Scripts/Tools/AppVersion/AppVersionManager.h"
#include "Scripts/Tools/Router/PageRouter.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Support/FrameDriver.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Corvane::Scripts::Tools::AppVersion::AppVersionManager;
using Corvane::Scripts::Tools::Router::PageRouter;
using Corvane::Scripts::Tools::Storage::AppStorageManager;
using Corvane::Scripts::Tools::Storage::BuildModeEnum;
using Names = std::vector<std::string>;

namespace {

struct PageRouterTest : testing::Test {
    Tests::FrameDriver driver;
    Tests::LogCapture log;
    AppStorageManager* store = nullptr;
    Engine::GameObject* canvas = nullptr;
    PageRouter* router = nullptr;
    std::string runningVersion = "2.4.0";

    void SetUp() override
    {
        Platform::PlatformServices::Reset();
        AppVersionManager::SetCurrentVersionQuery([this] { return runningVersion; });
        auto* storage = Engine::GameObject::Create("Storage");
        store = storage->AddComponent<AppStorageManager>();
        store->bm = BuildModeEnum::Testing;
        store->Init();
        // The saved version equals runningVersion, so the version gate stays open until a test
        // raises the running one.
        store->EditAppData("applicationVersion", "2.4.0");
    }
    void TearDown() override
    {
        AppVersionManager::SetCurrentVersionQuery(nullptr);
        Platform::PlatformServices::Reset();
    }

    // The settings must be written before the frame step, because the router reads them into its
    // own flags when it starts. Later changes go through its setters or its members, not through
    // the store.
    void StartRouter(bool firstTime, bool acceptedTerms)
    {
        store->EditAppData("isFirstTimeOnApp", firstTime);
        store->EditAppData("hasAcceptedCGU", acceptedTerms);
        canvas = Scene::BuildPagesLayout();
        router = canvas->GetComponent<PageRouter>();
        driver.Step();
    }

    // Lists the pages in canvas order, not in the order they were launched, so expected lists must
    // follow the layout. It reads each page's own switch and ignores whether the canvas above it
    // is active.
    Names ActivePages() const
    {
        Names names;
        for (size_t i = 0; i < canvas->childCount(); ++i) {
            if (canvas->GetChild(i)->activeSelf())
                names.push_back(canvas->GetChild(i)->name());
        }
        return names;
    }
    Engine::GameObject* Page(const std::string& name) const { return canvas->FindChild(name); }
};

// Counts its page's show and hide handling.
struct PageWatch : Engine::Component {
    int shown = 0;
    int hidden = 0;
    void OnEnable() override { ++shown; }
    void OnDisable() override { ++hidden; }
};

// Asks for another page while its own page is being hidden, as the tutorial overlay does.
struct LaunchWhenHidden : Engine::Component {
    std::string page;
    // This runs inside the router's own page switch, so the launch is a nested request.
    void OnDisable() override { PageRouter::instance->LaunchScreen(page, ""); }
};


// A page whose show handling fails while armed.
struct ThrowWhenShown : Engine::Component {
    // Lets the test end the failure without removing the component.
    bool armed = true;
    void OnEnable() override
    {
        if (armed)
            throw std::runtime_error("page failed to show");
    }
};

}

TEST_F(PageRouterTest, GathersTheCanvasChildrenInOrderAndReadsItsFlagsWhenItStarts)
{
    StartRouter(false, true);
    EXPECT_EQ(PageRouter::instance.get(), router);
    // The sizes must match before the loop below indexes both lists.
    ASSERT_EQ(router->screens.size(), Scene::kPageNames.size());
    for (size_t i = 0; i < Scene::kPageNames.size(); ++i)
        EXPECT_EQ(router->screens[i]->name(), Scene::kPageNames[i]);
    EXPECT_FALSE(router->isFirstTimeOnApp);
    EXPECT_TRUE(router->hasAcceptedCGU);
    // Starting shows no page by itself; the first request does.
    EXPECT_TRUE(ActivePages().empty());
}

TEST_F(PageRouterTest, ARequestBeforeTheRouterStartsTakesTheFirstRunGate)
{
    // Both settings would open the gate, but the router has not read them yet. Until the frame
    // step it behaves as if the terms were not accepted and shows the capture page alone.
    store->EditAppData("isFirstTimeOnApp", false);
    store->EditAppData("hasAcceptedCGU", true);
    canvas = Scene::BuildPagesLayout();
    router = canvas->GetComponent<PageRouter>();
    router->LaunchScreen("Screen_App_Menu", "");
    EXPECT_EQ(ActivePages(), Names { "Screen_Capture" });
    driver.Step();
    router->LaunchScreen("Screen_App_Menu", "");
    EXPECT_EQ(ActivePages(), (Names { "Screen_Capture", "Screen_App_Menu" }));
}

TEST_F(PageRouterTest, FirstLaunchShowsTheCaptureAndFirstRunPagesWhateverIsAsked)
{
    StartRouter(true, false);
    // Turned on by hand so that the test can see the gate switch off a page that was open.
    Page("Screen_Resultat")->SetActive(true);
    // Added while the page is off, so turning it on below gives the first show; the router's hide
    // and show then bring the counts to 1 and 2.
    auto* watch = Page("Screen_Capture")->AddComponent<PageWatch>();
    Page("Screen_Capture")->SetActive(true);
    router->LaunchScreen("Screen_App_Menu", "");
    EXPECT_EQ(ActivePages(), (Names { "Screen_Capture", "First_Connection_Screen" }));
    // The names record what was asked for, not what the gate put on screen.
    EXPECT_EQ(router->activePageName, "Screen_App_Menu");
    EXPECT_EQ(router->fromPageName, "");
    // The capture page was on: it is hidden and shown again.
    EXPECT_EQ(watch->hidden, 1);
    EXPECT_EQ(watch->shown, 2);
}

TEST_F(PageRouterTest, TermsNotYetAcceptedShowTheCapturePageAlone)
{
    StartRouter(false, false);
    router->LaunchScreen("Screen_App_Menu", "");
    // The first-run page joins the capture page only while the first launch is unfinished; with
    // just the terms missing it stays off.
    EXPECT_EQ(ActivePages(), Names { "Screen_Capture" });
}

TEST_F(PageRouterTest, TheTermsAndPrivacyPagesPassTheFirstRunGate)
{
    StartRouter(true, false);
    router->LaunchScreen("Screen_Capture", "");
    ASSERT_EQ(ActivePages(), (Names { "Screen_Capture", "First_Connection_Screen" }));
    // The reader must be able to open the terms before accepting them. The page takes the place of
    // the first-run page, and the capture page stays on beneath it.
    router->LaunchScreen("Screen_Terms_Of_Use", "First_Connection_Screen");
    EXPECT_EQ(ActivePages(), (Names { "Screen_Capture", "Screen_Terms_Of_Use" }));
    EXPECT_EQ(router->fromPageName, "First_Connection_Screen");
    router->LaunchScreen("Screen_Privacy_Policy", "First_Connection_Screen");
    EXPECT_EQ(ActivePages(), (Names { "Screen_Capture", "Screen_Privacy_Policy" }));
}

TEST_F(PageRouterTest, TheFirstRunSettersChangeTheGateAndSaveTheirSettings)
{
    StartRouter(true, false);
    router->SetIsFirstTimeOnApp(false);
    router->SetHasAcceptedCGU(true);
    EXPECT_FALSE(store->GetBoolAppDataValueFromKey("isFirstTimeOnApp"));
    EXPECT_TRUE(store->GetBoolAppDataValueFromKey("hasAcceptedCGU"));
    // The setter reaches the preferences too, where a boolean is kept as the text "True" and the
    // testing mode puts "testing-" before the key.
    EXPECT_EQ(Platform::PlatformServices::Preferences().GetString("testing-hasAcceptedCGU"), "True");
    router->LaunchScreen("Screen_App_Menu", "Screen_Capture");
    EXPECT_EQ(ActivePages(), (Names { "Screen_Capture", "Screen_App_Menu" }));
}

TEST_F(PageRouterTest, AnUpgradeHoldsBackTheFirstRequestOnly)
{
    StartRouter(false, true);
    router->LaunchScreen("Screen_App_Menu", "");
    // From 2.4.0 to 2.5.0 the minor number grows, so the next request meets an upgrade. That check
    // also stores 2.5.0, which is why the same request passes when it is repeated.
    runningVersion = "2.5.0";
    router->LaunchScreen("Screen_Language", "Screen_App_Menu");
    // Only the capture page is turned on; the menu stays as it was, the names are recorded.
    EXPECT_EQ(ActivePages(), (Names { "Screen_Capture", "Screen_App_Menu" }));
    EXPECT_EQ(router->activePageName, "Screen_Language");
    EXPECT_EQ(router->fromPageName, "Screen_App_Menu");
    EXPECT_EQ(store->GetStringAppDataValueFromKey("applicationVersion"), "2.5.0");
    router->LaunchScreen("Screen_Language", "Screen_App_Menu");
    EXPECT_EQ(ActivePages(), (Names { "Screen_Capture", "Screen_Language" }));
}

TEST_F(PageRouterTest, TheFirstRunGateHoldsUntilTheFirstLaunchIsOverAndTheTermsAccepted)
{
    struct Case {
        bool firstTime, accepted;
        std::string page;
        bool gated;
    };
    // A page is gated while the first launch is unfinished or the terms are not accepted, except
    // the terms and privacy pages. Their names must match exactly: "screen_terms_of_use" is gated.
    const std::vector<Case> cases {
        { true, false, "Screen_App_Menu", true },
        { true, true, "Screen_App_Menu", true },
        { false, false, "Screen_App_Menu", true },
        { false, true, "Screen_App_Menu", false },
        { true, true, "First_Connection_Screen", true },
        { false, false, "Screen_Capture", true },
        { true, false, "Screen_Terms_Of_Use", false },
        { false, false, "Screen_Privacy_Policy", false },
        { true, true, "screen_terms_of_use", true },
    };
    StartRouter(false, true);
    for (auto& c : cases) {
        // The flags are set directly on the router, without saving, so one started router serves
        // all the rows.
        router->isFirstTimeOnApp = c.firstTime;
        router->hasAcceptedCGU = c.accepted;
        EXPECT_EQ(router->haveToToggleFirstConnectionPage(c.page), c.gated)
            << c.page << " first " << c.firstTime << " accepted " << c.accepted;
    }
}

// The order of the gates matters because asking for an upgrade also stores the new version. If the
// version were checked first, a request stopped by the first-run gate would use up the upgrade
// unseen.
TEST_F(PageRouterTest, TheVersionGateIsAskedOnlyOnceTheFirstRunGateLetsARequestThrough)
{
    StartRouter(true, false);
    runningVersion = "2.5.0";
    router->LaunchScreen("Screen_App_Menu", "");
    // The first-run gate stops the request before the version is looked at: the upgrade is still to come.
    EXPECT_EQ(ActivePages(), (Names { "Screen_Capture", "First_Connection_Screen" }));
    EXPECT_EQ(store->GetStringAppDataValueFromKey("applicationVersion"), "2.4.0");

    // The terms page passes the first gate and meets the version gate: only the capture page is (re)turned on,
    // the first-run page stays as it was.
    router->LaunchScreen("Screen_Terms_Of_Use", "First_Connection_Screen");
    EXPECT_EQ(ActivePages(), (Names { "Screen_Capture", "First_Connection_Screen" }));
    EXPECT_EQ(router->activePageName, "Screen_Terms_Of_Use");
    EXPECT_EQ(router->fromPageName, "First_Connection_Screen");
    EXPECT_EQ(store->GetStringAppDataValueFromKey("applicationVersion"), "2.5.0");

    router->LaunchScreen("Screen_Terms_Of_Use", "First_Connection_Screen");
    EXPECT_EQ(ActivePages(), (Names { "Screen_Capture", "Screen_Terms_Of_Use" }));
}

TEST_F(PageRouterTest, TheVersionGateTurnsOnACapturePageThatWasOff)
{
    StartRouter(false, true);
    router->LaunchScreen("Screen_Debug", "");
    // Launching the debug page had left the capture page on under it, so it is switched off by
    // hand to show that the version gate turns it on again.
    Page("Screen_Capture")->SetActive(false);
    runningVersion = "3.0";
    router->LaunchScreen("Screen_App_Menu", "Screen_Debug");
    // The debug page stays on and the menu does not open, since the version gate closes no page.
    EXPECT_EQ(ActivePages(), (Names { "Screen_Capture", "Screen_Debug" }));
}

TEST_F(PageRouterTest, TheResultPageStaysUnderTheLoaderOpenedFromIt)
{
    StartRouter(false, true);
    struct Case {
        std::string from;
        Names active;
    };
    // The from-name decides whether a result page stays under the loader. The same open result
    // page is kept when the loader names it, but closed when the loader comes from the capture
    // page or from no page.
    const std::vector<Case> cases {
        { "Screen_Resultat", { "Screen_Capture", "Screen_Resultat", "Screen_Capture_Loading" } },
        { "Screen_Capture", { "Screen_Capture", "Screen_Capture_Loading" } },
        { "", { "Screen_Capture", "Screen_Capture_Loading" } },
        // An export from the landscape page keeps that page under its loader, and the portrait page off.
        // (Shown under it, the landscape page switches the capture page off, as any result page does.)
        { "Screen_Resultat_Landscape", { "Screen_Resultat_Landscape", "Screen_Capture_Loading" } },
    };
    for (auto& c : cases) {
        // Going through the capture page closes whatever the previous row left open, so each row
        // begins with a newly opened result page.
        router->LaunchScreen("Screen_Capture", "");
        router->LaunchScreen("Screen_Resultat", "Screen_Capture");
        // The router leaves the capture page on; the result page itself switches it off as it opens.
        ASSERT_EQ(ActivePages(), (Names { "Screen_Resultat" }));
        router->LaunchScreen("Screen_Capture_Loading", c.from);
        EXPECT_EQ(ActivePages(), c.active) << "from " << c.from;
    }
}

// The name is recorded although no page matches it, and the menu is closed all the same.
TEST_F(PageRouterTest, AnUnknownNameLeavesOnlyTheCapturePage)
{
    StartRouter(false, true);
    router->LaunchScreen("Screen_App_Menu", "");
    router->LaunchScreen("Screen_Nowhere", "Screen_App_Menu");
    EXPECT_EQ(ActivePages(), Names { "Screen_Capture" });
    EXPECT_EQ(router->activePageName, "Screen_Nowhere");
}

TEST_F(PageRouterTest, GetPageWithNameFallsBackToTheFirstPageAndToNothingWithoutPages)
{
    StartRouter(false, true);
    EXPECT_EQ(router->GetPageWithName("Screen_Debug"), Page("Screen_Debug"));
    EXPECT_EQ(router->GetPageWithName("Screen_Nowhere"), Page("Screen_Capture"));
    EXPECT_EQ(router->GetPageWithName("screen_debug"), Page("Screen_Capture"));

    // A router without a canvas has no pages: lookups give nothing and requests only record names.
    Engine::GameObject::Destroy(canvas);
    driver.Step();
    // The shared instance reads as empty once its router is destroyed, so code that uses it has to
    // test it first.
    EXPECT_FALSE(PageRouter::instance);
    auto* bare = Engine::GameObject::Create("Lonely")->AddComponent<PageRouter>();
    EXPECT_TRUE(bare->screens.empty());
    EXPECT_EQ(bare->GetPageWithName("Screen_Capture"), nullptr);
    bare->LaunchScreen("Screen_Capture", "");
    EXPECT_EQ(bare->activePageName, "Screen_Capture");
}

TEST_F(PageRouterTest, ADestroyedPageIsSkipped)
{
    StartRouter(false, true);
    Engine::GameObject::Destroy(Page("Screen_Debug"));
    driver.Step();
    // The destroyed page is treated like an unknown name: the request passes over it and leaves
    // the capture page.
    router->LaunchScreen("Screen_Debug", "");
    EXPECT_EQ(ActivePages(), Names { "Screen_Capture" });
    // Unlike a request, this switches off the capture page too, and it must also get past the
    // destroyed entry.
    router->DisableAllPages();
    EXPECT_TRUE(ActivePages().empty());
}

TEST_F(PageRouterTest, LaunchPreviousPageGoesBackToTheFromPageOrToCapture)
{
    StartRouter(false, true);
    // Going back reaches one step only. From the new features page it opens the menu with an empty
    // from-name, so the second call has no page to return to and falls back to the capture page.
    router->LaunchScreen("Screen_New_Features", "Screen_App_Menu");
    router->LaunchPreviousPage();
    EXPECT_EQ(ActivePages(), (Names { "Screen_Capture", "Screen_App_Menu" }));
    EXPECT_EQ(router->activePageName, "Screen_App_Menu");
    EXPECT_EQ(router->fromPageName, "");
    router->LaunchPreviousPage();
    EXPECT_EQ(ActivePages(), Names { "Screen_Capture" });
    EXPECT_EQ(router->activePageName, "Screen_Capture");
}

// The loader the export opens over a result page closes by itself (its plain timing here): the names go back to
// the page under it as they were before, so that the back key, the settings popup or the capture page read the
// page in use. Shown alone (its from-page went off), or replaced by a request, the loader leaves the names alone.
TEST_F(PageRouterTest, TheLoaderClosingByItselfOverTheResultPageGivesTheNamesBackToThatPage)
{
    struct Case {
        const char* name;
        // The requests made before the loader opens, as page and from-page in order; the last one
        // sets the names that should come back.
        std::vector<std::pair<const char*, const char*>> before;
        const char* loaderFrom;
        // Null when the loader is left to close by itself.
        const char* requestMeanwhile;
        const char* active;
        const char* from;
    };
    // In the landscape row the names are Screen_Resultat_Landscape from Screen_Resultat, then the
    // loader from Screen_Resultat_Landscape, and after it closes the first pair again. In the menu
    // row the menu went off when the loader opened, so there is no page to give the names back to
    // and the loader's stay.
    for (const Case& c : {
             Case { "over the portrait page", { { "Screen_Resultat", "" } }, "Screen_Resultat", nullptr, "Screen_Resultat", "" },
             Case { "over the landscape page after a turn",
                 { { "Screen_Resultat", "" }, { "Screen_Resultat_Landscape", "Screen_Resultat" } }, "Screen_Resultat_Landscape", nullptr,
                 "Screen_Resultat_Landscape", "Screen_Resultat" },
             Case { "from a page that goes off under it", { { "Screen_App_Menu", "" } }, "Screen_App_Menu", nullptr,
                 "Screen_Capture_Loading", "Screen_App_Menu" },
             Case { "left by a request meanwhile", { { "Screen_Resultat", "" } }, "Screen_Resultat", "Screen_Capture", "Screen_Capture", "" },
         }) {
        SCOPED_TRACE(c.name);
        StartRouter(false, true);
        for (const auto& [page, from] : c.before)
            router->LaunchScreen(page, from);
        router->LaunchScreen("Screen_Capture_Loading", c.loaderFrom);
        // Lets the loader run a frame before a request can replace it.
        driver.Step();
        if (c.requestMeanwhile)
            router->LaunchScreen(c.requestMeanwhile, "");
        // Must outlast the loader's plain timing; the next line confirms that it has closed.
        driver.RunFor(3);
        EXPECT_FALSE(Page("Screen_Capture_Loading")->activeSelf());
        EXPECT_EQ(router->activePageName, c.active);
        EXPECT_EQ(router->fromPageName, c.from);
        // StartRouter builds a new canvas in each round, so the old one and its router are removed
        // first, with a frame for the destruction to finish.
        Engine::GameObject::Destroy(canvas);
        driver.Step();
    }
}

TEST_F(PageRouterTest, ARequestMadeWhileSwitchingRunsAfterTheSwitch)
{
    StartRouter(false, true);
    router->LaunchScreen("Screen_Capture_Loading", "");
    // Added after the loader is shown; its hook fires when the menu request hides the loader.
    Page("Screen_Capture_Loading")->AddComponent<LaunchWhenHidden>()->page = "Screen_Debug";
    // The loader asks for the debug page while the menu request is still walking the pages: the menu request
    // ends first, then the debug page replaces the menu, and the names are the debug page's.
    router->LaunchScreen("Screen_App_Menu", "Screen_Capture");
    EXPECT_EQ(ActivePages(), (Names { "Screen_Capture", "Screen_Debug" }));
    EXPECT_EQ(router->activePageName, "Screen_Debug");
    EXPECT_EQ(router->fromPageName, "");
}

TEST_F(PageRouterTest, APageThatFailsToShowDoesNotHoldBackLaterRequests)
{
    StartRouter(false, true);
    // Added while the debug page is off, so the failure waits for the launch below.
    auto* failing = Page("Screen_Debug")->AddComponent<ThrowWhenShown>();
    // The failing switch also hides the loader, so a nested request is made in the same switch as
    // the throw. If the router stayed marked as switching after that, the menu request further
    // down would never run.
    Page("Screen_Capture_Loading")->AddComponent<LaunchWhenHidden>()->page = "Screen_Legal_Notice";
    router->LaunchScreen("Screen_Capture_Loading", "");
    {
        // The throw stops at the page's hook: logged with where it happened, and the switch goes on.
        Tests::LogCapture log;
        router->LaunchScreen("Screen_Debug", "");
        EXPECT_TRUE(log.Contains("OnEnable of Canvas/Screen_Debug (")) << log.Joined();
        EXPECT_TRUE(log.Contains("ThrowWhenShown) threw: page failed to show")) << log.Joined();
    }
    failing->armed = false;
    router->LaunchScreen("Screen_App_Menu", "");
    EXPECT_EQ(ActivePages(), (Names { "Screen_Capture", "Screen_App_Menu" }));
    EXPECT_EQ(router->activePageName, "Screen_App_Menu");
}
