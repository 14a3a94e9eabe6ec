/*
 * Builds the what's-new page under the object it is given. Tips() pairs each feature's texts with
 * a function that draws its illustration. BuildNewFeaturesScreen draws all of them in one pass,
 * switches them off, and appends each drawing and its feature to two lists on the page's
 * component, so equal indexes in the two lists belong together. The chips, texts and button are
 * built once and shared by the tips, and the component reaches them through the fields set here.
 * Children are drawn in creation order, so the order of the calls decides what covers what.
 */
#include "Scene/NewFeaturesLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scene/IconGlyphs.h"
#include "Scene/LayoutHelpers.h"
#include "Scripts/Tools/NewFeature/ScreenNewVersionFeatures.h"

#include <string>
#include <vector>

namespace Scene {

namespace {

using Corvane::Scripts::Tools::NewFeature::NewFeatureScriptable;
using Corvane::Scripts::Tools::NewFeature::ScreenNewVersionFeatures;
using Engine::UI::Image;
using Engine::UI::RectTransform;

// Drawings are placed from the disc's centre, so a shape stays on the disc while it keeps within
// 170 of that point.
constexpr float kIllustrationSize = 340;
constexpr float kSheetWidth = 170;
constexpr float kSheetHeight = 220;
// The thickness of a bar that stands for a line of words; the step from one bar to the next is 34,
// set in Sheet.
constexpr float kLineHeight = 14;
constexpr float kOutline = 4;
constexpr float kChipHeight = 72;

Image* Shape(const char* name, RectTransform* parent, Engine::Vector2 center, Engine::Vector2 size, Engine::Color color, float radius)
{
    auto* image = Box(name, parent, center, size)->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    image->SetCornerRadius(radius);
    // Shapes lie over other controls, such as the two faces of the button, and must leave the taps
    // to what is under them.
    image->SetRaycastTarget(false);
    return image;
}

// A sheet of text: a white page with lines of words; the line `marked` (or none, -1) carries a word in the accent.
RectTransform* Sheet(RectTransform* parent, Engine::Vector2 center, int lines, int marked)
{
    auto* sheet = Shape("Sheet", parent, center, { kSheetWidth, kSheetHeight }, Palette::white, kCornerRadius)->rectTransform();
    // Centre of the first line: 220 / 2 - 48 = 62. Four lines then sit at 62, 28, -6 and -40,
    // above the sheet's lower edge at -110.
    const float top = kSheetHeight / 2 - 48;
    for (int i = 0; i < lines; ++i) {
        // The last line is short, like the end of a paragraph: 76.5 wide against 122 for the
        // others.
        const float width = i == lines - 1 ? kSheetWidth * 0.45f : kSheetWidth - 48;
        const float y = top - float(i) * 34;
        // The shift keeps every line on the same left edge: the short one moves by -(122 - 76.5) /
        // 2 = -22.75, so it starts at -22.75 - 38.25 = -61, as a full line does.
        Shape("Line", sheet, { -(kSheetWidth - 48 - width) / 2, y }, { width, kLineHeight }, Palette::secondaryText, kLineHeight / 2);
        // The word is drawn after its line and is 8 higher, so it covers it. Its centre is -85 +
        // 24 + 26 = -35, which puts its left edge at -61, level with the lines.
        if (i == marked)
            Shape("Word", sheet, { -kSheetWidth / 2 + 24 + 26, y }, { 52, kLineHeight + 8 }, Palette::accent, (kLineHeight + 8) / 2);
    }
    return sheet;
}

// A round badge in the primary colour with a white icon, over a corner of the sheet.
void Badge(RectTransform* parent, Engine::Vector2 center, char32_t glyph)
{
    auto* badge = Disc("Badge", parent, 110, Palette::primary);
    // Disc takes no position, so the badge is moved once it exists.
    OwnRect(*badge->gameObject())->SetAnchoredPosition(center);
    Icon("Icon", badge->rectTransform(), { 0, 0 }, glyph, 64, Palette::white);
}

// Returns the disc itself as the parent for a tip's shapes, so switching off this one object hides
// the whole drawing.
RectTransform* Illustration(const std::string& id, RectTransform* parent)
{
    auto* disc = Disc(("illustration-" + id).c_str(), parent, kIllustrationSize, Palette::hairline);
    return disc->rectTransform();
}

// What the component shows for a tip, and the function that fills its illustration; `draw` runs
// once, while the page is built.
struct Tip {
    NewFeatureScriptable feature;
    std::function<void(RectTransform*)> draw;
};

// The order here becomes the order of both lists on the component. At least one tip must remain,
// because the page takes its first texts from the front one.
std::vector<Tip> Tips()
{
    return {
        { { "pdf", "Read the pages of a PDF", "Open a PDF file, choose a page and go from page to page as you read", kFileGlyph, {} },
            [](RectTransform* art) {
                // A second page behind the first: a document of several pages.
                Shape("Behind", art, { 22, 18 }, { kSheetWidth, kSheetHeight }, Palette::secondaryText, kCornerRadius);
                // Drawn after the page behind, and offset from it, so that page shows 32 at the
                // right and 24 at the top.
                Sheet(art, { -10, -6 }, 4, -1);
                // The sheet's lower right corner is at (75, -116); a badge 110 wide around (90,
                // -92) covers it and reaches a little past the disc.
                Badge(art, { 90, -92 }, kFileGlyph);
            } },
        { { "simplify", "Make a text simpler", "The simplify button rewrites the text in shorter sentences and easier words",
              kAutoFixGlyph, {} },
            [](RectTransform* art) {
                Sheet(art, { -10, -6 }, 3, -1);
                // Each spark is a circle, its radius being half its side. The farthest centre is
                // about 154 from the middle, so with its radius of 12 it still lies on the disc.
                for (const Engine::Vector2 spark : { Engine::Vector2 { -110, 96 }, Engine::Vector2 { 116, 40 }, Engine::Vector2 { -96, -120 } })
                    Shape("Spark", art, spark, { 24, 24 }, Palette::accent, 12);
                Badge(art, { 90, -92 }, kAutoFixGlyph);
            } },
        { { "word", "Start reading at a word", "Press a word of the text: the reading aloud starts from there", 0, {} },
            [](RectTransform* art) {
                Sheet(art, { -10, -6 }, 4, 1);
                Badge(art, { 90, -92 }, kPlayGlyph);
            } },
    };
}

// The button: the primary rim with, inside, the white of the outlined look or the primary of the filled one.
void BuildNextButton(ScreenNewVersionFeatures& screen, RectTransform* column, Engine::Vector2 center)
{
    const Engine::Vector2 size { kButtonWidth, kTouchTarget };
    auto* rect = Box("NextPageButton", column, center, size);
    auto* rim = rect->gameObject()->AddComponent<Image>();
    rim->SetColor(Palette::primary);
    rim->SetCornerRadius(kCornerRadius);
    auto* button = rect->gameObject()->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(rim);
    // Leaves 4 of the rim visible on every side; the corner radius of the faces shrinks by the
    // same 4, so the rim keeps an even width around the corners.
    const Engine::Vector2 inside { size.x - 2 * kOutline, size.y - 2 * kOutline };
    screen.buttonBorder = Shape("Border", rect, { 0, 0 }, inside, Palette::white, kCornerRadius - kOutline)->gameObject();
    screen.plainButton = Shape("Plain", rect, { 0, 0 }, inside, Palette::primary, kCornerRadius - kOutline)->gameObject();
    // Created after both faces, or they would be drawn over the text.
    auto* label = Label("Label", rect, { 0, 0 }, screen.NEXT_TIP_BUTTON_LABEL, kBodySize, Palette::primary);
    OwnRect(*label->gameObject())->SetSizeDelta(size);
    screen.nextPageButton = button;
    screen.nextPageButtonLabel = label;
}

}

void BuildNewFeaturesScreen(Engine::GameObject& page)
{
    auto* rect = OwnRect(page);
    auto* screen = page.AddComponent<ScreenNewVersionFeatures>();

    // Under 1080 high, so the column fits a landscape page too.
    auto* column = Box("Tips", rect, { 0, 0 }, { kTextWidth, 1000 });
    Label("Heading", column, { 0, 460 }, "What's new", kTitleSize, Palette::primary);

    // Spans y 50 to 390 in the column, which leaves 18 above the chip, whose top is at 32.
    auto* illustrations = Box("Illustrations", column, { 0, 220 }, { kIllustrationSize, kIllustrationSize });
    std::vector<Tip> tips = Tips();
    for (Tip& tip : tips) {
        auto* art = Illustration(tip.feature.id, illustrations);
        tip.draw(art);
        // The illustrations share one centre and would be drawn over each other if left on.
        art->gameObject()->SetActive(false);
        screen->tipsAnimations.push_back(art->gameObject());
        screen->newFeaturesToGenerates.push_back(tip.feature);
    }

    // The chip under the illustration: "New" for a tip without an icon, else the tip's icon.
    auto* chip = Shape("Chip", column, { 0, -4 }, { 200, kChipHeight }, Palette::accent, kChipHeight / 2);
    Label("Text", chip->rectTransform(), { 0, 0 }, "New", kCaptionSize, Palette::text, 200);
    screen->chip = chip->gameObject();
    // Same centre and size as "Chip", so changing from one to the other moves nothing else in the
    // column. The file glyph is only a starting picture.
    auto* chipIcon = Shape("ChipIcon", column, { 0, -4 }, { 200, kChipHeight }, Palette::accent, kChipHeight / 2);
    screen->chipIconPicture = Icon("Picture", chipIcon->rectTransform(), { 0, 0 }, kFileGlyph, 44, Palette::text);
    screen->chipIcon = chipIcon->gameObject();

    // The page fills them in; the first tip's texts until it does.
    screen->tipsTitle = Label("Title", column, { 0, -96 }, tips.front().feature.title, kTitleSize, Palette::primary);
    screen->tipsDescription = Label("Description", column, { 0, -222 }, tips.front().feature.tipsContent, kBodySize, Palette::text);
    BuildNextButton(*screen, column, { 0, -400 });
}

}
