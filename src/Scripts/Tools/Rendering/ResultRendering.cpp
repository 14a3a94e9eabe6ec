/*
 * Exports the adapted text as a PDF, cut into strips of at most maxPdfHeight. GenerateResultImages
 * dresses the export element and starts Generate, which waits for the font, measures the text and
 * plans the strips. Update then records them one at a time; after the last one the list goes to a
 * PdfCreator and a coroutine moves or shares the file. currentScriptPart joins these stages: -1
 * means nothing to capture, and Generate sets it to 0 once the layout is final. m_running spans
 * the whole run and is cleared in EndExport.
 */
#include "Scripts/Tools/Rendering/ResultRendering.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Wait.h"
#include "Engine/Text/RichText.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/AreaRenderer.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Platform/Folders/IFolders.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Screens/ScreenShareManager.h"
#include "Scripts/Tools/Language/AlphabetLanguageDictionary.h"
#include "Scripts/Tools/Rendering/ExportPace.h"
#include "Scripts/Tools/Rendering/GradientColoring.h"
#include "Scripts/Tools/Rendering/MarkHighlighter.h"
#include "Scripts/Tools/Rendering/RenderedTextManager.h"
#include "Scripts/Tools/Restriction/ResultRenderRestriction.h"
#include "Scripts/Tools/Router/PageRouter.h"
#include "Scripts/Tools/Sharing/ClipboardExtension.h"
#include "Scripts/Tools/Sharing/PdfCreator.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"
#include "Scripts/Tools/Wrappers/FileMoverWrapper.h"
#include "Scripts/UI/LoaderManager.h"

#include <cmath>
#include <ctime>
#include <filesystem>

namespace Corvane::Scripts::Tools::Rendering {

using Storage::SettingsAccess;

namespace {

// A font bundle that never arrives must not keep the loader up: measuring waits this long at most.
constexpr float kFontWaitLimit = 10;
// Rows rendered first at a strip's bottom to find the text its lower edge cuts; doubled until a background row shows.
constexpr int kFirstBottomRows = 64;

// The whole parts of the font-size slider's bounds in the reading-settings popup of the result page in use.
std::pair<float, float> FontSizeSliderBounds()
{
    auto* page = Screens::ResultPageInUse::Get();
    Engine::GameObject* popup = page ? page->PopupSettings.get() : nullptr;
    if (popup) {
        // Inactive objects are searched too, because the popup's sliders have to be found while it
        // is closed.
        for (auto* slider : popup->GetComponentsInChildren<Engine::UI::Slider>(Engine::GameObject::Inactive::Include)) {
            if (slider->gameObject()->name() == "FontSizeSlider")
                return { std::trunc(slider->minValue()), std::trunc(slider->maxValue()) };
        }
    }
    // Used when there is no result page, no popup, or no slider of that name in it.
    return { ResultRendering::kDefaultFontSizeMin, ResultRendering::kDefaultFontSizeMax };
}

std::string FontPrefix(const std::string& fontName, const std::string& size) { return "<font=\"" + fontName + "\">" + size; }

}

void ResultRendering::Awake()
{
    instance.Set(this);
    auto& sources = UI::LoaderManager::sources;
    // These lambdas capture nothing and look the instance up at each call, so the loader gets 0,
    // -1 or false when there is none. The cleanup below takes them out again when this component
    // is destroyed.
    sources.renderTotalScriptPart = [] { return instance ? instance->totalScriptPart : 0; };
    sources.renderCurrentScriptPart = [] { return instance ? instance->currentScriptPart : -1; };
    sources.pdfCurrentScriptPart = [] { return Sharing::PdfCreator::instance ? Sharing::PdfCreator::instance->currentScriptPart : -1; };
    sources.isExportRunning = [] { return instance && instance->isExporting(); };
    AddDestroyCleanup([] {
        auto& s = UI::LoaderManager::sources;
        s.renderTotalScriptPart = nullptr;
        s.renderCurrentScriptPart = nullptr;
        s.pdfCurrentScriptPart = nullptr;
        s.isExportRunning = nullptr;
    });
}

void ResultRendering::OnDestroy() { DeletePDFFromAppData(); }

bool ResultRendering::CustomBackground() const { return SettingsAccess::TryGetBool("customBackgroundForExportEnabled"); }

// Maps the reader's range min..max linearly onto min..kExportMaxFontSize. With bounds 20 and 60, a
// size of 40 lands halfway between 20 and kExportMaxFontSize, while 20 stays 20. Nothing is
// clamped, so a size outside the bounds maps outside the range.
float ResultRendering::ExportFontSize(float s, float min, float max)
{
    // Equal bounds leave no range to map from.
    if (max == min)
        return s;
    return (s - min) / (max - min) * (kExportMaxFontSize - min) + min;
}

// Counts the rows from row 0 up to the first one that is background over its full width. If rows 0
// to 4 have something drawn and row 5 is plain, the result is 5; a plain row 0 gives 0. A result
// equal to the height means no plain row was found, which Capture takes as a sign to look higher.
int ResultRendering::CountTextRowsFromBottom(const Engine::Texture2D& rows, Engine::Color32 background)
{
    const auto pixels = rows.GetPixelData();
    const int width = rows.width();
    for (int y = 0; y < rows.height(); ++y) {
        for (int x = 0; x < width; ++x) {
            const Engine::Color32 p = pixels[size_t(y) * size_t(width) + size_t(x)];
            // Compared exactly, alpha included: one pixel of a letter's soft edge or of a mark's
            // band makes the row count as text.
            if (p.r != background.r || p.g != background.g || p.b != background.b || p.a != background.a)
                goto textRow;
        }
        return y;
    textRow:;
    }
    return rows.height();
}

// Returns true once the export has started, not when it is done; the outcome reaches the page
// later through EndExport. The return value is false when another export runs or something needed
// is missing.
bool ResultRendering::GenerateResultImages(ExportPurpose purpose, Screens::ScreenResultatManager* page)
{
    if (m_running) {
        Engine::Debug::LogWarning("Export on {0} refused: another export runs", page ? page->gameObject()->name() : "no page");
        return false;
    }
    isForSharing = purpose == ExportPurpose::Share;
    resultImages.clear();
    m_page = page;
    auto* element = textOCRResult.get();
    auto* root = camOCRResult.get();
    auto* rendered = RenderedTextManager::instance.get();
    if (!element || !root || !rendered || !page || !page->detectedTextUI) {
        Engine::Debug::LogError("Export not started: {0} is missing", !element || !root ? "the export element" : rendered ? "the result page" : "the adapted text");
        // EndExport does nothing unless a run is open, so one is opened here just to have it
        // report the failure on the page.
        m_running = true;
        EndExport(ExportOutcome::Failed, "The PDF could not be made.");
        return false;
    }
    m_running = true;
    totalScriptPart = 0;
    // Keeps Update from capturing while Generate is still waiting and measuring.
    currentScriptPart = -1;
    root->SetActive(true);
    Sharing::ClipboardExtension::CopyToClipboard(Engine::RichText::Unescape(rendered->originalText));
    // Fixed once for the run: the row counting in Capture and the PdfCreator must work with the
    // same background, or plain rows would be taken for text.
    cameraBackground = CustomBackground() ? rendered->backgroundColor : Engine::Color::white();
    // Has to come before SetTextAndAttribute: this call replaces the element's whole text, and the
    // next one puts the font and size tags in front of it. The other way round, those tags would
    // be lost.
    ApplyExportTextSettings();
    SetTextAndAttribute(page->detectedTextUI->horizontalAlignment(), page->detectedTextUI->isRightToLeftText() ? Engine::TextDirection::RightToLeft : Engine::TextDirection::LeftToRight);
    static_cast<void>(StartCoroutine(Generate()));
    return true;
}

void ResultRendering::SetTextMeshVisualProperties(Engine::TextElement* element, TextTarget target)
{
    auto* rendered = RenderedTextManager::instance.get();
    if (!element || !rendered)
        return;
    element->SetText(rendered->adaptedText);
    ApplySizeColourAndSpacing(*element, target);
}

// Leaves the text alone, unlike SetTextMeshVisualProperties, so Generate can call it again without
// dropping the font tags. The result page takes the reader's size and colour as they are; the
// export takes the mapped size, and black unless the reader's background is exported.
void ResultRendering::ApplySizeColourAndSpacing(Engine::TextElement& element, TextTarget target)
{
    auto* rendered = RenderedTextManager::instance.get();
    if (!rendered)
        return;
    const float s = float(rendered->textFontSize);
    if (target == TextTarget::ResultPage) {
        element.SetFontSize(s);
        element.SetColor(rendered->textColor);
    } else {
        const auto [min, max] = FontSizeSliderBounds();
        element.SetFontSize(ExportFontSize(s, min, max));
        element.SetColor(CustomBackground() ? rendered->textColor : Engine::Color::black());
    }
    element.SetCharacterSpacing(float(rendered->textCharacterSpacing));
    element.SetWordSpacing(float(rendered->textWordSpacing));
    element.SetLineSpacing(float(rendered->textLineSpacing));
    // The export element's text runs down from its top edge, past its rectangle, as far as it needs.
    if (auto* exportElement = textOCRResult.get())
        exportElement->SetMargin({ 0, 0, 0, 0 });
}

void ResultRendering::ApplyExportTextSettings()
{
    auto* element = textOCRResult.get();
    if (!element)
        return;
    SetTextMeshVisualProperties(element, TextTarget::Export);
    ArmGradient();
}

// Called once when the text is set and again after the strips are planned; needsRefresh is raised
// both times because text, size and colour have just been set anew.
void ResultRendering::ArmGradient()
{
    auto* element = textOCRResult.get();
    auto* gradient = element ? element->gameObject()->GetComponent<Corvane::Scripts::UI::GradientColoring>() : nullptr;
    if (!gradient)
        return;
    gradient->textComponent = element;
    gradient->activated = SettingsAccess::TryGetBool("gradientColorEnabled");
    // Black on white whatever the reader's colours: the light gradient, never line ends fading to white.
    gradient->backdrop = CustomBackground() ? Corvane::Scripts::UI::GradientColoring::Backdrop::ReaderSetting
                                            : Corvane::Scripts::UI::GradientColoring::Backdrop::Light;
    gradient->needsRefresh = true;
}

void ResultRendering::SetTextAndAttribute(Engine::HorizontalAlignment alignment, Engine::TextDirection direction)
{
    auto* element = textOCRResult.get();
    if (!element)
        return;
    const std::string key = "actualFontScript";
    // Two lookups in a chain: the setting names the current script, and that name is itself the
    // key under which the font's number is stored.
    const std::string script = SettingsAccess::TryGetString(key);
    const int fontId = SettingsAccess::TryGetInt(script, 0);
    const Language::AlphabetLanguageDictionary fonts;
    const std::string fontName = fonts.GetFontCompleteName(fontId, script);
    const std::string size = ResultRenderRestriction().IsCurrentFontNeedingSizeScaleUp() ? "<size=150%>" : "";
    element->SetHorizontalAlignment(alignment);
    element->SetVerticalAlignment(Engine::VerticalAlignment::Top);
    element->SetDirection(direction);
    // A downloadable font is left to the portrait page, which also gets the size tag. Any other
    // font is set at once, with the tags written in front of the text already on the element.
    if (fonts.IsLanguageDownloadable(fontId, script)) {
        if (auto* portrait = Screens::ResultPageInUse::Portrait())
            portrait->ApplyCustomFontAsset(element, fontName, size);
        element->ForceMeshUpdate();
    } else {
        element->SetFont(fontName);
        element->SetText(FontPrefix(fontName, size) + element->text());
    }
    // Kept for FontReady, which compares it with the font the element really has.
    m_fontName = fontName;
}

// True when no bundle is loading and the element's font name contains the expected one. The part
// up to the first backslash is dropped before comparing: "Latin\Sans" is looked for as "Sans".
bool ResultRendering::FontReady() const
{
    auto* element = textOCRResult.get();
    if (!element || SettingsAccess::TryGetBool("isLoadingAssetBundle"))
        return false;
    const size_t slash = m_fontName.find('\\');
    const std::string shortName = slash == std::string::npos ? m_fontName : m_fontName.substr(slash + 1);
    return element->font().find(shortName) != std::string::npos;
}

Engine::Routine ResultRendering::Generate()
{
    auto* element = textOCRResult.get();
    element->ForceMeshUpdate();
    co_await Engine::WaitForSeconds { 0.5f };
    // A downloaded font lands later: strips measured before it would have the wrong lines.
    const float deadline = Engine::Time::time() + kFontWaitLimit;
    // The deadline ends the wait even if the font never lands; the export then goes on with the
    // font the element has, after a warning.
    Engine::WaitUntil fontLoaded([this, deadline] { return FontReady() || Engine::Time::time() >= deadline; });
    co_await fontLoaded;
    // Fetched again because the objects may have been destroyed during the waits; the pointer
    // taken at the start cannot be relied on after a co_await.
    element = textOCRResult.get();
    auto* root = camOCRResult.get();
    if (!element || !root) {
        EndExport(ExportOutcome::Failed, "The PDF could not be made.");
        co_return;
    }
    if (!FontReady())
        Engine::Debug::LogWarning("Export: the font {0} is not on the export element yet; the strips use the one it has", m_fontName);
    // Lays the text out with the font now in place, so that the height read on the next line
    // belongs to it.
    element->ForceMeshUpdate();
    const ExportStripPlan plan = ExportStripPlan::For(element->GetRenderedValues().y);
    totalScriptPart = plan.total;
    lastTextureHeight = plan.lastHeight;
    resultImages.clear();
    resultImages.reserve(size_t(plan.total));
    // The root covers every strip: drawing is cut at its rectangle.
    if (auto* rect = Engine::UI::RectTransform::Of(root))
        rect->SetSizeDelta({ rect->sizeDelta().x, float(plan.total) * maxPdfHeight });
    co_await Engine::NextFrame {};

    if (!textOCRResult) {
        EndExport(ExportOutcome::Failed, "The PDF could not be made.");
        co_return;
    }
    // Size, colour and spacing are set again after the wait, without touching the text, so that
    // the font tags stay in it.
    ApplySizeColourAndSpacing(*textOCRResult, TextTarget::Export);
    ArmGradient();
    // Comes after the size and spacing because the highlighter measures the laid-out characters to
    // place its bands. It also replaces the element's text with one that has no style marks.
    if (markHighlighter)
        markHighlighter->DrawMarkTags(textOCRResult->text());
    co_await Engine::NextFrame {};
    // From here on Update captures strips. Set any earlier, the first strip could be taken before
    // the text and its bands are in their final state.
    currentScriptPart = 0;
    timeCounter = 0;
}

void ResultRendering::Update()
{
    ExportPace::Step(timeCounter, Engine::Time::deltaTime(), [this] { CaptureNextStrip(); });
}

// Takes one strip per call. With three parts, the calls at 0 and 1 use the full height and move
// on; the call at 2 uses lastTextureHeight, sets the index back to -1 and starts the PDF. With a
// single part the first call is already the last.
void ResultRendering::CaptureNextStrip()
{
    if (currentScriptPart == -1 || isCalculating)
        return;
    if (currentScriptPart < totalScriptPart - 1) {
        Capture(int(maxPdfHeight), currentScriptPart);
        ++currentScriptPart;
        return;
    }
    Capture(lastTextureHeight, currentScriptPart);
    currentScriptPart = -1;
    GeneratePDFAtDefaultPath();
    static_cast<void>(StartCoroutine(isForSharing ? ShareWhenWritten() : MoveWhenWritten()));
}

// Records where a strip lies and how many rows at its lower edge belong to a line of text that the
// edge cuts. The pixels rendered here serve that count and are not kept; the PdfCreator gets the
// strip list and the root object.
void ResultRendering::Capture(int textureH, int index)
{
    auto* root = camOCRResult.get();
    auto* rect = root ? Engine::UI::RectTransform::Of(root) : nullptr;
    if (!rect)
        return;
    isCalculating = true;
    ExportStrip strip { index, int(maxPdfHeight) * index, textureH, 0 };
    const Engine::Rect r = rect->rect();
    // Strips are counted down from the top while y grows upwards. For a rect with y -1500 and
    // height 3000, strip 1 of height 1000 starts 1000 below the top edge at 1500, so its bottom is
    // 1500 - 2000 = -500.
    const float bottom = r.y + r.height - float(strip.top + textureH);
    // Only the last strip keeps every row; the others need their bottom rows to find a line their edge cuts.
    if (index < totalScriptPart - 1) {
        const Engine::Color32 background = cameraBackground.ToColor32();
        // For a strip of 200 rows the tries are 64, 128 and 200. If the lowest 100 rows hold text,
        // the first try returns 64, all it had, and the second returns 100 and stops. The cap at
        // textureH ends the loop when no plain row exists.
        for (int rows = std::min(kFirstBottomRows, textureH);; rows = std::min(rows * 2, textureH)) {
            auto texture = Engine::UI::AreaRenderer::RenderArea(root, Engine::Rect(r.x, bottom, r.width, float(rows)), cameraBackground);
            strip.textRowsAtBottom = CountTextRowsFromBottom(*texture, background);
            if (strip.textRowsAtBottom < rows || rows == textureH)
                break;
        }
    }
    resultImages.push_back(strip);
    isCalculating = false;
}

// Builds the file name from the local time, clears what an earlier export may have left, and hands
// the strips to a new PdfCreator. The waiting coroutine finds that creator through its static
// instance, so this has to run before it starts.
void ResultRendering::GeneratePDFAtDefaultPath()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%d-%m_%H-%M-%S", &local);
    const auto folder = Platform::PlatformServices::Folders().DataFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    generatedPdfPath = (folder / (std::string("quilbo_") + stamp + ".pdf")).string();
    // The stamp is only exact to the second, so a file of the same name can exist. With the error
    // code passed in, a missing file does not throw.
    std::filesystem::remove(generatedPdfPath, error);
    // A creator from an earlier run is removed first, so that its finished or failed state is not
    // left beside the new one.
    if (auto* old = Sharing::PdfCreator::instance.get())
        Engine::GameObject::Destroy(old->gameObject());
    auto* holder = Engine::GameObject::Create("PdfCreator", gameObject());
    auto* creator = holder->AddComponent<Sharing::PdfCreator>();
    // The creator owns the strips from here; this array is only emptied.
    creator->ExportPdf(std::exchange(resultImages, {}), generatedPdfPath, camOCRResult.get(), cameraBackground);
}

// Removes the file at the last path generated; an empty path means no export got that far. A file
// already moved elsewhere just sets the error code, which is ignored.
void ResultRendering::DeletePDFFromAppData()
{
    if (generatedPdfPath.empty())
        return;
    std::error_code error;
    std::filesystem::remove(generatedPdfPath, error);
}

Engine::Routine ResultRendering::MoveWhenWritten()
{
    Engine::WeakPtr<Sharing::PdfCreator> creator = Sharing::PdfCreator::instance.get();
    // The weak pointer lets the wait end when the creator is destroyed too, which is then handled
    // as a failure like its own failed flag.
    Engine::WaitUntil written([creator] { return !creator || creator->pdfGenerated || creator->failed; });
    co_await written;
    if (!creator || creator->failed) {
        EndExport(ExportOutcome::Failed, "The PDF could not be made.");
        co_return;
    }
    Wrappers::FileMoverWrapper::MoveToAppFolder(generatedPdfPath, Wrappers::FileMoverWrapper::PdfKind::Export);
    // The mover reports through its static exportUri, so it is read straight after the move; an
    // empty value counts as not moved.
    const bool moved = !Wrappers::FileMoverWrapper::exportUri.empty();
    Engine::GameObject::Destroy(creator->gameObject());
    if (moved)
        EndExport(ExportOutcome::Moved, "You can find it in your <b>Downloads</b>.");
    else
        EndExport(ExportOutcome::Failed, "The PDF could not be put in your Downloads: it stays in the app's folder.");
}

// Does not wait for the file itself: it passes the plain text to the share manager and returns.
// EndExport is called here only when that manager is missing, so on the normal path this routine
// leaves the run open.
Engine::Routine ResultRendering::ShareWhenWritten()
{
    auto* share = Screens::ScreenShareManager::instance.get();
    auto* rendered = RenderedTextManager::instance.get();
    if (!share) {
        Engine::Debug::LogError("Export for sharing: no share manager");
        EndExport(ExportOutcome::Failed, "The PDF could not be shared.");
        co_return;
    }
    share->SharePDF(rendered ? Engine::RichText::Unescape(rendered->originalText) : std::string());
    co_return;
}

// Closes the run once; a second call returns at the guard, so the reader gets one message. Strips
// still held are dropped, and the loader is released only if it is waiting for this PDF.
void ResultRendering::EndExport(ExportOutcome outcome, const std::string& message)
{
    if (!m_running)
        return;
    m_running = false;
    currentScriptPart = -1;
    isCalculating = false;
    resultImages.clear();
    if (auto* loader = UI::LoaderManager::OnLoadingPage(); loader && loader->waitingForPdfGen)
        loader->StopWaitingForPdfGeneration();
    if (outcome == ExportOutcome::Failed)
        Engine::Debug::LogError("Export ended without a file for the reader: {0}", message);
    // The page may have been destroyed while the export ran, in which case the message is dropped.
    if (auto* page = m_page.get(); page && !message.empty())
        page->ShowExportMessage(message, outcome);
    m_page = nullptr;
}

}
