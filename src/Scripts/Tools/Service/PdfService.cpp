/*
 * Opens a PDF and keeps a small set of its pages as textures. Init must succeed before a page can
 * be fetched; it sizes the slots to the page count and renders the requested page. FetchPDFImage
 * fills a slot at most once while it stays cached, and KeepRecent decides which slots are emptied
 * again. GetImageOfPage only reads the slots and never renders.
 */
#include "Scripts/Tools/Service/PdfService.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/ImageConversion.h"
#include "Engine/Render/Texture2D.h"
#include "Platform/Pdf/PdfDocument.h"
#include "Scripts/Tools/Router/PageRouter.h"
#include "Scripts/Tools/Stores/TemporaryPdfResults.h"

#include <algorithm>

namespace Corvane::Scripts::Tools::Service {

using Stores::TemporaryPdfResults;

PdfService::PdfService() = default;
PdfService::~PdfService() = default;

void PdfService::Awake()
{
    if (auto* previous = instance.get(); previous && previous != this) {
        previous->pdfImages.clear();
        previous->m_recentPages.clear();
        Engine::GameObject::Destroy(previous);
    }
    instance.Set(this);
}

bool PdfService::Init(const std::string& path)
{
    pdfPath = path;
    auto opened = Platform::PdfDocument::Open(path);
    if (!opened) {
        Engine::Debug::LogError("PDF not imported: {0}", opened.Error());
        m_document.reset();
        pdfTotalPages = 0;
        pdfImages.clear();
        return false;
    }
    m_document = std::make_unique<Platform::PdfDocument>(std::move(opened.Value()));
    pdfTotalPages = m_document->PageCount();
    if (pdfTotalPages <= 0) {
        Engine::Debug::LogError("PDF not imported: {0} has no page", path);
        m_document.reset();
        pdfTotalPages = 0;
        return false;
    }
    // Empties each slot, dropping the previous file's images. The recent list is cleared with it
    // because its page numbers index these slots.
    pdfImages.assign(size_t(pdfTotalPages), nullptr);
    m_recentPages.clear();
    m_failedPage = 0;
    const auto slash = path.find_last_of('/');
    pdfName = slash == std::string::npos ? path : path.substr(slash + 1);
    TemporaryPdfResults::instance = std::make_unique<TemporaryPdfResults>();
    TemporaryPdfResults::instance->SetNumberOfPages(pdfTotalPages);
    // The requested page may lie beyond this file's last page; nothing is rendered then, yet Init
    // still answers true.
    FetchPDFImage(requestedPdfPage);
    return true;
}

void PdfService::FetchPDFImage(int page)
{
    if (!m_document || page < 1 || page > pdfTotalPages)
        return;
    if (pdfImages[size_t(page - 1)]) {
        KeepRecent(page);
        return;
    }
    if (page == m_failedPage)
        return;
    // Reached only when a different page is about to be rendered. A page served from its slot
    // returns earlier and leaves the failure mark in place.
    m_failedPage = 0;
    auto rendered = m_document->RenderPage(page - 1, Platform::RowOrder::BottomUp);
    auto texture = rendered ? Engine::ImageConversion::FromDecoded(rendered.Value()) : Engine::ImageConversion::TextureResult::Failure(rendered.Error());
    if (!texture) {
        Engine::Debug::LogError("PDF rendering failed! Page {0} of {1}: {2}", page, pdfName, texture.Error());
        m_failedPage = page;
        return;
    }
    pdfImages[size_t(page - 1)] = texture.Value();
    KeepRecent(page);
}

void PdfService::KeepRecent(int page)
{
    // Removing the page first moves a revisited page to the front instead of listing it twice; a
    // duplicate at the back would later empty a slot still in use. Viewing pages 1 to 6 in turn
    // leaves 6, 5, 4, 3, 2 and empties slot 0.
    std::erase(m_recentPages, page);
    m_recentPages.push_front(page);
    while (int(m_recentPages.size()) > kCachedPages) {
        pdfImages[size_t(m_recentPages.back() - 1)].reset();
        m_recentPages.pop_back();
    }
}

std::shared_ptr<Engine::Texture2D> PdfService::GetImageOfPage(int page) const
{
    if (page < 1 || page > int(pdfImages.size()))
        return nullptr;
    return pdfImages[size_t(page - 1)];
}

void PdfService::ConfirmPageInput(int page)
{
    // The inner max keeps the upper bound at 1 when no file is open, since clamp needs its bounds
    // in order. With 4 pages, 9 becomes 4 and 0 becomes 1.
    requestedPdfPage = std::clamp(page, 1, std::max(pdfTotalPages, 1));
    // Asked for again: a page that failed to render gets another try.
    m_failedPage = 0;
    if (auto* router = Router::PageRouter::instance.get())
        router->LaunchScreen("Screen_CaptureProcessing", "");
}

}
