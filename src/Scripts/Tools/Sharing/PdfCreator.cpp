/*
 * Writes the export text into a PDF strip by strip, spread over frames. ExportPdf stores the job
 * and opens the document, Update paces AddNextImage, and each call appends one band until the last
 * strip closes the file. Success and failure both tell the loader to stop waiting and reset the
 * creator, leaving pdfGenerated or failed as the result.
 */
#include "Scripts/Tools/Sharing/PdfCreator.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/PdfWriter.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Tools/Rendering/ExportPace.h"
#include "Scripts/UI/LoaderManager.h"

#include <filesystem>

namespace Corvane::Scripts::Tools::Sharing {

// Defined here, where PdfWriter is a complete type, as the owning pointer needs to destroy it.
PdfCreator::PdfCreator() = default;
PdfCreator::~PdfCreator() = default;

void PdfCreator::Awake()
{
    // The newest creator wins; the older one goes with its whole object.
    if (auto* older = instance.get(); older && older != this)
        Engine::GameObject::Destroy(older->gameObject());
    instance.Set(this);
}

void PdfCreator::ExportPdf(std::vector<Rendering::ExportStrip> sourceImage, const std::string& PdfFullPath, Engine::GameObject* root, Engine::Color background)
{
    pdfPath = PdfFullPath;
    pdfGenerated = false;
    failed = false;
    m_root = root;
    m_background = background;
    CreateMultiPagePDF(std::move(sourceImage));
}

void PdfCreator::CreateMultiPagePDF(std::vector<Rendering::ExportStrip> images)
{
    sourceImages = std::move(images);
    currentDoc = std::make_unique<Engine::UI::PdfWriter>();
    if (!currentDoc->Open(pdfPath)) {
        Fail(currentDoc->error());
        return;
    }
    if (sourceImages.empty()) {
        Fail("no strip to write");
        return;
    }
    maxWidth = Engine::UI::PdfWriter::UsableWidth();
    previousRowOffset = 0;
    currentScriptPart = 0;
    totalScriptPart = int(sourceImages.size());
    timeCounter = 0;
}

void PdfCreator::Update()
{
    Rendering::ExportPace::Step(timeCounter, Engine::Time::deltaTime(), [this] { AddNextImage(); });
}

void PdfCreator::AddNextImage()
{
    // A part of -1 means no export is under way, so paced calls after an end or a failure do
    // nothing.
    if (currentScriptPart == -1 || isCalculating)
        return;
    isCalculating = true;
    const bool added = CreatePageFromImage(currentScriptPart);
    isCalculating = false;
    if (!added)
        return; // Fail has reset the creator
    if (++currentScriptPart < totalScriptPart)
        return;
    if (!currentDoc->Close()) {
        Fail(currentDoc->error());
        return;
    }
    // Set before the loader is told, so the result already stands by then.
    pdfGenerated = true;
    StopLoaderWait();
    ResetCreator();
}

bool PdfCreator::CreatePageFromImage(int k)
{
    auto* root = m_root.get();
    auto* rect = root ? Engine::UI::RectTransform::Of(root) : nullptr;
    if (!rect) {
        Fail("the export text is gone");
        return false;
    }
    // Text rows at a strip's bottom move to the next band, so no line is split. With strips of
    // 1000, 1000 and 500 rows and 30, then 20 text rows at the bottom, the bands are rows 0-969,
    // 970-1979 and 1980-2499.
    const Rendering::ExportStrip& strip = sourceImages[size_t(k)];
    const bool last = k == totalScriptPart - 1;
    int cut = last ? 0 : strip.textRowsAtBottom;
    // Text in every row: nothing to cut above, so the strip stays whole and carries nothing.
    if (cut >= strip.height)
        cut = 0;
    const int top = strip.top - previousRowOffset;
    const int height = strip.height + previousRowOffset - cut;
    previousRowOffset = cut;
    // An empty strip with nothing carried over counts as done and adds no band.
    if (height <= 0)
        return true;
    const Engine::Rect r = rect->rect();
    // Rows count down from the top, the rectangle's y goes up from its bottom edge. For height
    // 2500, top 970 and band height 1010, the band starts 520 above that edge.
    const Engine::Rect band(r.x, r.y + r.height - float(top + height), r.width, float(height));
    if (!currentDoc->AppendBand(root, band, m_background)) {
        Fail(currentDoc->error());
        return false;
    }
    return true;
}

void PdfCreator::Fail(const std::string& why)
{
    // The reason may belong to currentDoc, so it is used before the document is released.
    Engine::Debug::LogError("PDF {0} not written: {1}", pdfPath, why);
    failed = true;
    if (currentDoc && currentDoc->isOpen())
        currentDoc->Close();
    currentDoc.reset();
    std::error_code ignored;
    // The document is closed by now, since some systems refuse to remove an open file. A missing
    // file is no error here.
    std::filesystem::remove(pdfPath, ignored);
    StopLoaderWait();
    ResetCreator();
}

void PdfCreator::StopLoaderWait()
{
    if (auto* loader = UI::LoaderManager::OnLoadingPage())
        loader->StopWaitingForPdfGeneration();
}

void PdfCreator::ResetCreator()
{
    // The path and both result flags are kept, so the outcome can still be read afterwards.
    sourceImages.clear();
    currentScriptPart = -1;
    totalScriptPart = 0;
    previousRowOffset = 0;
    timeCounter = 0;
    currentDoc.reset();
}

}
