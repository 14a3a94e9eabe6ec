// The first-run page: three tip pages shown over the capture page until the terms are accepted, the step saved
// at each tap, the third page's button accepting the terms and opening the capture page with the tutorial.

#include "Result/ResultFixture.h"

#include "Engine/Text/TextElement.h"
#include "Engine/UI/Image.h"
#include "Scene/Palette.h"
#include "Scripts/Screens/FirstConnectionScreen.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Corvane::Scripts::Screens::FirstConnectionScreen;
using Tests::PageRouter;

constexpr const char* kButton = "First_Connection_Screen/Tips/NextTipButton";

struct FirstConnectionScreenTest : Tests::ResultFixture {
    void SetUp() override
    {
        ResultFixture::SetUp();
        screen = Find("First_Connection_Screen")->GetComponent<FirstConnectionScreen>();
    }

    // A reader who has not finished the first launch, with `step` stored; the page starts as it is first shown.
    void FirstLaunch(int step)
    {
        store->EditAppData("firstTimePageStep", int32_t(step));
        PageRouter::instance->SetIsFirstTimeOnApp(true);
        PageRouter::instance->SetHasAcceptedCGU(false);
        ShowCapturePage();
        driver->Step();
    }

    int StoredStep() { return store->GetIntAppDataValueFromKey("firstTimePageStep"); }
    bool Accepted() { return store->GetBoolAppDataValueFromKey("hasAcceptedCGU") && !store->GetBoolAppDataValueFromKey("isFirstTimeOnApp"); }

    // A screen point on the link `id` of the links text, found by probing across it.
    std::optional<Engine::Vector2> PointOnLink(const std::string& id)
    {
        auto* links = screen->linkScreenText.get();
        auto* rect = Engine::UI::RectTransform::Of(links->gameObject());
        const auto area = rect->rect();
        for (float y = area.yMin(); y < area.yMax(); y += 4) {
            for (float x = area.xMin(); x < area.xMax(); x += 4) {
                const auto point = rect->TransformPoint({ x, y });
                const int index = links->FindIntersectingLink(point);
                if (index >= 0 && links->textInfo().linkInfo[size_t(index)].id == id)
                    return point;
            }
        }
        return std::nullopt;
    }

    FirstConnectionScreen* screen = nullptr;
};

}

TEST_F(FirstConnectionScreenTest, AFreshStartShowsTheFirstTipAndThreeTapsAcceptAndOpenTheTutorial)
{
    FirstLaunch(0);
    ASSERT_TRUE(On("First_Connection_Screen"));
    ASSERT_TRUE(On("Screen_Capture"));

    struct Tip {
        const char* text;
        const char* label;
        Engine::Color background;
        bool filled;
    };
    // As the French reader sees them.
    const Tip tips[] {
        { "Prenez en photo le texte que vous voulez adapter", "Conseil suivant", Engine::Color::FromBytes(0xFF, 0xF0, 0xF2), false },
        { "Choisissez vos réglages de texte", "Conseil suivant", Engine::Color::FromBytes(0xEA, 0xFF, 0xF4), false },
        { "Profitez d'une lecture facile", "Commencer avec Quilbo", Engine::Color::FromBytes(0xFE, 0xFA, 0xE7), true },
    };
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        const Tip& tip = tips[step];
        EXPECT_EQ(screen->currentStep, step);
        EXPECT_EQ(screen->tipsScreen->text(), tip.text);
        EXPECT_EQ(screen->buttonScreen->text(), tip.label);
        EXPECT_EQ(screen->pictureScreenIlluBg->color(), tip.background);
        for (int bullet = 0; bullet < 3; ++bullet)
            EXPECT_EQ(screen->pictureScreenPuce[size_t(bullet)]->color() == Scene::Palette::primary, bullet == step);
        EXPECT_EQ(screen->buttonInside->gameObject()->activeSelf(), !tip.filled);
        EXPECT_EQ(screen->buttonScreen->color(), tip.filled ? Engine::Color::white() : Scene::Palette::primary);
        EXPECT_EQ(On("First_Connection_Screen/Tips/Links"), tip.filled);
        EXPECT_FALSE(Accepted());
        Tap(kButton);
        driver->Step();
    }
    EXPECT_EQ(StoredStep(), 3);
    EXPECT_TRUE(Accepted());
    EXPECT_TRUE(PageRouter::instance->hasAcceptedCGU);
    EXPECT_FALSE(PageRouter::instance->isFirstTimeOnApp);
    EXPECT_FALSE(On("First_Connection_Screen"));
    EXPECT_TRUE(On("Screen_Capture"));
    EXPECT_TRUE(On("Tutorial_Overlay"));
}

TEST_F(FirstConnectionScreenTest, AStoredStepIsWhereTheNextStartResumes)
{
    struct Case {
        int stored;
        int shown;       // -1: no tip page
        bool accepted;
    };
    // 3 is the accepted step; outside 0..3 nothing is shown and nothing accepted, as the gate then keeps the page.
    for (const Case c : { Case { 2, 2, false }, Case { 1, 1, false }, Case { 3, -1, true }, Case { 4, -1, false }, Case { -1, -1, false } }) {
        SCOPED_TRACE(c.stored);
        // As a restart finds the page: nothing shown yet, the stored step read as it starts (the first case's
        // page starts for real; later ones are told, as it has started already).
        screen->currentStep = -1;
        screen->firstTimePageStep = c.stored;
        screen->tipsScreen->SetText("");
        FirstLaunch(c.stored);
        EXPECT_EQ(screen->firstTimePageStep, c.stored);
        EXPECT_EQ(Accepted(), c.accepted);
        EXPECT_EQ(On("Tutorial_Overlay"), c.accepted);
        EXPECT_EQ(On("First_Connection_Screen"), !c.accepted);
        if (c.shown >= 0)
            EXPECT_EQ(screen->currentStep, c.shown);
        else
            EXPECT_EQ(screen->tipsScreen->text(), "");
    }
}

TEST_F(FirstConnectionScreenTest, TheLinksOpenTheTermsAndThePrivacyPageAndBackShowsTheSameTipAgain)
{
    FirstLaunch(2);
    ASSERT_EQ(screen->currentStep, 2);
    for (const auto& [id, page] : { std::pair { "CGU", "Screen_Terms_Of_Use" }, std::pair { "PP", "Screen_Privacy_Policy" } }) {
        SCOPED_TRACE(id);
        auto point = PointOnLink(id);
        ASSERT_TRUE(point);
        TapAt(*point);
        EXPECT_TRUE(On(page));
        EXPECT_FALSE(On("First_Connection_Screen"));
        EXPECT_FALSE(Accepted());
        ShowCapturePage();
        driver->Step();
        EXPECT_TRUE(On("First_Connection_Screen"));
        EXPECT_EQ(screen->currentStep, 2);
        EXPECT_EQ(StoredStep(), 2);
    }
}

TEST_F(FirstConnectionScreenTest, TheTermsPageShowsTheTermsOfTheUILanguageAndItsBackButtonReturnsToTheTips)
{
    FirstLaunch(2);
    screen->OpenLink("CGU");
    driver->Step();
    ASSERT_TRUE(On("Screen_Terms_Of_Use"));
    auto* terms = Find("Screen_Terms_Of_Use/Column/Content/SecondPart")->GetComponent<Engine::TextElement>();
    EXPECT_TRUE(terms->text().starts_with("Conditions d'utilisation\n")) << terms->text().substr(0, 80);
    Tap("Screen_Terms_Of_Use/TopMenu/BackButton");
    EXPECT_FALSE(On("Screen_Terms_Of_Use"));
    EXPECT_TRUE(On("First_Connection_Screen"));
    EXPECT_EQ(screen->currentStep, 2);
}
