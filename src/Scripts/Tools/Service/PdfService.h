#pragma once
// The imported PDF: its path and name, the requested page (counted from 1), the page count and the page images,
// rendered on demand. Rendering and the PDF page navigation come with the import pages; until then no page yields
// an image unless one was put in `pageImages`.

#include "Engine/Core/Component.h"

#include <map>
#include <memory>
#include <string>

namespace Engine {
class Texture2D;
}

namespace Corvane::Scripts::Tools::Service {

class PdfService : public Engine::Component {
public:
    static inline Engine::StaticInstance<PdfService> instance;

    // Takes the file as the current PDF, from its first page.
    void Init(const std::string& path);
    // Renders the page when it is not cached yet.
    void FetchPDFImage(int page);
    // The page's image, or none.
    std::shared_ptr<Engine::Texture2D> GetImageOfPage(int page) const;

    std::string pdfPath;
    std::string pdfName;
    int requestedPdfPage = 1;
    int pdfTotalPages = 0;
    std::map<int, std::shared_ptr<Engine::Texture2D>> pageImages;

protected:
    void Awake() override { instance.Set(this); }
};

}
