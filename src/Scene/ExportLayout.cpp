/*
 * Builds the two ends of the PDF export. BuildResultRendering makes a text and its mark layer
 * under one root and hands them to the ResultRendering component. BuildExportControls gives a
 * result page its share button and a hidden message popup, sends their taps to the page's manager
 * and stores the popup's parts in the manager's fields.
 */
#include "Scene/ExportLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Scene/BarLayout.h"
#include "Scene/IconGlyphs.h"
#include "Scene/LayoutHelpers.h"
#include "Scene/Palette.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Screens/ScreenShareManager.h"
#include "Scripts/Tools/Language/AlphabetLanguageDictionary.h"
#include "Scripts/Tools/Rendering/GradientColoring.h"
#include "Scripts/Tools/Rendering/MarkHighlighter.h"
#include "Scripts/Tools/Rendering/ResultRendering.h"

namespace Scene {

namespace {

using Corvane::Scripts::Screens::ScreenResultatManager;
using Engine::UI::RectTransform;


}

void BuildResultRendering(Engine::GameObject& holder)
{
    auto* rendering = holder.AddComponent<Corvane::Scripts::Tools::Rendering::ResultRendering>();
    // The strips' root: its top edge is the text's top edge; the export makes it as tall as its strips.
    auto* root = RectTransform::Create("ExportCamera", &holder);
    // With the pivot on the top edge, a change of height moves only the bottom edge, so the layers
    // hung from the top stay in place.
    root->SetPivot({ 0.5f, 1 });
    root->SetSizeDelta({ kExportTextWidth, 770 });
    // Hangs a layer from the root's top edge. The anchors span the full width and the width delta
    // is 0, so the layer is 523 wide like its root; the height of 1 is only a starting value.
    auto hang = [root](const char* name) {
        auto* layer = RectTransform::Create(name, root);
        layer->SetAnchors({ 0, 1 }, { 1, 1 });
        layer->SetPivot({ 0.5f, 1 });
        layer->SetSizeDelta({ 0, 1 });
        return layer;
    };
    auto* marks = hang("Highlighter")->gameObject()->AddComponent<MarkHighlighter>();
    marks->SetRaycastTarget(false);
    auto* text = hang("ExportText")->gameObject()->AddComponent<Engine::TextElement>();
    const std::string readingFont = Corvane::Scripts::Tools::Language::AlphabetLanguageDictionary().GetFontCompleteName(0, "fontID");
    text->SetFont(readingFont);
    // The same font is set as the current and the default one, so both start from dictionary entry
    // 0.
    text->SetDefaultFont(readingFont);
    text->SetRaycastTarget(false);
    auto* gradient = text->gameObject()->AddComponent<Corvane::Scripts::UI::GradientColoring>();
    gradient->textComponent = text;
    // The highlighter is created before the text, so the link between them can only be made here.
    marks->textElement = text;
    rendering->textOCRResult = text;
    rendering->camOCRResult = root->gameObject();
    rendering->markHighlighter = marks;
}

void BuildExportControls(RectTransform& page, ScreenResultatManager& manager)
{
    // A page without a "TopMenu" child gets no share button, but still gets the popup.
    if (auto* top = page.gameObject()->FindChild("TopMenu")) {
        auto* share = BarButton("ShareButton", RectTransform::Of(top), 1, -(kMargin + kBarButtonWidth / 2), kShareGlyph, "Share", kTopBarHeight - 8);
        Bind(share, &manager, [](ScreenResultatManager& m) { m.GeneratePDFButton(ScreenResultatManager::ExportPurpose::Share); });
    }
    const PopupParts parts = Popup("PopupDownloadComplete", &page, { kTextWidth, 640 }, "PDF export", "You can find it in your <b>Downloads</b>.");
    // A tap beside the panel closes the message; the panel itself takes its taps.
    Bind(parts.popup->gameObject()->AddComponent<Engine::UI::Button>(), &manager, [](ScreenResultatManager& m) { m.DeactivatePopupMessage(); });
    // This button has no listener. It stops a tap on the panel from reaching the popup's button,
    // which would close the message.
    parts.panel->gameObject()->AddComponent<Engine::UI::Button>();
    auto* open = TextButton("OpenDownloadsButton", parts.panel, { 0, -120 }, "Open Downloads", ButtonKind::Primary);
    Bind(open, &manager, [](ScreenResultatManager& m) {
        m.OnOpenDownloadsClick();
        m.DeactivatePopupMessage();
    });
    auto* close = TextButton("CloseButton", parts.panel, { 0, -120 - kTouchTarget - 24 }, "Close", ButtonKind::Quiet);
    Bind(close, &manager, [](ScreenResultatManager& m) { m.DeactivatePopupMessage(); });
    manager.popupDownloadComplete = parts.popup->gameObject();
    // Relies on Popup naming its message label "Text"; the two names must change together.
    manager.popupDownloadCompleteTMP = parts.panel->gameObject()->FindChild("Text")->GetComponent<Engine::TextElement>();
    // The buttons are handed over as separate objects, so the manager can show or hide each on its
    // own.
    manager.popupDownloadAndroidOpenFiles = open->gameObject();
    manager.popupDownloadIosClose = close->gameObject();
}

}
