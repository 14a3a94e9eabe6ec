// The rating popup on the capture page: what its buttons do, when the reader's return from a reading offers it,
// and how it looks.
#include "Tutorial/TutorialFixture.h"

#include "Platform/Configuration/Configuration.h"
#include "Platform/Links/MemoryLinkOpener.h"
#include "Support/Screenshot.h"

#include <string>
#include <vector>

namespace Tests {
namespace {

constexpr const char* kPopup = "Screen_Capture/PopupAskForReview";
const std::string kStorePage = "https://store.example.org/apps/quilbo";

class AskForReviewTest : public TutorialFixture {
protected:
    void SetUp() override
    {
        TutorialFixture::SetUp();
        // Works on a copy, so the other settings stay as they were and only the store page address
        // differs once the copy is installed.
        Platform::Configuration config = Platform::PlatformServices::Config();
        config.Set("storePageUrl", kStorePage);
        Platform::PlatformServices::SetConfig(std::make_unique<Platform::Configuration>(config));
        auto links = std::make_unique<Platform::MemoryLinkOpener>();
        // The pointer is taken before the move hands ownership to PlatformServices, so it is valid
        // only as long as this opener stays installed.
        opener = links.get();
        Platform::PlatformServices::SetLinkOpener(std::move(links));
        ShowCapturePage();
    }

    // activeInHierarchy also needs the parents to be on, so a popup that is switched on under a
    // hidden capture page counts as not shown.
    bool PopupShown() const { return Find(kPopup)->activeInHierarchy(); }
    int Count() const { return store->GetIntAppDataValueFromKey("askForRatingCount"); }

    // A text read on the result page, then its back button: the reader is home again.
    void ReadAndComeBack()
    {
        ShowNewText("Le chat dort sur le tapis.");
        // A failing ASSERT leaves only this helper, and the test that called it goes on.
        ASSERT_FALSE(capturePage->activeSelf());
        Tap("Screen_Resultat/TopMenu/BackButton");
        // The popup is decided in the page's next frame, so without this step the callers would
        // look too early.
        driver->Step();
    }

    Platform::MemoryLinkOpener* opener = nullptr;
};

TEST_F(AskForReviewTest, EachButtonClosesThePopupRatingOpensTheStoreAndOnlyAskLaterKeepsAsking)
{
    struct Case {
        const char* button;
        bool storeOpened;
        bool asksAgain;
    };
    for (const Case& c : { Case { "RateButton", true, false }, Case { "AskLaterButton", false, true }, Case { "DontAskButton", false, false } }) {
        SCOPED_TRACE(c.button);
        // The round before may have switched asking off, as the rate and don't-ask buttons do, so
        // each round starts from true.
        store->EditAppData("askForRating", true);
        opener->opened.clear();
        capture->OpenAskForReviewPopup();
        driver->Step();
        ASSERT_TRUE(PopupShown());

        Tap(std::string(kPopup) + "/Panel/" + c.button);

        EXPECT_FALSE(PopupShown());
        // The whole list is compared, so opening the store page twice would fail as well as not
        // opening it.
        EXPECT_EQ(opener->opened, c.storeOpened ? std::vector<std::string> { kStorePage } : std::vector<std::string> {});
        EXPECT_EQ(store->GetBoolAppDataValueFromKey("askForRating"), c.asksAgain);
        EXPECT_FALSE(Find("StoreUnavailable")->activeSelf());
    }
}

TEST_F(AskForReviewTest, EveryReturnFromAReadingAsksOnceAndTheCadenceDecides)
{
    enum class Before { Nothing, Turned, Exported };
    struct Return {
        Before before; // what the reader did on the result page
        bool shown;
        int countAfter;
    };
    // The count runs 1, 2, 3, 0, 1 and the popup shows when it reaches 1: on the first return,
    // then again on the fifth. What the reader did on the result page must not change this, so the
    // detours are spread over the rounds.
    const std::vector<Return> returns { { Before::Nothing, true, 1 }, { Before::Turned, false, 2 }, { Before::Exported, false, 3 },
        { Before::Nothing, false, 0 }, { Before::Exported, true, 1 } };
    for (size_t i = 0; i < returns.size(); ++i) {
        SCOPED_TRACE("return " + std::to_string(i + 1));
        ShowNewText("Le chat dort sur le tapis.");
        if (returns[i].before == Before::Turned) {
            // Turning to landscape and back changes pages within one reading, and it has to count
            // as a single return.
            PageRouter::instance->LaunchScreen("Screen_Resultat_Landscape", "Screen_Resultat");
            driver->Step(2);
            PageRouter::instance->LaunchScreen("Screen_Resultat", "Screen_Resultat");
            driver->Step(2);
        } else if (returns[i].before == Before::Exported) {
            // The export's loader over the result page turns the capture page on under it.
            PageRouter::instance->LaunchScreen("Screen_Capture_Loading", "Screen_Resultat");
            driver->Step(2);
            Find("Screen_Capture_Loading")->SetActive(false);
            driver->Step(2);
            // Makes sure the awkward state is really there: the capture page is on although the
            // reader is still on the result page, so its being switched on is no sign of a return.
            ASSERT_TRUE(capturePage->activeSelf());
            ASSERT_TRUE(On("Screen_Resultat"));
        }
        // The popup waits for the page's own frame: not while the router is still switching.
        portrait->OnBackButtonClick();
        EXPECT_FALSE(PopupShown());
        driver->Step();
        EXPECT_EQ(PopupShown(), returns[i].shown);
        EXPECT_EQ(Count(), returns[i].countAfter);
        // Asking later closes the popup and keeps askForRating on, so the next round can be
        // offered it again.
        if (PopupShown())
            Tap(std::string(kPopup) + "/Panel/AskLaterButton");

        // Home again without a reading: the menu and back, the camera page restarted.
        PageRouter::instance->LaunchScreen("Screen_App_Menu", "");
        driver->Step();
        PageRouter::instance->LaunchScreen("Screen_Capture", "");
        // Switching the page off and on looks like an arrival, but no reading came before it, so
        // neither the popup nor the count may move.
        capturePage->SetActive(false);
        capturePage->SetActive(true);
        driver->Step(3);
        EXPECT_FALSE(PopupShown());
        EXPECT_EQ(Count(), returns[i].countAfter);
    }

    // Rated or refused: never again.
    store->EditAppData("askForRating", false);
    // Four returns make one full round. Had the count gone on from 1, it would have passed 2, 3
    // and 0 and reached 1 again, which is where the popup shows.
    for (int i = 0; i < 4; ++i)
        ReadAndComeBack();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Count(), 1);
}

TEST_F(AskForReviewTest, TheTutorialsExampleIsNoReadingAndAReturnUnderTheTutorialIsNotAsked)
{
    // The tutorial shows its example on the result page, then the reader leaves it.
    Open();
    WalkTo(TutorialState::ShowScreenResult);
    ASSERT_TRUE(On("Screen_Resultat"));
    tutorial->OnLeaveClick();
    driver->Step(3);
    ASSERT_TRUE(capturePage->activeInHierarchy());
    EXPECT_FALSE(PopupShown());
    // The example was shown on the result page like a text, yet leaving it must not use up a step
    // of the cadence.
    EXPECT_EQ(Count(), 0);

    // Back from a reading straight into the tutorial, as the menu's row opens it.
    ShowNewText("Le chat dort sur le tapis.");
    // Both screens are launched without a step in between, so the tutorial already lies over the
    // capture page when that page gets its first frame.
    PageRouter::instance->LaunchScreen("Screen_Capture", "");
    PageRouter::instance->LaunchScreen("Tutorial_Overlay", "");
    driver->Step(3);
    EXPECT_FALSE(PopupShown());
    tutorial->OnLeaveClick();
    driver->Step(3);
    // Closing the tutorial must not bring the question up late; that return is spent without being
    // counted.
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Count(), 0);

    // The first return that counts gives 1 and so shows the popup, which proves that the two cases
    // above left the cadence untouched.
    ReadAndComeBack();
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(Count(), 1);
}

TEST_F(AskForReviewTest, TheFirstStartNeverAsksNorTouchesTheCadence)
{
    auto* router = PageRouter::instance.get();
    // The fixture has already shown the capture page, so the first-start state is set here by
    // hand, and launching the capture page then leads to the first connection screen instead.
    router->SetIsFirstTimeOnApp(true);
    router->SetHasAcceptedCGU(false);
    router->LaunchScreen("Screen_Capture", "");
    driver->Step();
    ASSERT_TRUE(On("First_Connection_Screen"));
    // The third tap closes the tips, and the tutorial overlay is then up without another launch.
    for (int tip = 0; tip < 3; ++tip) {
        Tap("First_Connection_Screen/Tips/NextTipButton");
        driver->Step();
    }
    ASSERT_FALSE(On("First_Connection_Screen"));
    ASSERT_TRUE(overlay->activeInHierarchy());
    tutorial->OnLeaveClick();
    driver->Step();

    // Five returns are more than a full round of four, so in the usual cadence the popup would
    // have shown on the first and the fifth.
    for (int i = 0; i < 5; ++i)
        ReadAndComeBack();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Count(), 0);
}

TEST_F(AskForReviewTest, ThePopupIsAWhitePanelOverTheDimmedPageWithRateAsItsOneDarkButton)
{
    const std::string panel = std::string(kPopup) + "/Panel/";
    // Three languages in two orientations make six screenshots, since the length of the texts and
    // the shape of the window both affect the layout.
    for (const char* uiLanguage : { "English", "French", "Japanese" }) {
        UseLanguage(uiLanguage);
        for (const bool landscape : { false, true }) {
            const std::string name = std::string("review-") + uiLanguage + (landscape ? "-landscape" : "-portrait");
            SCOPED_TRACE(name);
            window->Resize(landscape ? 960 : 540, landscape ? 540 : 960);
            capture->OpenAskForReviewPopup();
            driver->RunFor(1); // past the photo button's pulse
            auto shot = WriteScreenshot(*ui, name);
            ASSERT_TRUE(shot);

            // The page's dark top bar under 50 % black; the panel white beside the buttons.
            const auto dimmedBar = PixelFromTop(*shot, 4, 4);
            // The three channels together stay under 120, an average below 40 out of 255.
            EXPECT_LT(int(dimmedBar.r) + dimmedBar.g + dimmedBar.b, 3 * 40);
            // The transformed point has its y counted from the bottom, while PixelFromTop counts
            // from the top. In a window 960 high, y = 100 therefore becomes row 859.
            const auto centre = [&](const std::string& path) {
                auto* rect = Engine::UI::RectTransform::Of(Find(path));
                const auto point = rect->TransformPoint(rect->rect().center());
                return std::pair<int, int>(int(point.x), window->Height() - 1 - int(point.y));
            };
            const auto [rateX, rateY] = centre(panel + "RateButton");
            // 160 pixels left and 48 up from the centre of the button lies outside the button but
            // still on the panel.
            const auto white = PixelFromTop(*shot, rateX - 160, rateY - 48);
            EXPECT_EQ(white, (Engine::Color32 { 255, 255, 255, 255 }));
            // Rate in primary, the quiet ones on the hairline grey, each a full touch target inside the panel.
            const auto rate = PixelFromTop(*shot, rateX - 130, rateY);
            EXPECT_EQ(rate, (Engine::Color32 { 15, 41, 124, 255 }));
            for (const char* quiet : { "AskLaterButton", "DontAskButton" }) {
                const auto [x, y] = centre(panel + quiet);
                EXPECT_EQ(PixelFromTop(*shot, x - 130, y), (Engine::Color32 { 226, 226, 226, 255 })) << quiet;
            }
            auto* panelRect = Engine::UI::RectTransform::Of(Find(std::string(kPopup) + "/Panel"));
            for (const char* button : { "RateButton", "AskLaterButton", "DontAskButton" }) {
                auto* rect = Engine::UI::RectTransform::Of(Find(panel + button));
                EXPECT_GE(rect->rect().height, 132) << button;
                // The lower edge of the button must not lie below that of the panel, both measured
                // from the panel's centre. A panel 600 high ends at -300, so a button 132 high
                // placed at -220 ends at -286 and fits.
                EXPECT_GE(rect->localPosition().y - rect->rect().height / 2, -panelRect->rect().height / 2) << button;
            }
            // Closed directly and not by a button, so askForRating keeps its value and the next
            // round opens the popup afresh.
            Find(kPopup)->SetActive(false);
        }
    }
}

}
}
