#include "Scene/Palette.h"
#include "Scene/TutorialArt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

using Engine::Color32;
using Engine::Sprite;

// The pictures are written beside the screenshots, to be looked at.
void Keep(const Sprite& sprite, const std::string& name)
{
    const auto dir = std::filesystem::path(QUILBO_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(sprite.texture->EncodeToPNG((dir / ("tutorial-art-" + name + ".png")).string()));
}

// A pixel as the picture shows it, from its top-left corner.
Color32 At(const Sprite& sprite, float x, float yFromTop)
{
    return sprite.texture->GetPixel32(int(x), sprite.texture->height() - 1 - int(yFromTop));
}

bool Near(Color32 pixel, Engine::Color expected, int tolerance = 12)
{
    const Color32 e = expected.ToColor32();
    return std::abs(pixel.r - e.r) <= tolerance && std::abs(pixel.g - e.g) <= tolerance
        && std::abs(pixel.b - e.b) <= tolerance && pixel.a > 250;
}

struct Ink {
    int count = 0;
    double meanY = 0; // from the top
};

// The opaque pixels of columns [x0, x1).
Ink InkIn(const Sprite& sprite, int x0, int x1)
{
    Ink ink;
    const auto& t = *sprite.texture;
    for (int y = 0; y < t.height(); ++y)
        for (int x = x0; x < x1; ++x)
            if (t.GetPixel32(x, y).a > 128) {
                ++ink.count;
                ink.meanY += t.height() - 1 - y;
            }
    if (ink.count)
        ink.meanY /= ink.count;
    return ink;
}

int Differing(const Sprite& a, const Sprite& b)
{
    int count = 0;
    const auto& pa = a.texture->GetPixels32();
    const auto& pb = b.texture->GetPixels32();
    for (size_t i = 0; i < pa.size() && i < pb.size(); ++i)
        count += pa[i] != pb[i];
    return count;
}

enum Pose { WithWand, HandTop, HandCenter, HandBot, WandUp, BothHands, Click };

TEST(TutorialArtTest, GuideHasSevenPosesInTheAppColours)
{
    const auto poses = Scene::BuildGuideSprites();
    ASSERT_EQ(poses.size(), 7u);
    const char* names[] = { "with-wand", "hand-top", "hand-centre", "hand-bottom", "wand-up", "both-hands", "click" };
    for (size_t i = 0; i < poses.size(); ++i) {
        SCOPED_TRACE(names[i]);
        Keep(*poses[i], std::string("guide-") + names[i]);
        EXPECT_EQ(poses[i]->texture->width(), 300);
        EXPECT_EQ(poses[i]->texture->height(), 400);
        // A figure, not a fill: a good part drawn, the corners left clear.
        const int drawn = InkIn(*poses[i], 0, 300).count;
        EXPECT_GT(drawn, 300 * 400 / 6);
        EXPECT_LT(drawn, 300 * 400 / 2);
        EXPECT_EQ(At(*poses[i], 2, 397).a, 0);
        EXPECT_EQ(At(*poses[i], 2, 2).a, 0);
        // The robe in primary under the beard's side, the face white, the hat's band in the accent.
        EXPECT_TRUE(Near(At(*poses[i], 120, 338), Scene::Palette::primary));
        EXPECT_TRUE(Near(At(*poses[i], 140, 160), Scene::Palette::white));
        EXPECT_TRUE(Near(At(*poses[i], 130, 106), Scene::Palette::accent));
    }
    for (size_t i = 1; i < poses.size(); ++i)
        EXPECT_GT(Differing(*poses[i], *poses[i - 1]), 1000) << names[i] << " looks like " << names[i - 1];
}

TEST(TutorialArtTest, ThePointingHandGoesWhereThePoseSays)
{
    const auto poses = Scene::BuildGuideSprites();
    ASSERT_EQ(poses.size(), 7u);
    // What lies right of the robe's shoulders is the showing arm: above, level with him, or below.
    const double top = InkIn(*poses[HandTop], 215, 300).meanY;
    const double centre = InkIn(*poses[HandCenter], 215, 300).meanY;
    const double bottom = InkIn(*poses[HandBot], 215, 300).meanY;
    EXPECT_LT(top + 40, centre);
    EXPECT_LT(centre + 40, bottom);
    EXPECT_LT(InkIn(*poses[WandUp], 215, 300).meanY, centre);
    // Both hands open: the other arm is raised out to the left as well.
    EXPECT_GT(InkIn(*poses[BothHands], 0, 50).count, 1000);
    EXPECT_EQ(InkIn(*poses[HandCenter], 0, 50).count, 0);
    // Pressing: the accent rings at the fingertip, which pointing alone has not.
    auto rings = [](const Sprite& pose) {
        int count = 0;
        for (int y = 300; y < 370; ++y)
            for (int x = 240; x < 300; ++x)
                count += Near(At(pose, float(x), float(y)), Scene::Palette::accent, 30);
        return count;
    };
    EXPECT_GT(rings(*poses[Click]), 150);
    EXPECT_EQ(rings(*poses[HandBot]), 0);
}

TEST(TutorialArtTest, TheAppearingEffectGrowsIntoTheGuide)
{
    const auto frames = Scene::BuildGuideAppearFrames();
    ASSERT_GE(frames.size(), 3u);
    for (size_t i = 0; i < frames.size(); ++i)
        Keep(*frames[i], "appear-" + std::to_string(i));
    const int first = InkIn(*frames.front(), 0, 300).count;
    const int last = InkIn(*frames.back(), 0, 300).count;
    EXPECT_GT(first, 0);
    EXPECT_LT(first * 10, last);
    // The last frame is the guide himself, whole.
    EXPECT_EQ(Differing(*frames.back(), *Scene::BuildGuideSprites().front()), 0);
}

TEST(TutorialArtTest, TheWandLoopMovesAndStartsOnTheWandPose)
{
    const auto frames = Scene::BuildGuideWandFrames();
    ASSERT_GE(frames.size(), 2u);
    for (size_t i = 0; i < frames.size(); ++i)
        Keep(*frames[i], "wand-" + std::to_string(i));
    EXPECT_EQ(Differing(*frames.front(), *Scene::BuildGuideSprites().front()), 0);
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_GT(Differing(*frames[i], *frames[i - 1]), 100) << "frame " << i;
}

TEST(TutorialArtTest, FlagsShowTheirColoursWhereTheyBelong)
{
    const auto flags = Scene::BuildTutorialFlags();
    ASSERT_EQ(flags.size(), 4u);
    const char* names[] = { "uk", "fr", "es", "br" };
    for (size_t i = 0; i < 4; ++i)
        Keep(*flags[i], std::string("flag-") + names[i]);
    const auto blueUk = Engine::Color::FromBytes(0x01, 0x21, 0x69), redUk = Engine::Color::FromBytes(0xC8, 0x10, 0x2E);
    const auto blueFr = Engine::Color::FromBytes(0x00, 0x55, 0xA4), redFr = Engine::Color::FromBytes(0xEF, 0x41, 0x35);
    const auto redEs = Engine::Color::FromBytes(0xAA, 0x15, 0x1B), yellowEs = Engine::Color::FromBytes(0xF1, 0xBF, 0x00);
    const auto greenBr = Engine::Color::FromBytes(0x00, 0x9C, 0x3B), yellowBr = Engine::Color::FromBytes(0xFF, 0xDF, 0x00);
    const auto blueBr = Engine::Color::FromBytes(0x00, 0x27, 0x76);
    struct Case {
        size_t flag;
        float x, y; // from the top-left of the 240 x 160 picture
        Engine::Color color;
    } cases[] = {
        { 0, 120, 80, redUk },            // the cross's centre
        { 0, 120, 20, redUk },            // its upright
        { 0, 60, 20, blueUk },            // a field of the hoist's upper quarter
        { 0, 24, 10, Scene::Palette::white }, // the saltire, above its red in the hoist's upper quarter
        { 0, 20, 24, redUk },
        { 1, 40, 80, blueFr }, { 1, 120, 80, Scene::Palette::white }, { 1, 200, 80, redFr },
        { 2, 120, 20, redEs }, { 2, 120, 80, yellowEs }, { 2, 120, 140, redEs },
        { 3, 20, 20, greenBr }, { 3, 50, 80, yellowBr }, { 3, 120, 100, blueBr }, { 3, 120, 30, yellowBr },
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(At(*flags[c.flag], c.x, c.y), c.color)) << names[c.flag] << " at " << c.x << ", " << c.y;
    // Brazil's white band crosses the disc between the blue above and below it.
    int white = 0;
    for (int y = 50; y < 110; ++y)
        white += Near(At(*flags[3], 120, float(y)), Scene::Palette::white, 20);
    EXPECT_GT(white, 2);
}

int DarkInk(const Sprite& page, int x0, int y0, int x1, int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Color32 p = At(page, float(x), float(y));
            count += p.r < 110 && p.g < 110 && p.b < 110 && std::abs(p.r - p.b) < 24;
        }
    return count;
}

TEST(TutorialArtTest, TheExamplePageCarriesTheSentence)
{
    const auto page = Scene::BuildTutorialExamplePage("Welcome on Quilbo, the application that helps you read");
    const auto french = Scene::BuildTutorialExamplePage("Bienvenue sur Quilbo, l'application d'aide à la lecture");
    const auto blank = Scene::BuildTutorialExamplePage("");
    Keep(*page, "page-en");
    Keep(*french, "page-fr");
    ASSERT_EQ(page->texture->width(), 800);
    ASSERT_EQ(page->texture->height(), 1100);
    // Grey print in the sheet's upper half, none on a sheet without a sentence; the sheet itself near white.
    EXPECT_GT(DarkInk(*page, 140, 140, 660, 560), 5000);
    EXPECT_GT(DarkInk(*french, 140, 140, 660, 560), 5000);
    EXPECT_EQ(DarkInk(*blank, 140, 140, 660, 560), 0);
    const Color32 paper = At(*blank, 120, 600);
    EXPECT_GT(paper.r, 230);
    EXPECT_GT(paper.b, 230);
}

TEST(TutorialArtTest, ALongSentenceStaysOnTheSheet)
{
    std::string sentence;
    for (int i = 0; i < 200; ++i)
        sentence += "lecture ";
    const auto page = Scene::BuildTutorialExamplePage(sentence);
    const auto blank = Scene::BuildTutorialExamplePage("");
    // The foot of the page and the table around it look as they do without any text.
    EXPECT_EQ(DarkInk(*page, 100, 940, 700, 1100), DarkInk(*blank, 100, 940, 700, 1100));
}

}
