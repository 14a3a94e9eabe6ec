#include "Scene/TutorialArt.h"

#include "Engine/Core/Debug.h"
#include "Engine/Text/FontRegistry.h"
#include "Scene/ArtCanvas.h"
#include "Scene/ArtPath.h"
#include "Scene/Palette.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

// The flags of the translation demonstration and the example page of the capture page. The guide's pictures are
// in TutorialArtGuide.cpp.

namespace Scene {

using Engine::Color;
using Engine::Matrix2D;
using Engine::Rect;
using Engine::Vector2;

namespace {

// The countries' own colours: a flag is not the app's to recolour.
struct FlagColors {
    static constexpr Color ukBlue = Color::FromBytes(0x01, 0x21, 0x69);
    static constexpr Color ukRed = Color::FromBytes(0xC8, 0x10, 0x2E);
    static constexpr Color frBlue = Color::FromBytes(0x00, 0x55, 0xA4);
    static constexpr Color frRed = Color::FromBytes(0xEF, 0x41, 0x35);
    static constexpr Color esRed = Color::FromBytes(0xAA, 0x15, 0x1B);
    static constexpr Color esYellow = Color::FromBytes(0xF1, 0xBF, 0x00);
    static constexpr Color brGreen = Color::FromBytes(0x00, 0x9C, 0x3B);
    static constexpr Color brYellow = Color::FromBytes(0xFF, 0xDF, 0x00);
    static constexpr Color brBlue = Color::FromBytes(0x00, 0x27, 0x76);
};

constexpr int kFlagWidth = 240;
constexpr int kFlagHeight = 160;
// A grey rim keeps a flag's white apart from a white bubble.
constexpr float kFlagRim = 3;
constexpr float kFlagRadius = 14;

std::vector<Vector2> Box(float x0, float y0, float x1, float y1) { return { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } }; }

// The band of half-width w along the line through a and b, long enough to cross the whole flag.
std::vector<Vector2> Band(Vector2 a, Vector2 b, float w)
{
    const Vector2 d = b - a;
    const float length = std::hypot(d.x, d.y);
    const Vector2 u = d / length, n { -u.y, u.x };
    const Vector2 p = a - u * length, q = b + u * length;
    return { p + n * w, q + n * w, q - n * w, p - n * w };
}

// Runs `draw` in a flag space of `units` across the rimmed, rounded flag.
template <typename Draw>
std::shared_ptr<Engine::Sprite> Flag(Vector2 units, Draw draw)
{
    ArtCanvas canvas(kFlagWidth, kFlagHeight);
    const Rect whole(0, 0, kFlagWidth, kFlagHeight);
    canvas.Fill(Box(0, 0, kFlagWidth, kFlagHeight), Palette::hairline);
    canvas.PushClip(whole, kFlagRadius);
    canvas.Fill(Box(0, 0, kFlagWidth, kFlagHeight), Color::Lerp(Palette::hairline, Palette::secondaryText, 0.35f));
    canvas.PopClip();
    const Rect inner(kFlagRim, kFlagRim, kFlagWidth - 2 * kFlagRim, kFlagHeight - 2 * kFlagRim);
    canvas.PushClip(inner, kFlagRadius - kFlagRim);
    canvas.SetTransform(Matrix2D { inner.width / units.x, 0, 0, inner.height / units.y, inner.x, inner.y });
    draw(canvas);
    canvas.SetTransform(Matrix2D::Identity());
    canvas.PopClip();
    return canvas.ToSprite();
}

std::shared_ptr<Engine::Sprite> UnitedKingdom()
{
    // The 60 x 30 construction: white saltire 6 wide, the red one 2 wide and counterchanged (on the side of each
    // arm that the turn of the quarters gives it), white cross 10, red cross 6.
    return Flag({ 60, 30 }, [](ArtCanvas& canvas) {
        canvas.Fill(Box(0, 0, 60, 30), FlagColors::ukBlue);
        const auto diagonal = Band({ 0, 0 }, { 60, 30 }, 3), antidiagonal = Band({ 60, 0 }, { 0, 30 }, 3);
        canvas.Fill(diagonal, Palette::white);
        canvas.Fill(antidiagonal, Palette::white);
        const std::vector<std::vector<Vector2>> quarterHalves {
            { { 30, 15 }, { 60, 15 }, { 60, 30 } },
            { { 30, 15 }, { 30, 30 }, { 0, 30 } },
            { { 30, 15 }, { 0, 15 }, { 0, 0 } },
            { { 30, 15 }, { 30, 0 }, { 60, 0 } },
        };
        for (const auto& half : quarterHalves) {
            canvas.Fill(ArtPath::ClipConvex(Band({ 0, 0 }, { 60, 30 }, 2), half), FlagColors::ukRed);
            canvas.Fill(ArtPath::ClipConvex(Band({ 60, 0 }, { 0, 30 }, 2), half), FlagColors::ukRed);
        }
        canvas.Fill(Box(25, 0, 35, 30), Palette::white);
        canvas.Fill(Box(0, 10, 60, 20), Palette::white);
        canvas.Fill(Box(27, 0, 33, 30), FlagColors::ukRed);
        canvas.Fill(Box(0, 12, 60, 18), FlagColors::ukRed);
    });
}

std::shared_ptr<Engine::Sprite> France()
{
    return Flag({ 3, 2 }, [](ArtCanvas& canvas) {
        canvas.Fill(Box(0, 0, 1, 2), FlagColors::frBlue);
        canvas.Fill(Box(1, 0, 2, 2), Palette::white);
        canvas.Fill(Box(2, 0, 3, 2), FlagColors::frRed);
    });
}

std::shared_ptr<Engine::Sprite> Spain()
{
    return Flag({ 3, 4 }, [](ArtCanvas& canvas) {
        canvas.Fill(Box(0, 0, 3, 4), FlagColors::esRed);
        canvas.Fill(Box(0, 1, 3, 3), FlagColors::esYellow);
    });
}

std::shared_ptr<Engine::Sprite> Brazil()
{
    // 20 x 14 modules: the rhombus 1.7 from the edges, the disc of radius 3.5, the white band across it.
    return Flag({ 20, 14 }, [](ArtCanvas& canvas) {
        canvas.Fill(Box(0, 0, 20, 14), FlagColors::brGreen);
        canvas.Fill({ { 1.7f, 7 }, { 10, 1.7f }, { 18.3f, 7 }, { 10, 12.3f } }, FlagColors::brYellow);
        const std::vector<Vector2> disc = ArtPath::Circle({ 10, 7 }, 3.5f);
        canvas.Fill(disc, FlagColors::brBlue);
        // The band's arcs are centred far below the disc, so it rises gently to the right.
        const Vector2 center { 16, 30 };
        const float outer = 25.05f, inner = 24.35f;
        ArtPath band(center + Vector2(-0.5f, -0.866f) * outer);
        band.ArcTo(center, outer, -120, -75).ArcTo(center, inner, -75, -120);
        canvas.Fill(ArtPath::ClipConvex(band.Points(), disc), Palette::white);
    });
}

constexpr const char* kSerifFont = "TutorialSerif\\Regular";

// The example page is printed matter: a plain serif, registered once. Empty (logged once) when none is installed,
// and the page falls back to the default font.
std::string SerifFont()
{
    static const std::string name = [] {
        auto& registry = Engine::FontRegistry::Default();
        if (registry.IsKnown(kSerifFont))
            return std::string(kSerifFont);
        auto face = registry.FindInstalled("Noto Serif", "Regular", "NotoSerif-Regular.ttf");
        if (!face)
            face = registry.FindInstalled("DejaVu Serif", "Book", "DejaVuSerif.ttf");
        if (!face || !registry.Add(kSerifFont, face->file, face->faceIndex)) {
            Engine::Debug::LogWarning("Tutorial example page: no serif font; install fonts-noto-core");
            return std::string();
        }
        return std::string(kSerifFont);
    }();
    return name;
}

Matrix2D RotatedAbout(Vector2 center, float degrees)
{
    const float a = degrees * std::numbers::pi_v<float> / 180, c = std::cos(a), s = std::sin(a);
    return Matrix2D::Translation(center) * Matrix2D { c, s, -s, c, 0, 0 } * Matrix2D::Translation(-center);
}

}

std::vector<std::shared_ptr<Engine::Sprite>> BuildTutorialFlags() { return { UnitedKingdom(), France(), Spain(), Brazil() }; }

std::shared_ptr<Engine::Sprite> BuildTutorialExamplePage(const std::string& sentence, float* sentenceFoot)
{
    constexpr int kWidth = 800, kHeight = 1100;
    constexpr float kSheetWidth = 640, kSheetHeight = 880, kMargin = 64;
    ArtCanvas canvas(kWidth, kHeight);

    // The table under the sheet, lit from above.
    const Vector2 table[4] = { { 0, 0 }, { float(kWidth), 0 }, { float(kWidth), float(kHeight) }, { 0, float(kHeight) } };
    const Color top = Color::Lerp(Palette::dark, Palette::primary, 0.55f), bottom = Palette::dark;
    const Color tableColors[4] = { top, top, bottom, bottom };
    canvas.FillQuad(table, tableColors);

    // The sheet, held a little askew, its shadow first.
    const Vector2 origin { (kWidth - kSheetWidth) / 2, (kHeight - kSheetHeight) / 2 };
    canvas.SetTransform(RotatedAbout({ kWidth / 2.0f, kHeight / 2.0f }, -2.5f) * Matrix2D::Translation(origin));
    for (int i = 0; i < 5; ++i) {
        const float spread = 4.0f + 5 * i;
        canvas.Fill(Box(14 - spread, 20 - spread, kSheetWidth + 14 + spread, kSheetHeight + 20 + spread),
            Color(0, 0, 0, 0.07f));
    }
    const Vector2 sheet[4] = { { 0, 0 }, { kSheetWidth, 0 }, { kSheetWidth, kSheetHeight }, { 0, kSheetHeight } };
    const Color paper = Palette::white, shaded = Color::Lerp(Palette::white, Palette::hairline, 0.9f);
    const Color sheetColors[4] = { paper, Color::Lerp(paper, shaded, 0.35f), shaded, Color::Lerp(paper, shaded, 0.55f) };
    canvas.FillQuad(sheet, sheetColors);

    Engine::TextStyle style;
    style.fontName = SerifFont();
    style.fontSize = 64;
    style.lineSpacing = 18;
    style.color = Color::Lerp(Palette::secondaryText, Color::black(), 0.45f);
    style.markup = Engine::TextMarkup::Plain;
    const float textWidth = kSheetWidth - 2 * kMargin;
    // A sentence too long for the sheet is cut at its foot rather than printed on the table.
    canvas.PushClip(Rect(0, 0, kSheetWidth, kSheetHeight - kMargin), 0);
    float y = kMargin + 16 + canvas.DrawText(sentence, style, { kMargin, kMargin + 16 }, textWidth);
    canvas.PopClip();
    // The sheet's tilt lowers the sentence's far end by up to its width times the sine of the angle.
    if (sentenceFoot)
        *sentenceFoot = std::min(1.0f, (origin.y + y + kSheetWidth * 0.05f) / kHeight);

    // Lines of smaller print under it, as the rest of a page would be from this far.
    const Color print = Color::Lerp(Palette::hairline, Palette::secondaryText, 0.3f);
    const float lengths[] = { 1, 0.94f, 0.98f, 0.62f, 0, 0.97f, 0.9f, 0.95f, 0.4f, 0 };
    y += 56;
    for (int line = 0; y + 16 <= kSheetHeight - kMargin; ++line, y += 40) {
        const float length = lengths[line % std::size(lengths)];
        if (length > 0)
            canvas.Fill(ArtPath::Capsule({ kMargin + 8, y + 8 }, { kMargin + textWidth * length - 8, y + 8 }, 8), print);
    }
    return canvas.ToSprite();
}

}
