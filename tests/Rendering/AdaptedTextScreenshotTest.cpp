#include "Rendering/AdaptedTextScene.h"

#include "Scripts/Tools/Rendering/HtmlColor.h"
#include "Scripts/Tools/Rendering/MarkColorDictionnary.h"

#include <gtest/gtest.h>

#include <filesystem>

using Corvane::Scripts::Tools::Rendering::HtmlColor;
using Corvane::Scripts::Tools::Rendering::MarkColorDictionnary;
using Engine::Color;

namespace {

bool Near(Engine::Color32 a, Color b)
{
    const Engine::Color32 c = b.ToColor32();
    return std::abs(a.r - c.r) <= 3 && std::abs(a.g - c.g) <= 3 && std::abs(a.b - c.b) <= 3;
}

}

// A marked French paragraph with the line gradient and the spoken word's band, drawn as the screen shows it.
TEST(AdaptedTextScreenshotTest, AMarkedParagraphWithTheGradientAndTheSpokenWordsBand)
{
    Tests::AdaptedTextScene page({ 984, 1200 });
    page.SetConfusion("b d ou on");
    page.store->EditAppData("gradientColorEnabled", true);
    page.store->EditAppData("gradientColorName", "Pink");
    const std::string text = "Le petit garçon regardait par la fenêtre de sa chambre pendant que la pluie tombait doucement sur "
                             "les toits de la ville. Sa grand-mère lui avait promis qu'ils iraient au bord de la mer dès que le "
                             "beau temps reviendrait.";
    const int spoken = 6;   // "fenêtre"
    page.Show(text, { spoken });
    page.scene.driver.Step(2);

    const auto dir = std::filesystem::path(QUILBO_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    auto screen = page.scene.Draw();
    EXPECT_TRUE(screen->EncodeToPNG((dir / "adapted-text.png").string()));

    const auto& info = page.text->textInfo();
    auto toScreen = [&](Engine::Vector2 local) { return page.text->rectTransform()->TransformPoint({ local.x, local.y }); };
    auto pixel = [&](Engine::Vector2 local) {
        Engine::Vector2 p = toScreen(local);
        return screen->GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
    };

    // Above the ink of the spoken word's first letter: the reading band.
    const auto& link = info.linkInfo[spoken];
    const auto& first = info.characterInfo[link.firstCharacterIndex];
    const auto& line = info.lineInfo[first.lineNumber];
    const float centre = (line.ascender + line.descender) / 2;
    const float bandTop = centre + line.lineHeight / 2;
    const Engine::Vector2 aboveInk { (first.bottomLeft.x + first.topRight.x) / 2, (first.topLeft.y + bandTop) / 2 };
    EXPECT_TRUE(Near(pixel(aboveInk), *HtmlColor::TryParse("#FFFD54")));

    // Just left of the "b" of "chambre": its confusion band, in the group's colour.
    const std::u32string shown = Engine::Utf8::Decode(page.Shown(0, info.characterCount));
    const size_t b = shown.find(U"chambre") + 4;
    ASSERT_EQ(shown[b], U'b');
    const auto& letter = info.characterInfo[b];
    const auto& letterLine = info.lineInfo[letter.lineNumber];
    const Engine::Vector2 besideInk { letter.bottomLeft.x - 2, (letterLine.ascender + letterLine.descender) / 2 };
    const auto& palette = MarkColorDictionnary::LightThemeMarkColor();
    // Groups in length order: "ou", "on", "b", "d": "b" takes slot 2.
    EXPECT_TRUE(Near(pixel(besideInk), *HtmlColor::TryParse(palette[2])));
    // Away from every band, the page's white.
    EXPECT_TRUE(Near(pixel({ 980, -1190 }), Color::white()));
}
