/*
 * Builds the missing-font popup on its page: a square panel with a close cross, status icons,
 * texts, a progress bar and two buttons. The parts of the different download stages are all
 * created here, several of them in the same place, and handed to PopupMissingFontManager through
 * its fields so that it can show the ones it needs. Clicks go to the same component through Bind.
 * Positions are measured from the panel's centre, with y growing upwards.
 */
#include "Scene/PopupMissingFontLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scene/IconGlyphs.h"
#include "Scene/LayoutHelpers.h"
#include "Scripts/Screens/PopupMissingFontManager.h"

namespace Scene {

namespace {

using Corvane::Scripts::Screens::PopupMissingFontManager;
using Engine::UI::Image;
using Engine::UI::RectTransform;

// Square, so that it fits the 1080-unit side of either layout within the margins.
constexpr float kPanelSide = 1080 - 2 * kMargin;
// The room left for texts and buttons after a second margin inside the panel, 1080 - 4 * kMargin
// in all.
constexpr float kInnerWidth = kPanelSide - 2 * kMargin;
// Both codes are in Unicode's private use area, so they show a picture only in a font that defines
// them there.
constexpr char32_t kWarningGlyph = 0xE002;
constexpr char32_t kErrorGlyph = 0xE000;

// Text the popup fills in itself (not a localised label: its texts carry the language's name).
Engine::TextElement* Text(const char* name, RectTransform* parent, Engine::Vector2 center, Engine::Vector2 size, float fontSize,
    Engine::Color color)
{
    auto* text = Box(name, parent, center, size)->gameObject()->AddComponent<Engine::TextElement>();
    text->SetFontSize(fontSize);
    text->SetColor(color);
    // The label of a button lies over its background and would otherwise stand in the way of the
    // taps.
    text->SetRaycastTarget(false);
    text->SetHorizontalAlignment(Engine::HorizontalAlignment::Center);
    text->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
    return text;
}

// The primary button along the panel's bottom, its label the popup's own text.
Engine::UI::Button* PrimaryButton(const char* name, RectTransform* panel, Engine::TextElement*& label)
{
    const Engine::Vector2 size { kInnerWidth, 160 };
    // Half the height is added because Box places by the centre: the button's lower edge ends one
    // margin above the panel's. Every button made here gets this same place.
    auto* rect = Box(name, panel, { 0, -kPanelSide / 2 + kMargin + size.y / 2 }, size);
    auto* background = rect->gameObject()->AddComponent<Image>();
    background->SetColor(Palette::primary);
    background->SetCornerRadius(kCornerRadius);
    auto* button = rect->gameObject()->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(background);
    // Hands the label back through the reference, so the caller's pointer is valid only after this
    // call.
    label = Text("Text", rect, { 0, 0 }, { size.x - 2 * kMargin, size.y }, 36, Palette::white);
    return button;
}

}

void BuildPopupMissingFont(Engine::GameObject& page)
{
    auto* pageRect = OwnRect(page);
    // Added before the controls, as the click handlers below are bound to it.
    auto* popup = page.AddComponent<PopupMissingFontManager>();

    auto* panel = Box("Panel", pageRect, { 0, 0 }, { kPanelSide, kPanelSide });
    auto* background = panel->gameObject()->AddComponent<Image>();
    background->SetColor(Palette::white);
    background->SetCornerRadius(kCornerRadius);

    const float top = kPanelSide / 2;
    // The same value serves for x and y because the panel is square. It puts the cross's top and
    // right edges half a margin inside the panel.
    auto* cross = Box("CloseButton", panel, { top - kMargin / 2 - kTouchTarget / 2, top - kMargin / 2 - kTouchTarget / 2 },
        { kTouchTarget, kTouchTarget });
    auto* crossDisc = cross->gameObject()->AddComponent<Image>();
    crossDisc->SetColor(Palette::hairline);
    crossDisc->SetCornerRadius(kTouchTarget / 2);
    Icon("icon", cross, { 0, 0 }, kCloseGlyph, 64, Palette::primary);
    auto* crossButton = cross->gameObject()->AddComponent<Engine::UI::Button>();
    crossButton->SetTargetGraphic(crossDisc);
    Bind<PopupMissingFontManager>(crossButton, popup, [](PopupMissingFontManager& p) { p.OnCrossCloseButton(); });

    // Shared by the initial, failed and done icons, so the picture changes in place from stage to
    // stage.
    const Engine::Vector2 iconAt { 0, top - kMargin - 100 };
    popup->initialIcon = Icon("InitialIcon", panel, iconAt, kDownloadGlyph, 128, Palette::primary)->gameObject();
    popup->downloadIsFailed = Icon("DownloadIsFailed", panel, iconAt, kErrorGlyph, 128, Palette::primary)->gameObject();
    auto* done = Disc("DownloadIsDone", panel, 176, Palette::accent);
    // Disc takes no position, so it is moved here; the check mark is its child and goes with it.
    done->rectTransform()->SetAnchoredPosition(iconAt);
    Icon("icon", done->rectTransform(), { 0, 0 }, kCheckGlyph, 120, Palette::primary);
    popup->downloadIsDone = done->gameObject();
    popup->cautiontext = Icon("CautionText", panel, { 0, iconAt.y - 130 }, kWarningGlyph, 48, Palette::secondaryText)->gameObject();

    // Spans y -120 to 140, which takes in the progress bar (26 to 54) and its text (-75 to -5).
    // The file size below starts at -135 and stays clear of it.
    popup->warningInformation = Text("WarningInformation", panel, { 0, 10 }, { kInnerWidth, 260 }, kBodySize, Palette::text);
    popup->sizeOfFileToDownload = Text("SizeOfFileToDownload", panel, { 0, -190 }, { kInnerWidth, 110 }, kCaptionSize, Palette::secondaryText);

    // The progress bar fills from one side and empties towards the other while the files come.
    auto* loader = Box("Loader", panel, { 0, 40 }, { 600, 28 });
    auto* track = loader->gameObject()->AddComponent<Image>();
    track->SetColor(Palette::hairline);
    track->SetCornerRadius(14);
    // As large as the track and drawn over it; the fill amount decides how much shows. At 0.25 it
    // would cover 150 of the 600, and at 0 the bar looks empty.
    auto* fill = Box("Fill", loader, { 0, 0 }, { 600, 28 })->gameObject()->AddComponent<Image>();
    fill->SetColor(Palette::accent);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    popup->loader = loader->gameObject();
    popup->progressFileDownload = Text("ProgressFileDownload", panel, { 0, -40 }, { kInnerWidth, 70 }, kBodySize, Palette::text);

    Engine::TextElement* downloadLabel = nullptr;
    auto* download = PrimaryButton("DownloadButton", panel, downloadLabel);
    popup->downloadButtonText = downloadLabel;
    Bind<PopupMissingFontManager>(download, popup, [](PopupMissingFontManager& p) { p.DownloadAllFontFileForLang(); });
    Engine::TextElement* doneLabel = nullptr;
    auto* doneButton = PrimaryButton("DoneButton", panel, doneLabel);
    // Replaces the size of 36 that PrimaryButton gives its labels.
    doneLabel->SetFontSize(kBodySize);
    // The field holds the button's label, a text element, and not the button itself.
    popup->doneCloseButton = doneLabel;
    Bind<PopupMissingFontManager>(doneButton, popup, [](PopupMissingFontManager& p) { p.ClosePopup(); });
    // It lies exactly over the download button and was created later, so left on it would cover
    // that button from the start.
    doneButton->gameObject()->SetActive(false);
}

}
