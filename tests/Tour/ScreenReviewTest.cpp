// The screen review finds what a reader would meet too small or left in English, and only what is drawn: a
// screen of 540 x 960 pixels holds the 1080 x 1920 reference layout at half scale.

#include "Tour/ScreenReview.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask2D.h"
#include "UI/UITestScene.h"

#include <gtest/gtest.h>

namespace {

using Engine::TextElement;
using Engine::UI::Button;
using Engine::UI::Image;
using Engine::UI::RectTransform;
using Tests::ScreenReview;

// GoogleTest builds a fresh fixture for each test, so no object from one screen is left to show up
// in another's findings. Each test lays out its objects, steps the scene once, then compares the
// paths found as an ordered list: an extra path, a missing one or a different order fails it.
struct ScreenReviewTest : testing::Test {
    // The box is 600 x 100 reference units, so callers space centres at least 150 apart to keep
    // texts from overlapping.
    TextElement* Text(const char* name, const std::string& text, float size, Engine::Vector2 center = { 0, 0 }, RectTransform* parent = nullptr)
    {
        auto* element = scene.Add(name, center, { 600, 100 }, parent)->gameObject()->AddComponent<TextElement>();
        element->SetText(text);
        element->SetFontSize(size);
        return element;
    }

    Button* Target(const char* name, Engine::Vector2 size, Engine::Vector2 center = { 0, 0 })
    {
        // Image and Button share one object: the image is the raycast target that gives the button
        // its hit area, here exactly `size`.
        auto* rect = scene.Add(name, center, size);
        rect->gameObject()->AddComponent<Image>();
        return rect->gameObject()->AddComponent<Button>();
    }

    std::vector<std::string> Found(const std::vector<std::string>& findings)
    {
        std::vector<std::string> paths;
        for (const auto& finding : findings)
            paths.push_back(finding.substr(0, finding.find(':')));
        return paths;
    }

    Tests::UITestScene scene;
};

using Paths = std::vector<std::string>;

TEST_F(ScreenReviewTest, TextsBelowTheSmallestSizeAreFoundInReferenceUnitsWithTheirSizeTags)
{
    Text("Body", "Bonjour", 40);
    Text("Caption", "Légende", 27, { 0, 150 });
    // The tag halves 40 to 20, under 28, though the element's own size passes.
    Text("SmallTag", "Grand <size=50%>petit</size>", 40, { 0, 300 });
    Text("AbsoluteTag", "Grand <size=20>petit</size>", 40, { 0, -150 });
    // The scale counts as well: 40 x 0.5 is 20.
    Text("Shrunk", "Réduit", 40, { 0, -300 })->rectTransform()->SetLocalScale({ 0.5f, 0.5f, 1 });
    // Exactly 28 passes; the limit itself is allowed.
    Text("Smallest", "Juste", 28, { 0, -450 });
    // Only tags and a blank, so there is nothing to read at size 10.
    Text("Empty", "<b> </b>", 10, { 0, 450 });
    scene.driver.Step();
    EXPECT_EQ(Found(ScreenReview::SmallTexts()), (Paths { "Caption", "SmallTag", "AbsoluteTag", "Shrunk" }));
    EXPECT_EQ(Found(ScreenReview::SmallTexts({ "SmallTag", "Shrunk" })), (Paths { "Caption", "AbsoluteTag" }));
}

TEST_F(ScreenReviewTest, OnlyDrawnTextsCount)
{
    // Every text here has size 10, so one missing from the findings can only have been left out as
    // not drawn.
    Text("Hidden", "Caché", 10)->gameObject()->SetActive(false);
    Text("Clear", "Transparent", 10, { 0, 150 })->SetColor({ 0, 0, 0, 0 });
    auto* faded = Text("Faded", "Estompé", 10, { 0, 300 });
    faded->gameObject()->AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0);
    Text("Beyond", "Hors écran", 10, { 2000, 0 });
    auto* frame = scene.Add("Frame", { 0, -400 }, { 600, 100 });
    frame->gameObject()->AddComponent<Engine::UI::RectMask2D>();
    // In the frame's own units the mask spans -50 to 50. This box spans 250 to 350, wholly
    // outside, while the next spans 30 to 130 and overlaps it by 20, which is enough to count.
    Text("Scrolled", "Défilé", 10, { 0, 300 }, frame);
    Text("Peeking", "Dépasse", 10, { 0, 80 }, frame);
    scene.driver.Step();
    EXPECT_EQ(Found(ScreenReview::SmallTexts()), (Paths { "Frame/Peeking" }));
}

TEST_F(ScreenReviewTest, ButtonsWhoseHitAreaIsUnderAFingertipAreFound)
{
    // Exactly 132 on both sides passes, while one short side is enough to fail the next two.
    Target("Square", { 132, 132 }, { 0, 0 });
    Target("Narrow", { 100, 200 }, { 0, 300 });
    Target("Low", { 400, 120 }, { 0, -300 });
    // Raycast padding grows the area past the drawn shape.
    auto* padded = Target("Padded", { 100, 100 }, { 300, 0 });
    // Negative padding grows the area: 100 + 20 + 20 makes 140 each way.
    padded->GetComponent<Image>()->SetRaycastPadding({ -20, -20, -20, -20 });
    // A label inside a small button widens what a press reaches.
    auto* labelled = Target("Labelled", { 100, 140 }, { -300, 0 });
    // The label brings the width to 200 and the button's own image keeps the height at 140, so
    // both sides pass.
    scene.Add("Label", { 0, 0 }, { 200, 60 }, labelled->rectTransform())->gameObject()->AddComponent<TextElement>()->SetText("OK");
    // A shape that takes no press adds nothing.
    auto* drawnOnly = Target("DrawnOnly", { 100, 140 }, { -300, 400 });
    auto* glow = scene.Add("Glow", { 0, 0 }, { 300, 300 }, drawnOnly->rectTransform())->gameObject()->AddComponent<Image>();
    // Were it counted, the 300 x 300 glow would hide that the button is only 100 wide.
    glow->SetRaycastTarget(false);
    Target("Off", { 50, 50 }, { 300, 400 })->SetInteractable(false);
    scene.driver.Step();
    EXPECT_EQ(Found(ScreenReview::SmallButtons()), (Paths { "Narrow", "Low", "DrawnOnly" }));
    EXPECT_EQ(Found(ScreenReview::SmallButtons({ "Low" })), (Paths { "Narrow", "DrawnOnly" }));
}

TEST_F(ScreenReviewTest, EnglishKeysLeftUntranslatedAreFoundThoseTranslatedAsThemselvesAreNot)
{
    // "Menu" translates to itself, so showing it is no finding; the third English key is absent
    // here on purpose.
    const std::map<std::string, std::string> french { { "Take a photo", "Prendre une photo" }, { "Menu", "Menu" } };
    const std::map<std::string, std::string> english { { "Take a photo", "Take a photo" }, { "Menu", "Menu" }, { "Not yet in French", "Not yet in French" } };
    Text("Left", "Take a photo", 40, { 0, 0 });
    Text("Wide", "Take\u3000a\u3000photo", 40, { 0, 150 });
    Text("Same", "Menu", 40, { 0, 300 });
    Text("Done", "Prendre une photo", 40, { 0, -150 });
    Text("Missing", "Not yet in French", 40, { 0, -300 });
    // Whole texts are compared, so beginning with the key "Menu" is not a match.
    Text("Reader", "Menu is not a key here", 40, { 0, -450 });
    scene.driver.Step();
    EXPECT_EQ(Found(ScreenReview::UntranslatedTexts(french, english)), (Paths { "Left", "Wide", "Missing" }));
    EXPECT_EQ(Found(ScreenReview::UntranslatedTexts(french, english, { "Wide" })), (Paths { "Left", "Missing" }));
}

TEST(ScreenReviewTables, ThePackagedTablesReadAsKeyAndText)
{
    const auto french = ScreenReview::UiTexts("French");
    // Stops the test here if the key is missing, since at() below would throw.
    ASSERT_TRUE(french.count("Very slow"));
    EXPECT_EQ(french.at("Very slow"), "Très lente");
    // A language without a table gives an empty map rather than an error.
    EXPECT_TRUE(ScreenReview::UiTexts("Klingon").empty());
}

}
