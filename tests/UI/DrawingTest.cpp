/*
 * Checks what the UI draws by building a small scene, rendering it to a texture and reading single
 * pixels or counting those of one colour. Sample points sit just inside or outside an expected
 * edge, so a shape that is shifted or wrongly sized fails. Later tests cover textures by
 * themselves, whose edits reach the screen only after Apply, and rendering a subtree offscreen.
 * The last ones attach a UISystem to the scene's runtime, where stepping the driver does the
 * drawing and advances the fades.
 */
#include "UI/UITestScene.h"

#include "Engine/Render/Sprite.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/QuadMesh.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectMask2D.h"

#include <gtest/gtest.h>
#include <unistd.h>

using namespace Engine;
using namespace Engine::UI;

namespace {

// Float colours are what the components take; the 8-bit twins are compared exactly with pixels
// read back. White is also what an undrawn pixel holds.
const Color kRed = Color::FromBytes(255, 0, 0);
const Color kBlue = Color::FromBytes(0, 0, 255);
const Color32 kWhite32 { 255, 255, 255, 255 };
const Color32 kRed32 { 255, 0, 0, 255 };
const Color32 kBlue32 { 0, 0, 255, 255 };

// Screen 540 x 960: layout units are half pixels, the canvas centre is pixel (270, 480).
Image* AddImage(Tests::UITestScene& scene, const char* name, Vector2 center, Vector2 size, Color color, RectTransform* parent = nullptr)
{
    // A centre is relative to the parent's centre, or to the canvas centre without a parent.
    // Layout (x, y) lands on pixel (270 + x / 2, 480 + y / 2): centre 100 with width 200 covers
    // pixel columns 270 to 370.
    auto* image = scene.Add(name, center, size, parent)->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

// A cut-out: the image draws everywhere except inside the stencil masks above it.
class CutoutImage final : public Image {
public:
    Material materialForRendering() const override
    {
        // Work on a copy, so that the base image's material keeps its own comparison. Reversing
        // only the comparison keeps the stencil reference the base set for the masks above, and
        // the test then passes where the stencil differs from it.
        Material copy = Image::materialForRendering();
        copy.SetInt("_StencilComp", int(StencilCompare::NotEqual));
        return copy;
    }
};

// Counts exact matches, with x1 and y1 excluded. Callers pass a region larger than the shape, so
// that pixels spilling over its edge raise the count.
int CountColor(const Texture2D& t, Color32 color, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += t.GetPixel32(x, y) == color;
    return n;
}

}

TEST(DrawingTest, LaterSiblingsDrawOverEarlierOnesAndChildrenOverParents)
{
    // Back covers columns 220 to 320, Front 270 to 370 and Child 260 to 280. Column 262 therefore
    // shows the child over its parent, clear of Front, which would hide it from 270 on.
    Tests::UITestScene scene;
    auto* back = AddImage(scene, "Back", { 0, 0 }, { 200, 200 }, kRed);
    AddImage(scene, "Front", { 100, 0 }, { 200, 200 }, kBlue);
    AddImage(scene, "Child", { 0, 0 }, { 40, 40 }, Color::black(), back->rectTransform());
    auto t = scene.Draw();
    EXPECT_EQ(t->GetPixel32(230, 480), kRed32);
    EXPECT_EQ(t->GetPixel32(300, 480), kBlue32); // overlap: the later sibling wins
    EXPECT_EQ(t->GetPixel32(262, 480), (Color32 { 0, 0, 0, 255 }));
    EXPECT_EQ(t->GetPixel32(10, 10), kWhite32);

    back->gameObject()->SetActive(false);
    t = scene.Draw();
    EXPECT_EQ(t->GetPixel32(230, 480), kWhite32);
    EXPECT_EQ(t->GetPixel32(262, 480), kWhite32); // its children went with it
}

TEST(DrawingTest, FillAmountsShowTheirPartOfTheImage)
{
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        std::vector<std::pair<int, int>> filled;  // pixels inside the 100 x 100 box at (220..320, 430..530)
        std::vector<std::pair<int, int>> empty;
    };
    // The points bracket each fill edge. A quarter of 100 pixels from the left ends at column 245,
    // so 243 is filled and 247 empty; 0.3 from the bottom ends at row 460, between 457 and 462.
    const Case cases[] = {
        { "left quarter", Image::FillMethod::Horizontal, int(Image::OriginHorizontal::Left), true, 0.25f, { { 222, 480 }, { 243, 500 } }, { { 247, 480 }, { 300, 480 } } },
        { "right half", Image::FillMethod::Horizontal, int(Image::OriginHorizontal::Right), true, 0.5f, { { 272, 480 }, { 318, 440 } }, { { 268, 480 } } },
        { "bottom third", Image::FillMethod::Vertical, int(Image::OriginVertical::Bottom), true, 0.3f, { { 270, 432 }, { 270, 457 } }, { { 270, 462 } } },
        { "top tenth", Image::FillMethod::Vertical, int(Image::OriginVertical::Top), true, 0.1f, { { 270, 528 } }, { { 270, 518 } } },
        // From the top, clockwise, a quarter: the upper-right quadrant.
        { "radial quarter", Image::FillMethod::Radial360, int(Image::Origin360::Top), true, 0.25f, { { 300, 510 } }, { { 240, 510 }, { 240, 450 }, { 300, 450 } } },
        { "radial three quarters ccw from bottom", Image::FillMethod::Radial360, int(Image::Origin360::Bottom), false, 0.75f,
            { { 300, 450 }, { 300, 510 }, { 240, 510 } }, { { 240, 450 } } },
    };
    for (const auto& c : cases) {
        Tests::UITestScene scene;
        auto* image = AddImage(scene, "Fill", { 0, 0 }, { 200, 200 }, kRed);
        image->SetType(Image::Type::Filled);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        auto t = scene.Draw();
        for (auto [x, y] : c.filled)
            EXPECT_EQ(t->GetPixel32(x, y), kRed32) << c.name << " at " << x << "," << y;
        for (auto [x, y] : c.empty)
            EXPECT_EQ(t->GetPixel32(x, y), kWhite32) << c.name << " at " << x << "," << y;
    }
}

TEST(DrawingTest, FillAmountIsClampedAndZeroDrawsNothing)
{
    // Amounts outside 0 to 1 are clamped when set: -2 reads back as 0 and draws no red pixel, 7
    // reads back as 1 and fills exactly the 100 x 100 pixel box.
    Tests::UITestScene scene;
    auto* image = AddImage(scene, "Fill", { 0, 0 }, { 200, 200 }, kRed);
    image->SetType(Image::Type::Filled);
    image->SetFillAmount(-2);
    EXPECT_EQ(image->fillAmount(), 0);
    EXPECT_EQ(CountColor(*scene.Draw(), kRed32, 200, 400, 340, 560), 0);
    image->SetFillAmount(7);
    EXPECT_EQ(image->fillAmount(), 1);
    EXPECT_EQ(CountColor(*scene.Draw(), kRed32, 200, 400, 340, 560), 100 * 100);
}

TEST(DrawingTest, QuadMeshBlendsItsCornerColours)
{
    Tests::UITestScene scene;
    auto* mesh = scene.Add("Marks", { 0, 0 }, { 200, 200 })->gameObject()->AddComponent<QuadMesh>();
    QuadMesh::Quad quad;
    // Corners are measured from the rect's centre and run bottom-left, top-left, top-right,
    // bottom-right; the colours follow the same order.
    quad.corners = { Vector2 { -100, -100 }, Vector2 { -100, 100 }, Vector2 { 100, 100 }, Vector2 { 100, -100 } };
    quad.colors = { kRed, kRed, kBlue, kBlue }; // left edge red, right edge blue
    mesh->AddQuad(quad);
    auto t = scene.Draw();
    // Columns 220 and 319 are the first and last of the quad. Their centres lie half a pixel
    // inside the edge, so about 0.5 % of the other colour is mixed in and the checks need a
    // tolerance.
    const Color left = t->GetPixel(220, 480), right = t->GetPixel(319, 480), middle = t->GetPixel(270, 480);
    EXPECT_GT(left.r, 0.97f);
    EXPECT_LT(left.b, 0.03f);
    EXPECT_GT(right.b, 0.97f);
    EXPECT_NEAR(middle.r, 0.5f, 0.03f);
    EXPECT_NEAR(middle.b, 0.5f, 0.03f);
    EXPECT_EQ(t->GetPixel32(219, 480), kWhite32);
    EXPECT_FALSE(mesh->raycastTarget());
}

TEST(DrawingTest, RectMaskClipsItsDescendantsButNotItself)
{
    // Wide spans columns 120 to 420 and rows 470 to 490, while the frame spans 220 to 320. Column
    // 200 would be red without the clip; row 520 shows that the frame still draws its own blue.
    Tests::UITestScene scene;
    auto* frame = AddImage(scene, "Frame", { 0, 0 }, { 200, 200 }, kBlue);
    frame->gameObject()->AddComponent<RectMask2D>();
    AddImage(scene, "Wide", { 0, 0 }, { 600, 40 }, kRed, frame->rectTransform());
    auto t = scene.Draw();
    EXPECT_EQ(t->GetPixel32(230, 480), kRed32);
    EXPECT_EQ(t->GetPixel32(200, 480), kWhite32); // outside the mask
    EXPECT_EQ(t->GetPixel32(230, 520), kBlue32);
}

TEST(DrawingTest, StencilMaskKeepsChildrenInsideAndCutOutsOutside)
{
    Tests::UITestScene scene;
    // A hole at the centre, its own graphic hidden; a full-screen dimming cut out around it; a badge inside it.
    auto* hole = AddImage(scene, "Hole", { 0, 0 }, { 200, 200 }, Color::white());
    // Mask acts on descendants, so both the dimming and the badge are children of the hole. Hiding
    // the mask's graphic still leaves its shape in the stencil.
    auto* mask = hole->gameObject()->AddComponent<Mask>();
    mask->SetShowMaskGraphic(false);
    auto* dimRect = scene.Add("Dim", { 0, 0 }, { 0, 0 }, hole->rectTransform());
    auto* dim = dimRect->gameObject()->AddComponent<CutoutImage>();
    dim->SetColor(Color(0, 0, 0, 0.5f));
    dimRect->SetSizeDelta({ 4000, 4000 });
    AddImage(scene, "Badge", { 0, 0 }, { 400, 400 }, kRed, hole->rectTransform());
    auto t = scene.Draw();
    EXPECT_NEAR(t->GetPixel32(10, 10).r, 127, 1); // dimmed
    EXPECT_EQ(t->GetPixel32(270, 480), kRed32);                         // inside the hole: the badge, undimmed
    EXPECT_NEAR(t->GetPixel32(210, 480).r, 127, 1); // the badge is clipped to the hole
    // The badge alone would cover 200 x 200 pixels, so this exact count proves that it is clipped
    // on all sides and that the dimming leaves no mark inside the hole.
    EXPECT_EQ(CountColor(*t, kRed32, 0, 0, 540, 960), 100 * 100);
}

TEST(DrawingTest, NestedStencilMasksCutSeveralHoles)
{
    Tests::UITestScene scene;
    auto* first = AddImage(scene, "First", { -200, 0 }, { 100, 100 }, Color::white());
    first->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    // The position is relative to First: -200 + 400 = 200, which is column 370. The two holes do
    // not overlap, and the dimming below both masks has to spare each of them, not just a shared
    // area.
    auto* second = AddImage(scene, "Second", { 400, 0 }, { 100, 100 }, Color::white(), first->rectTransform());
    second->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    auto* dimRect = scene.Add("Dim", { 0, 0 }, { 4000, 4000 }, second->rectTransform());
    dimRect->gameObject()->AddComponent<CutoutImage>()->SetColor(Color::black());
    auto t = scene.Draw();
    EXPECT_EQ(t->GetPixel32(170, 480), kWhite32); // hole at layout x -200
    EXPECT_EQ(t->GetPixel32(370, 480), kWhite32); // hole at layout x +200
    EXPECT_EQ(t->GetPixel32(270, 480), (Color32 { 0, 0, 0, 255 }));
    EXPECT_EQ(CountColor(*t, kWhite32, 0, 0, 540, 960), 2 * 50 * 50);
}

TEST(DrawingTest, CanvasGroupAlphaMultipliesItsSubtree)
{
    Tests::UITestScene scene;
    auto* panel = AddImage(scene, "Panel", { 0, 0 }, { 200, 200 }, Color::black());
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    auto* inner = panel->gameObject()->AddChild("Inner");
    auto* innerRect = inner->AddComponent<RectTransform>();
    innerRect->SetSizeDelta({ 40, 40 });
    // This group's alpha multiplies with the panel's instead of replacing it: 0.5 * 0.5 = 0.25 for
    // the inner image.
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    inner->AddComponent<Image>()->SetColor(Color::black());
    auto t = scene.Draw();
    EXPECT_NEAR(t->GetPixel32(230, 480).r, 127, 1);
    // 0.5 of the panel, then black at a quarter over it: 255 * 0.5 * 0.75.
    EXPECT_NEAR(t->GetPixel32(270, 480).r, 96, 1);
}

TEST(DrawingTest, RawImageShowsItsTextureWithRowsFromTheBottom)
{
    Tests::UITestScene scene;
    auto texture = std::make_shared<Texture2D>(2, 2, kBlue);
    texture->SetPixel(0, 0, kRed); // bottom-left
    texture->Apply();
    auto* raw = scene.Add("Picture", { 0, 0 }, { 200, 200 })->gameObject()->AddComponent<RawImage>();
    raw->SetTexture(texture);
    auto t = scene.Draw();
    // Each texel covers 50 x 50 pixels with its centre 25 pixels in. The sample points lie 5
    // pixels from the edges, outside the texel centres, where filtering has no neighbour to blend
    // in and exact colours can be expected.
    EXPECT_EQ(t->GetPixel32(225, 435), kRed32);
    EXPECT_EQ(t->GetPixel32(225, 525), kBlue32);
    EXPECT_EQ(t->GetPixel32(315, 435), kBlue32);

    // V now starts at 1 on the bottom edge and falls to 0 at the top, so the red texel moves from
    // row 435 to row 525.
    raw->SetUVRect(Rect(0, 1, 1, -1)); // mirrored vertically
    t = scene.Draw();
    EXPECT_EQ(t->GetPixel32(225, 525), kRed32);
    EXPECT_EQ(t->GetPixel32(225, 435), kBlue32);

    // The bottom-left texel stretched over the whole rectangle: solid up to its centre, then filtered.
    raw->SetUVRect(Rect(0, 0, 0.5f, 0.5f));
    // The texel's centre is at UV 0.25, halfway across a rectangle that spans 0 to 0.5. Up to that
    // point, 50 pixels each way, the colour is pure red; beyond it blue blends in.
    EXPECT_EQ(CountColor(*scene.Draw(), kRed32, 220, 430, 270, 480), 50 * 50);
}

TEST(DrawingTest, SpriteImageKeepsItsAspectWhenAsked)
{
    Tests::UITestScene scene;
    auto texture = std::make_shared<Texture2D>(4, 2, kRed);
    texture->Apply();
    auto* image = AddImage(scene, "Sprite", { 0, 0 }, { 200, 200 }, Color::white());
    image->SetSprite(Sprite::Create(texture));
    EXPECT_EQ(image->preferredWidth(), 4);
    EXPECT_EQ(CountColor(*scene.Draw(), kRed32, 200, 400, 340, 560), 100 * 100);
    // The 4 x 2 sprite has a 2:1 aspect, so inside the 100 x 100 pixel box it keeps the full width
    // and half the height.
    image->SetPreserveAspect(true);
    EXPECT_EQ(CountColor(*scene.Draw(), kRed32, 200, 400, 340, 560), 100 * 50);
}

TEST(DrawingTest, TextureKeepsRowsFromTheBottomAndPixelsUntilApplied)
{
    Texture2D texture(3, 2, Color::clear());
    texture.SetPixel(2, 1, kRed);
    // Writes outside are dropped while reads clamp. A clamped write would land on (2, 1) and turn
    // the red just set there to blue, which the next check would catch.
    texture.SetPixel(9, 9, kBlue); // outside: ignored
    EXPECT_EQ(texture.GetPixel32(2, 1), kRed32);
    // Pixels are stored row by row from the bottom, at index y * width + x, here 5.
    EXPECT_EQ(texture.GetPixels32()[1 * 3 + 2], kRed32);
    EXPECT_EQ(texture.GetPixel32(7, 7), kRed32); // reads clamp to the edge
    const uint64_t before = texture.version();
    texture.Apply();
    EXPECT_NE(texture.version(), before);
    auto pixels = texture.GetPixels();
    pixels[0] = kBlue;
    texture.SetPixels(pixels);
    EXPECT_EQ(texture.GetPixel32(0, 0), kBlue32);
    // One colour for a texture of six pixels: the call changes nothing, so the blue set before it
    // remains.
    texture.SetPixels({ kRed }); // wrong size: refused
    EXPECT_EQ(texture.GetPixel32(0, 0), kBlue32);
}

TEST(DrawingTest, TextureChangesReachPlainAndTintedDrawingOnceApplied)
{
    Tests::UITestScene scene;
    auto texture = std::make_shared<Texture2D>(2, 2, kBlue);
    texture->Apply();
    scene.Add("Plain", { -150, 0 }, { 200, 200 })->gameObject()->AddComponent<RawImage>()->SetTexture(texture);
    auto* tinted = AddImage(scene, "Tinted", { 150, 0 }, { 200, 200 }, Color(0.5f, 1, 1));
    tinted->SetSprite(Sprite::Create(texture));
    // The plain picture spans pixels 145..245, the tinted one 295..395, both 430..530 (rows from the bottom).
    // Pixels near the outer corners take one texel alone; towards the middle, texels blend.
    const int plainX0 = 150, plainX1 = 240, tintedX1 = 390, y0 = 435, y1 = 525;
    auto t = scene.Draw();
    EXPECT_EQ(t->GetPixel32(plainX1, y1), kBlue32);

    texture->SetPixel(1, 1, kRed); // top-right texel, not applied yet
    // SetPixel changes only the texture's own pixels. Until Apply, both the plain and the tinted
    // drawing go on showing the last applied content.
    t = scene.Draw();
    EXPECT_EQ(t->GetPixel32(plainX1, y1), kBlue32);
    EXPECT_EQ(t->GetPixel32(tintedX1, y1), kBlue32);

    texture->Apply();
    t = scene.Draw();
    EXPECT_EQ(t->GetPixel32(plainX1, y1), kRed32);
    // The tint multiplies each channel: red 255 * 0.5 gives about 128. The blue texels looked the
    // same under this tint because its blue factor is 1.
    EXPECT_NEAR(t->GetPixel32(tintedX1, y1).r, 128, 1);
    EXPECT_EQ(t->GetPixel32(plainX0, y0), kBlue32);

    const Color32 green { 0, 255, 0, 255 };
    auto pixels = texture->GetWritablePixelData();
    ASSERT_EQ(pixels.size(), 4u);
    // The returned range refers to the texture's own storage, so filling it edits the texture
    // without SetPixels; Apply is still needed before it is drawn.
    std::fill(pixels.begin(), pixels.end(), green);
    texture->Apply();
    tinted->SetColor(Color(1, 0.5f, 1));
    t = scene.Draw();
    EXPECT_EQ(t->GetPixel32(plainX0, y0), green);
    EXPECT_EQ(t->GetPixel32(plainX1, y1), green);
    EXPECT_NEAR(t->GetPixel32(tintedX1, y1).g, 128, 1);
    EXPECT_EQ(texture->GetPixelData()[3], green);
}

TEST(DrawingTest, OffscreenRenderHasAnExactBackgroundAndFollowsChildTransforms)
{
    Tests::UITestScene scene;
    auto* camera = scene.Add("Camera", { 300, 300 }, { 40, 20 });
    camera->SetLocalScale({ 3, 3, 1 }); // the camera's own transform is not applied
    auto* bar = scene.Add("Bar", { 0, 0 }, { 20, 4 }, camera);
    bar->gameObject()->AddComponent<Image>()->SetColor(kRed);
    const Color background = Color::FromBytes(12, 34, 56, 255);
    // Here one layout unit is one pixel and the camera's centre is the middle of the texture. The
    // 20 x 4 bar covers columns 10 to 30 and rows 8 to 12; the camera's position and its scale of
    // 3 have no effect.
    auto texture = UIRenderer::RenderToTexture(camera->gameObject(), 40, 20, background);
    ASSERT_EQ(texture->width(), 40);
    ASSERT_EQ(texture->height(), 20);
    const Color32 bg32 { 12, 34, 56, 255 };
    EXPECT_EQ(CountColor(*texture, kRed32, 0, 0, 40, 20), 20 * 4);
    EXPECT_EQ(CountColor(*texture, bg32, 0, 0, 40, 20), 40 * 20 - 20 * 4);
    EXPECT_EQ(texture->GetPixel32(10, 8), kRed32);
    EXPECT_EQ(texture->GetPixel32(10, 12), bg32);

    bar->SetLocalEulerAngles({ 0, 0, 90 });
    texture = UIRenderer::RenderToTexture(camera->gameObject(), 40, 20, background);
    // A child's rotation does count: turned by 90 degrees the bar covers columns 18 to 22 over the
    // full height, still 80 pixels.
    EXPECT_EQ(CountColor(*texture, kRed32, 0, 0, 40, 20), 4 * 20);
    EXPECT_EQ(texture->GetPixel32(19, 1), kRed32);
    EXPECT_EQ(texture->GetPixel32(10, 10), bg32);

    // A transparent background stays exactly transparent.
    texture = UIRenderer::RenderToTexture(camera->gameObject(), 40, 20, Color::clear());
    EXPECT_EQ(texture->GetPixel32(0, 0), (Color32 { 0, 0, 0, 0 }));
    // A zero width gives back an empty texture that can still be queried, not a null pointer.
    EXPECT_EQ(UIRenderer::RenderToTexture(camera->gameObject(), 0, 5, background)->width(), 0);
}

#include "Engine/UI/UISystem.h"
#include "Platform/Window/HeadlessWindow.h"

#include <filesystem>

TEST(UISystemTest, DrawsOnlyWhenSomethingChangedAndWritesThePicture)
{
    Tests::UITestScene scene;
    Platform::HeadlessWindow window(540, 960);
    // The system has to exist before the first Step, since stepping the runtime is what makes it
    // draw. It is declared after the scene and the window it is built on, so it is destroyed
    // before them.
    UISystem ui(scene.driver.runtime(), window);
    auto* image = AddImage(scene, "Box", { 0, 0 }, { 200, 200 }, kRed);
    scene.driver.Step();
    const int drawn = ui.framesDrawn();
    EXPECT_GE(drawn, 1);
    scene.driver.Step(5);
    EXPECT_EQ(ui.framesDrawn(), drawn); // nothing changed
    image->SetColor(kRed); // the same value: no change
    scene.driver.Step();
    EXPECT_EQ(ui.framesDrawn(), drawn);
    image->SetColor(kBlue);
    scene.driver.Step();
    EXPECT_EQ(ui.framesDrawn(), drawn + 1);

    // The process id in the name keeps test runs that go on at the same time from overwriting each
    // other's picture.
    const auto path = std::filesystem::temp_directory_path() / ("quilbo-ui-frame-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(ui.WriteScreenshot(path.string()));
    auto picture = Texture2D::LoadPNG(path.string());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 540);
    EXPECT_EQ(picture->GetPixel32(270, 480), kBlue32);
    std::filesystem::remove(path);

    window.Resize(960, 540); // the canvas turns to the landscape reference
    scene.driver.Step();
    // One redraw for the colour and one for the resize: writing the screenshot in between did not
    // count as a drawn frame.
    EXPECT_EQ(ui.framesDrawn(), drawn + 2);
    EXPECT_EQ(scene.root->rect().size(), Vector2(1920, 1080));
}

TEST(UISystemTest, CrossFadesAdvanceWithFrameTime)
{
    Tests::UITestScene scene;
    Platform::HeadlessWindow window(540, 960);
    UISystem ui(scene.driver.runtime(), window);
    auto* image = AddImage(scene, "Box", { 0, 0 }, { 200, 200 }, kRed);
    scene.driver.Step();
    image->CrossFadeAlpha(0, 0.5f, FadeTime::Unscaled);
    scene.driver.Step(6); // 0.2 s of 0.5 s
    // The fade runs from alpha 1 to 0, so after 0.2 s it stands at 1 - 0.2 / 0.5 = 0.6. Ten more
    // frames reach 0.53 s, past the end, where it must rest at exactly 0.
    EXPECT_NEAR(image->rendererColor().a, 0.6f, 1e-3f);
    scene.driver.Step(10);
    EXPECT_EQ(image->rendererColor().a, 0);
    EXPECT_EQ(image->color(), kRed); // the layout's colour stays
    // A duration of zero sets the alpha within the call, with no frame needed.
    image->CrossFadeAlpha(1, 0);
    EXPECT_EQ(image->rendererColor().a, 1);
}
