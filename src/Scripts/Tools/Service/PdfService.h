#pragma once
// The imported PDF: its path and name, the page in use (counted from 1), the page count and the page images,
// rendered on demand (200 dpi, at most 2,500 px on the long side, on white). One service at a time: a new one
// that wakes releases the previous one's images and destroys it.
//
// A file that cannot be opened as a PDF leaves the service without a file (Init answers false, logged), and the
// caller removes it. Page numbers outside 1 .. pdfTotalPages fetch nothing and have no image. The last kCachedPages
// pages viewed keep their image; an older one is rendered again when it is asked for. A page that fails to render
// is not rendered again until another page is fetched or the page is confirmed for recognition.
//
//   auto* pdf = gameObject()->AddComponent<PdfService>();
//   if (!pdf->Init(path)) GameObject::Destroy(pdf);
//   pdf->ConfirmPageInput(2);   // opens the processing page for page 2

#include "Engine/Core/Component.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Texture2D;
}

namespace Platform {
class PdfDocument;
}

namespace Corvane::Scripts::Tools::Service {

class PdfService : public Engine::Component {
public:
    static inline Engine::StaticInstance<PdfService> instance;
    static constexpr int kCachedPages = 5;

    PdfService();
    ~PdfService() override;

    // Opens the file, makes a new page store for its pages, and renders page requestedPdfPage.
    bool Init(const std::string& path);
    // Renders the page when its slot is empty.
    void FetchPDFImage(int page);
    // The page's image, or none when it is not rendered (or outside the file).
    std::shared_ptr<Engine::Texture2D> GetImageOfPage(int page) const;
    // Clamps the page to 1 .. pdfTotalPages and opens the processing page for it.
    void ConfirmPageInput(int page);

    std::string pdfPath;
    std::string pdfName;
    int requestedPdfPage = 1;
    int pdfTotalPages = 0;
    // One slot per page; slot 0 holds page 1.
    std::vector<std::shared_ptr<Engine::Texture2D>> pdfImages;

protected:
    void Awake() override;

private:
    void KeepRecent(int page);

    std::unique_ptr<Platform::PdfDocument> m_document;
    std::deque<int> m_recentPages; // newest first
    int m_failedPage = 0;
};

}
