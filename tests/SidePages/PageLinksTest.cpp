// The links of the terms, privacy, legal-notice and contact pages: each opens its address of the product
// configuration through the link opener, once per touch; identifiers are matched exactly.

#include "SidePages/SidePagesFixture.h"

#include "Engine/UI/ScrollRect.h"
#include "Scripts/Screens/TermsAndConditionsManager.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

using Corvane::Scripts::Screens::TermsAndConditionsManager;

struct PageLinksTest : Tests::SidePagesFixture {
    // Opens `page` from the menu and gives the point on link `id` of its text at `element`.
    Engine::Vector2 ShowLink(const char* menuButton, const std::string& element, const std::string& id)
    {
        OpenMenu();
        Tap(std::string("Screen_App_Menu/Column/Content/Entries/") + menuButton);
        driver->Step();
        // Scrolled so that the link stands in the middle of the page's column, as a reader would bring it there: the
        // link's height on screen moves in proportion to the scroll position, so its place at the top and at the end
        // tells where to stop.
        const std::string page = element.substr(0, element.find('/'));
        auto* column = Engine::UI::RectTransform::Of(Find(page + "/Column"));
        auto* scroll = column->gameObject()->GetComponent<Engine::UI::ScrollRect>();
        const auto heightAt = [&](float position) -> std::optional<float> {
            scroll->SetVerticalNormalizedPosition(position);
            driver->Step();
            auto point = PointOnLink(TextAt(element), id);
            return point ? std::optional<float>(point->y) : std::nullopt;
        };
        const auto top = heightAt(1);
        const auto end = heightAt(0);
        const auto view = column->rect();
        const float middle = column->TransformPoint(view.center()).y;
        if (top && end) {
            const float position = *end == *top ? 1 : std::clamp(1 - (middle - *top) / (*end - *top), 0.0f, 1.0f);
            heightAt(position);
            auto point = PointOnLink(TextAt(element), id);
            const auto low = column->TransformPoint({ view.xMin(), view.yMin() });
            const auto high = column->TransformPoint({ view.xMax(), view.yMax() });
            if (point && point->y > low.y && point->y < high.y)
                return *point;
        }
        ADD_FAILURE() << id << " does not show in " << element;
        return {};
    }

    void Press(Engine::Vector2 point)
    {
        Mouse(Platform::WindowEvent::Type::MouseMove, point);
        Mouse(Platform::WindowEvent::Type::MouseDown, point);
        driver->Step();
    }
    // The finger lifted, and a frame with no touch at all after the one where it ends.
    void Lift(Engine::Vector2 point)
    {
        Mouse(Platform::WindowEvent::Type::MouseUp, point);
        driver->Step(2);
    }
    void TapLink(Engine::Vector2 point)
    {
        Press(point);
        Lift(point);
    }
};

constexpr const char* kTerms = "Screen_Terms_Of_Use/Column/Content/";

}

TEST_F(PageLinksTest, EveryLinkOpensItsConfigurationAddress)
{
    const auto config = Config();
    struct Case {
        const char* menuButton;
        std::string element;
        std::string id;
        std::string address;
    };
    const Case cases[] {
        { "TermsButton", std::string(kTerms) + "SecondPart", "mailToQuilbo", config.appMailTo },
        { "TermsButton", std::string(kTerms) + "ThirdPart", "\u201DMED\u201D", config.linkToEuropeanCommission },
        { "TermsButton", std::string(kTerms) + "ThirdPart", "\u201DPOL-FR\u201D", config.linkFrToExternPrivacyPolicy },
        { "TermsButton", std::string(kTerms) + "ThirdPart", "\u201DPOL-EN\u201D", config.linkEnToExternPrivacyPolicy },
        { "TermsButton", std::string(kTerms) + "LinkToPPAndCGU", "\u201DGTC\u201D", config.linkEnToExternGtc },
        { "TermsButton", std::string(kTerms) + "LinkToPPAndCGU", "\u201DCGU\u201D", config.linkFrToExternGtc },
        { "PrivacyButton", "Screen_Privacy_Policy/Column/Content/Text", "\u201DPOL-FR\u201D", config.linkFrToExternPrivacyPolicy },
        { "PrivacyButton", "Screen_Privacy_Policy/Column/Content/Text", "\u201DPOL-EN\u201D", config.linkEnToExternPrivacyPolicy },
        { "LegalNoticeButton", "Screen_Legal_Notice/Column/Content/Text", "mailToQuilbo", config.appMailTo },
        { "LegalNoticeButton", "Screen_Legal_Notice/Column/Content/Text", "telToQuilbo", config.appPhoneTo },
        { "ContactButton", "Screen_Contact_Us/Column/Content/Text", "mailto", config.appMailTo },
    };
    for (const char* uiLanguage : { "French", "English", "Japanese" }) {
        language->SwitchTranslationTo(uiLanguage);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(uiLanguage) + " " + c.element + " " + c.id);
            opener->opened.clear();
            TapLink(ShowLink(c.menuButton, c.element, c.id));
            EXPECT_EQ(opener->opened, (std::vector<std::string> { c.address }));
        }
    }
}

TEST_F(PageLinksTest, AHeldFingerOpensOnceAndEachNewTapOpensAgain)
{
    const auto point = ShowLink("ContactButton", "Screen_Contact_Us/Column/Content/Text", "mailto");
    Press(point);
    driver->Step(45);
    Lift(point);
    EXPECT_EQ(opener->opened.size(), 1u);
    TapLink(point);
    EXPECT_EQ(opener->opened.size(), 2u);
    // A touch that goes down off the link and slides onto it is the same touch.
    Press(point + Engine::Vector2 { 0, 400 });
    Mouse(Platform::WindowEvent::Type::MouseMove, point);
    driver->Step(3);
    Lift(point);
    EXPECT_EQ(opener->opened.size(), 2u);
}

TEST_F(PageLinksTest, OnTheTermsPageAnIdentifierWithStraightQuotesOrNoneOpensNothing)
{
    ShowLink("TermsButton", std::string(kTerms) + "ThirdPart", "\u201DPOL-FR\u201D");
    auto* third = TextAt(std::string(kTerms) + "ThirdPart");
    third->SetText("<link=\"POL-FR\">Politique</link>\n<link=POL-EN>Policy</link>\n<link='MED'>Mediation</link>");
    driver->Step();
    for (const char* id : { "POL-FR", "POL-EN", "MED" }) {
        SCOPED_TRACE(id);
        auto point = PointOnLink(third, id);
        ASSERT_TRUE(point) << "the tag is a link, of another identifier";
        TapLink(*point);
    }
    EXPECT_TRUE(opener->opened.empty());
}

TEST_F(PageLinksTest, ALinkWithoutAnAddressOrWithOneThatIsNoWebMailOrPhoneAddressOpensNothingAndSaysSo)
{
    struct Case {
        const char* address;
        const char* logged;
    };
    for (const Case& c : { Case { "", "Screen_Contact_Us: the link mailto has no address" },
             Case { "file:///etc/passwd", "Screen_Contact_Us: the link mailto is not a web, mail or phone address" },
             Case { "--help", "Screen_Contact_Us: the link mailto is not a web, mail or phone address" } }) {
        SCOPED_TRACE(c.address);
        configs->activeConfig->appMailTo = c.address;
        const auto point = ShowLink("ContactButton", "Screen_Contact_Us/Column/Content/Text", "mailto");
        Tests::LogCapture log;
        TapLink(point);
        EXPECT_TRUE(opener->opened.empty());
        EXPECT_TRUE(log.Contains(c.logged)) << log.Joined();
    }
}

TEST_F(PageLinksTest, AFingerAlreadyDownAsAPageShowsFollowsNoLinkOnIt)
{
    // As when the first-run page opens the terms while the finger that tapped its link is still down.
    const auto point = ShowLink("ContactButton", "Screen_Contact_Us/Column/Content/Text", "mailto");
    ShowCapturePage();
    Press(point);
    Tests::PageRouter::instance->LaunchScreen("Screen_Contact_Us", "");
    driver->Step(3);
    Lift(point);
    EXPECT_TRUE(opener->opened.empty());
    TapLink(point);
    EXPECT_EQ(opener->opened.size(), 1u);
}
