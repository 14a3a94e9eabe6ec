#include "Scene/ScreenResultatLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Scene/BarLayout.h"
#include "Scene/ConfidenceLayout.h"
#include "Scene/ExportLayout.h"
#include "Scene/IconGlyphs.h"
#include "Scene/LayoutHelpers.h"
#include "Scene/PopUpAskForPageLayout.h"
#include "Scene/PopupSettingsLayout.h"
#include "Scripts/Managers/PdfNavigatorManager.h"
#include "Scripts/Managers/PdfResultNavigator.h"
#include "Scripts/Screens/PopUpAskForPage.h"
#include "Scene/SimplifyLayout.h"
#include "Scripts/Screens/ResultPageTurner.h"
#include "Scripts/Screens/ScreenCaptureProcessingManager.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/AutoScroller.h"
#include "Scripts/Tools/Language/ResultTranslationManager.h"
#include "Scripts/Tools/Speech/SpeechManager.h"
#include "Scripts/Tools/Language/AlphabetLanguageDictionary.h"
#include "Scripts/Tools/Rendering/GradientColoring.h"
#include "Scripts/Tools/Rendering/MarkHighlighter.h"
#include "Scripts/UI/MultiScrollRect.h"

#include <functional>
#include <vector>

namespace Scene {

namespace {

using Corvane::Scripts::Managers::PdfNavigatorManager;
using Corvane::Scripts::Managers::PdfResultNavigator;
using Corvane::Scripts::Screens::ScreenResultatManager;
using Corvane::Scripts::Tools::Language::ResultTranslationManager;
using Engine::UI::Button;
using Engine::UI::Image;
using Engine::UI::RectTransform;


// Six buttons share the bottom bar: on the portrait page each keeps a touch target's width and a small gap.
constexpr int kBottomButtons = 6;
constexpr float kBottomButtonWidth = 156;
// The top bar of a PDF, left to right, each a touch target: back, previous, the page field, "/ N", next, page
// view, share (the export's). In portrait they fill the bar from margin to margin; the row keeps its place from
// the bar's middle in landscape.
constexpr float kPageViewWidth = 136;
constexpr float kPageRowWidth = kPortraitWidth - 2 * kMargin - 2 * kBarButtonWidth - kPageViewWidth;
constexpr float kPageRowX = kMargin + kBarButtonWidth + kPageRowWidth / 2 - kPortraitWidth / 2;
constexpr float kPageStepX = kPageRowWidth / 2 - kTouchTarget / 2;
constexpr float kPageFieldX = -46;
constexpr float kPageCountX = 80;
constexpr float kPageCountWidth = 72;

enum class PageShape { Portrait, Landscape };

// The translation label: a white pill of caption text, two lines at most, a gap above the bottom bar (or above a
// PDF's page navigator: the manager places the popup's foot).
constexpr float kLabelHeight = 112;
constexpr float kLabelTextSize = kCaptionSize;
constexpr float kLabelEdge = 4;


// The scroll view between the bars, with the text and, drawn under it, the bands of its marks.
void BuildReader(RectTransform* pageRect, ScreenResultatManager* manager)
{
    auto* view = RectTransform::Create("ReaderView", pageRect);
    view->Stretch();
    view->SetOffsetMin({ 0, kBottomBarHeight });
    view->SetOffsetMax({ 0, -kTopBarHeight });
    view->gameObject()->AddComponent<Image>()->SetColor(Palette::clear); // takes the drags
    view->gameObject()->AddComponent<Engine::UI::RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<Corvane::Scripts::UI::MultiScrollRect>();
    scroll->SetHorizontal(false);

    auto hang = [view](const char* name) {
        auto* layer = RectTransform::Create(name, view);
        layer->SetAnchors({ 0, 1 }, { 1, 1 });
        layer->SetPivot({ 0.5f, 1 });
        layer->SetOffsetMin({ kMargin, 0 });
        layer->SetOffsetMax({ -kMargin, 0 });
        return layer;
    };
    auto* marksRect = hang("Highlighter");
    auto* marks = marksRect->gameObject()->AddComponent<MarkHighlighter>();
    marks->SetRaycastTarget(false);
    auto* textRect = hang("DetectedText");
    auto* text = textRect->gameObject()->AddComponent<Engine::TextElement>();
    const std::string readingFont = Corvane::Scripts::Tools::Language::AlphabetLanguageDictionary().GetFontCompleteName(0, "fontID");
    text->SetFont(readingFont);
    text->SetDefaultFont(readingFont);
    text->SetMargin({ 0, kMargin, 0, kMargin });
    text->SetRaycastTarget(false);
    textRect->gameObject()->AddComponent<Engine::UI::ContentSizeFitter>()->SetVerticalFit(Engine::UI::ContentSizeFitter::FitMode::PreferredSize);
    auto* gradient = textRect->gameObject()->AddComponent<Corvane::Scripts::UI::GradientColoring>();
    gradient->textComponent = text;
    marks->textElement = text;
    scroll->SetContents({ textRect, marksRect });

    auto* scroller = pageRect->gameObject()->AddComponent<Corvane::Scripts::Tools::AutoScroller>();
    scroller->scrollRect = scroll;
    scroller->text = text;

    manager->detectedTextUI = text;
    manager->markHighlighter = marks;
    manager->scrollRectReader = scroll;
    manager->autoScroller = scroller;
}

// A number in the top bar's page row, white on dark.
Engine::TextElement* PageNumber(const char* name, RectTransform* parent, float x, float width)
{
    auto* rect = Box(name, parent, { x, 0 }, { width, kTouchTarget });
    auto* text = rect->gameObject()->AddComponent<Engine::TextElement>();
    text->SetFontSize(kBodySize);
    text->SetColor(Palette::white);
    text->SetRaycastTarget(false);
    text->SetHorizontalAlignment(Engine::HorizontalAlignment::Center);
    text->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
    return text;
}

Button* PageStepButton(const char* name, RectTransform* parent, float x, char32_t glyph)
{
    auto* rect = Box(name, parent, { x, 0 }, { kTouchTarget, kTouchTarget });
    rect->gameObject()->AddComponent<Image>()->SetColor(Palette::clear); // the touch area
    return IconButton(rect, Icon("icon", rect, { 0, 0 }, glyph, 80, Palette::white));
}

// The page navigation of an imported PDF: the page row in the top bar, the page-view button beside share, and
// the page picker over everything under the bar (hidden until a PDF is read).
void BuildPdfNavigation(RectTransform* pageRect, RectTransform* top, ScreenResultatManager* manager, const std::vector<Button*>& blocked)
{
    auto* navigator = manager->gameObject()->AddComponent<PdfResultNavigator>();
    navigator->screenResultatManager = manager;
    for (auto* button : blocked)
        navigator->buttonsToDisableWhenViewingPDF.push_back(button);

    auto* row = Box("PdfNavigator", top, { kPageRowX, 0 }, { kPageRowWidth, kTouchTarget });
    auto* rowScript = row->gameObject()->AddComponent<PdfNavigatorManager>();
    auto* previous = PageStepButton("PrevButton", row, -kPageStepX, kPreviousGlyph);
    Bind(previous, navigator, [](PdfResultNavigator& n) { n.OnPreviousPdfPageClick(); });
    auto* next = PageStepButton("NextButton", row, kPageStepX, kNextGlyph);
    Bind(next, navigator, [](PdfResultNavigator& n) { n.OnNextPdfPageClick(); });

    auto* fieldRect = Box("PageInput", row, { kPageFieldX, 0 }, { kTouchTarget, kTouchTarget });
    auto* fieldImage = fieldRect->gameObject()->AddComponent<Image>();
    fieldImage->SetColor(Palette::white);
    fieldImage->SetCornerRadius(kCornerRadius);
    auto* fieldLabel = PageNumber("Text", fieldRect, 0, kTouchTarget);
    fieldLabel->SetColor(Palette::text);
    auto* field = PageNumberField(fieldRect, fieldImage, fieldLabel, [weak = Engine::WeakPtr<PdfResultNavigator>(navigator)](const std::string& text) {
        if (weak)
            weak->OnValueEditEnd(text);
    });
    const float slashLeft = kPageFieldX + kTouchTarget / 2, slashRight = kPageCountX - kPageCountWidth / 2;
    PageNumber("Slash", row, (slashLeft + slashRight) / 2, slashRight - slashLeft)->SetText("/");
    auto* total = PageNumber("TotalPages", row, kPageCountX, kPageCountWidth);

    rowScript->prevButton = previous->gameObject();
    rowScript->nextButton = next->gameObject();
    rowScript->pageInput = field;
    rowScript->totalPageOutput = total;
    navigator->pdfNavigator = row->gameObject();
    row->gameObject()->SetActive(false);

    auto* view = BarButton("PageViewButton", top, 1, -kMargin - kBarButtonWidth - kPageViewWidth / 2, kPageViewGlyph, "Page", kTopBarHeight - 8,
        kPageViewWidth);
    Bind(view, navigator, [](PdfResultNavigator& n) { n.OnSwitchPDFViewClick(); });
    navigator->switchPdfViewButton = view->gameObject();
    view->gameObject()->SetActive(false);

    auto* area = RectTransform::Create("PdfViewArea", pageRect);
    area->Stretch();
    area->SetOffsetMax({ 0, -kTopBarHeight });
    auto* picker = BuildPopUpAskForPage(area, [weak = Engine::WeakPtr<PdfResultNavigator>(navigator)] {
        if (weak)
            weak->ConfirmPageInput();
    });
    auto* pickerScript = picker->GetComponent<Corvane::Scripts::Screens::PopUpAskForPage>();
    pickerScript->resultNavigator = navigator;
    navigator->popupAskForPage = pickerScript;
}

struct Bars {
    RectTransform* top = nullptr;
    // The bottom bar's buttons, which act on the text: blocked while a PDF page view covers it.
    std::vector<Button*> pageButtons;
};

Bars BuildBars(RectTransform* pageRect, ScreenResultatManager* manager, PageShape shape)
{
    auto* top = Bar("TopMenu", pageRect, kTopBarHeight, 1);
    auto* back = BarButton("BackButton", top, 0, kMargin + kBarButtonWidth / 2, kBackGlyph, "Back", kTopBarHeight - 8);
    Bind(back, manager, [](ScreenResultatManager& m) { m.OnBackButtonClick(); });

    auto* bottom = Bar("BottomMenu", pageRect, kBottomBarHeight, 0);
    const float height = kBottomBarHeight - 16;
    // Portrait: spread over the bar; landscape: grouped in the middle, at the portrait spacing.
    const float pitch = (kPortraitWidth - 2 * kMargin) / kBottomButtons;
    auto place = [&](int slot, const char* name, char32_t glyph, const char* caption) {
        const float offset = (slot - (kBottomButtons - 1) / 2.0f) * pitch;
        return BarButton(name, bottom, 0.5f, shape == PageShape::Portrait ? offset : offset * 1.25f, glyph, caption, height, kBottomButtonWidth);
    };
    auto* speech = place(0, "SpeechButton", kPlayGlyph, "Read aloud");
    Bind(speech, manager, [](ScreenResultatManager& m) { m.StartSpeech(); });
    auto* pause = place(0, "PauseButton", kPauseGlyph, "Pause");
    Bind(pause, manager, [](ScreenResultatManager& m) { m.PauseSpeech(); });
    pause->gameObject()->SetActive(false);

    auto* translate = place(1, "TranslateButton", kTranslateGlyph, "Translate");
    Bind(translate, manager, [](ScreenResultatManager& m) { m.StartTranslate(); });
    // Exactly one of the two indicators is on: an accent line under the icon while the translation is shown.
    auto* on = Box("TranslationOn", translate->rectTransform(), { 0, 4 }, { 72, 8 });
    auto* onImage = on->gameObject()->AddComponent<Image>();
    onImage->SetColor(Palette::accent);
    onImage->SetCornerRadius(4);
    onImage->SetRaycastTarget(false);
    on->gameObject()->SetActive(false);
    // The source text: a short quiet dash, so the two states differ in shape as well as colour.
    auto* off = Box("TranslationOff", translate->rectTransform(), { 0, 4 }, { 24, 8 });
    auto* offImage = off->gameObject()->AddComponent<Image>();
    offImage->SetColor(Engine::Color(Palette::hairline.r, Palette::hairline.g, Palette::hairline.b, Palette::disabledAlpha));
    offImage->SetCornerRadius(4);
    offImage->SetRaycastTarget(false);

    auto* settings = place(2, "SettingsButton", kTuneGlyph, "Settings");
    Bind(settings, manager, [](ScreenResultatManager& m) { m.SwitchSettingsPopup(); });
    auto* simplify = place(3, "SimplifyButton", kAutoFixGlyph, "Simplify");
    Bind(simplify, manager, [](ScreenResultatManager& m) { m.Simplify(); });
    auto* exportButton = place(4, "ExportButton", kDownloadGlyph, "Export");
    Bind(exportButton, manager, [](ScreenResultatManager& m) { m.GeneratePDFButton(ScreenResultatManager::ExportPurpose::Download); });
    auto* turn = place(5, "TurnButton", kRotationGlyph, "Turn");
    Bind(turn, manager, [](ScreenResultatManager& m) { m.OnTurnButton(); });

    manager->SpeechButton = speech;
    manager->PauseButton = pause;
    manager->translateButton = translate;
    manager->translationOn = on->gameObject();
    manager->translationOff = off->gameObject();
    return { top, { speech, pause, translate, settings, simplify, exportButton, turn } };
}

// The font-loading overlay: a small white panel with a bar that runs to and fro over the text while a font
// bundle opens.
void BuildFontLoading(RectTransform* pageRect, ScreenResultatManager* manager)
{
    auto* overlay = Box("LoadingContentPopup", pageRect, { 0, 0 }, { 680, 160 });
    auto* panel = overlay->gameObject()->AddComponent<Image>();
    panel->SetColor(Palette::white);
    panel->SetCornerRadius(kCornerRadius);
    auto* track = Box("Track", overlay, { 0, 0 }, { 560, 28 })->gameObject()->AddComponent<Image>();
    track->SetColor(Palette::hairline);
    track->SetCornerRadius(14);
    auto* fill = Box("LoadingImage", track->rectTransform(), { 0, 0 }, { 560, 28 })->gameObject()->AddComponent<Image>();
    fill->SetColor(Palette::accent);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    manager->loadingContentPopup = overlay->gameObject();
    manager->LoadingImage = fill;
    overlay->gameObject()->SetActive(false);
}

void BuildTranslationLabel(RectTransform* pageRect, ResultTranslationManager* translation)
{
    auto* popup = RectTransform::Create("TraductionToLabelPopup", pageRect);
    popup->SetAnchors({ 0.5f, 0 }, { 0.5f, 0 });
    popup->SetPivot({ 0.5f, 0 });
    popup->SetSizeDelta({ kTextWidth, kLabelHeight + kCornerRadius });
    popup->SetAnchoredPosition({ 0, kBottomBarHeight });
    auto* pill = RectTransform::Create("Panel", popup);
    pill->SetAnchors({ 0, 1 }, { 1, 1 });
    pill->SetPivot({ 0.5f, 1 });
    pill->SetSizeDelta({ 0, kLabelHeight });
    pill->SetAnchoredPosition({ 0, 0 });
    // A hairline edge: on the reader's own white the pill would not show where it ends.
    auto* edge = pill->gameObject()->AddComponent<Image>();
    edge->SetColor(Palette::hairline);
    edge->SetCornerRadius(kCornerRadius);
    edge->SetRaycastTarget(false);
    auto* fillRect = RectTransform::Create("Fill", pill);
    fillRect->Stretch();
    fillRect->SetOffsetMin({ kLabelEdge, kLabelEdge });
    fillRect->SetOffsetMax({ -kLabelEdge, -kLabelEdge });
    auto* background = fillRect->gameObject()->AddComponent<Image>();
    background->SetColor(Palette::white);
    background->SetCornerRadius(kCornerRadius - kLabelEdge);
    background->SetRaycastTarget(false);
    auto* textRect = RectTransform::Create("Label", pill);
    textRect->Stretch();
    textRect->SetOffsetMin({ kCornerRadius, 0 });
    textRect->SetOffsetMax({ -kCornerRadius, 0 });
    auto* text = textRect->gameObject()->AddComponent<Engine::TextElement>();
    text->SetFontSize(kLabelTextSize);
    text->SetColor(Palette::text);
    text->SetRaycastTarget(false);
    text->SetHorizontalAlignment(Engine::HorizontalAlignment::Center);
    text->SetVerticalAlignment(Engine::VerticalAlignment::Middle);
    popup->gameObject()->SetActive(false);
    translation->traductionToLabelPopup = popup->gameObject();
    translation->traductionToLabel = text;
}

void Build(Engine::GameObject& page, PageShape shape)
{
    auto* pageRect = OwnRect(page);
    pageRect->Stretch();
    auto* background = page.GetComponent<Image>();
    if (!background)
        background = page.AddComponent<Image>();
    background->SetColor(Palette::white);

    auto* manager = page.AddComponent<ScreenResultatManager>();
    manager->textBackground = background;
    // After the page's component: read-aloud takes its page when it wakes.
    manager->speechManager = page.AddComponent<Corvane::Scripts::Tools::Speech::SpeechManager>();
    auto* translation = page.AddComponent<ResultTranslationManager>();
    translation->screenResultatManager = manager;
    manager->translationManager = translation;
    BuildReader(pageRect, manager);
    BuildTranslationLabel(pageRect, translation);
    const Bars bars = BuildBars(pageRect, manager, shape);
    translation->translateButton = manager->translateButton;
    translation->translationOn = manager->translationOn;
    translation->translationOff = manager->translationOff;
    // Over the text and its bars (the information page covers the whole result page), under the popups.
    BuildConfidenceControls(*pageRect, *manager);
    // Under the top bar: the tutorial's leave button stands there, apart from the popup and its close button.
    manager->PopupSettings = BuildPopupSettings(pageRect, shape == PageShape::Portrait ? PopupColumns::One : PopupColumns::Two, PopupTop::BelowTopBar);
    BuildExportControls(*pageRect, *manager);
    BuildFontLoading(pageRect, manager);
    BuildSimplifyControls(*pageRect, *manager);
    BuildPdfNavigation(pageRect, bars.top, manager, bars.pageButtons);
    if (manager->PopupSettings)
        manager->scrollRectSettings = manager->PopupSettings->GetComponentInChildren<Engine::UI::ScrollRect>(Engine::GameObject::Inactive::Include);
    if (auto* parent = page.parent(); parent) {
        if (auto* processing = parent->FindChild("Screen_CaptureProcessing"))
            manager->captureScript = processing->GetComponent<Corvane::Scripts::Screens::ScreenCaptureProcessingManager>();
    }
    page.AddComponent<Corvane::Scripts::Screens::ResultPageTurner>()->page = manager;
}

}

void BuildScreenResultat(Engine::GameObject& page) { Build(page, PageShape::Portrait); }
void BuildScreenResultatLandscape(Engine::GameObject& page) { Build(page, PageShape::Landscape); }

}
