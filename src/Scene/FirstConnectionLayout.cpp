/*
 * Lays out the first-run page as one centred column and gives its FirstConnectionScreen a pointer
 * to each part that changes from tip to tip. The script component is added first because its own
 * fields supply the opening picture, texts and button label. The column is 1000 high, so content
 * must stay between -500 and 500; the illustration's top is at 440 and the button's bottom at
 * -446.
 */
#include "Scene/FirstConnectionLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scene/LayoutHelpers.h"
#include "Scripts/Screens/FirstConnectionScreen.h"

namespace Scene {

namespace {

using Corvane::Scripts::Screens::FirstConnectionScreen;
using Engine::UI::Image;
using Engine::UI::RectTransform;

constexpr float kIllustrationSize = 360;
constexpr float kBulletSize = 24;
constexpr float kOutline = 4;

Image* Panel(const char* name, RectTransform* parent, Engine::Vector2 center, Engine::Vector2 size, Engine::Color color, float radius)
{
    auto* image = Box(name, parent, center, size)->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    image->SetCornerRadius(radius);
    // The panel lies over its parent's graphic, so it lets taps through to the button beneath.
    image->SetRaycastTarget(false);
    return image;
}

}

void BuildFirstConnectionScreen(Engine::GameObject& page)
{
    auto* rect = OwnRect(page);
    auto* screen = page.AddComponent<FirstConnectionScreen>();

    // Under 1080 high, so the column fits a landscape page too.
    auto* column = Box("Tips", rect, { 0, 0 }, { kTextWidth, 1000 });

    auto* illustrationBackground = Disc("IllustrationBackground", column, kIllustrationSize, Palette::white);
    OwnRect(*illustrationBackground->gameObject())->SetAnchoredPosition({ 0, 260 });
    screen->pictureScreenIlluBg = illustrationBackground;
    screen->pictureScreenIllu = Icon("Illustration", illustrationBackground->rectTransform(), { 0, 0 }, screen->firstScreenIllu, 180, Palette::primary);

    for (int i = 0; i < FirstConnectionScreen::kTipCount; ++i) {
        // Centres the row for three tips: i = 0, 1, 2 gives x = -48, 0, 48, with 24 units between
        // bullets. Another tip count would need another offset than 1.
        const float x = (float(i) - 1) * 2 * kBulletSize;
        auto* bullet = Disc("Bullet", column, kBulletSize, Palette::hairline);
        // Disc places its image at the parent's centre, so each one is moved afterwards.
        OwnRect(*bullet->gameObject())->SetAnchoredPosition({ x, 40 });
        screen->pictureScreenPuce[size_t(i)] = bullet;
    }

    auto* tip = Label("Tip", column, { 0, -70 }, screen->firstTips, kTitleSize, Palette::text);
    screen->tipsScreen = tip;

    auto* links = Label("Links", column, { 0, -210 }, screen->linkText, kCaptionSize, Palette::secondaryText);
    screen->linkScreenText = links;
    screen->linkScreen = links->gameObject();
    // Starts hidden; the script holds both the object, to switch it on, and the text.
    links->gameObject()->SetActive(false);

    // Outlined: a primary rim round a white inside; filled: the inside hidden.
    const Engine::Vector2 buttonSize { kButtonWidth + 120, kTouchTarget };
    auto* buttonRect = Box("NextTipButton", column, { 0, -380 }, buttonSize);
    auto* rim = buttonRect->gameObject()->AddComponent<Image>();
    rim->SetColor(Palette::primary);
    rim->SetCornerRadius(kCornerRadius);
    auto* button = buttonRect->gameObject()->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(rim);
    screen->pictureButtonScreen = rim;
    // The inside is 672 x 124 within a rim of 680 x 132, which leaves 4 units on each side. Its
    // corner radius shrinks by the same 4, from 24 to 20, so the rim keeps its thickness round the
    // corners.
    screen->buttonInside = Panel("Inside", buttonRect, { 0, 0 }, { buttonSize.x - 2 * kOutline, buttonSize.y - 2 * kOutline },
        Palette::white, kCornerRadius - kOutline);
    auto* label = Label("Text", buttonRect, { 0, 0 }, screen->firstButtonText, kBodySize, Palette::primary);
    // Label's default box is 984 wide; this keeps the text within the button.
    OwnRect(*label->gameObject())->SetSizeDelta(buttonSize);
    screen->buttonScreen = label;
    Bind<FirstConnectionScreen>(button, screen, [](FirstConnectionScreen& s) { s.OnNextTipButton(); });
}

}
