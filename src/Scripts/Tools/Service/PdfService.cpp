#include "Scripts/Tools/Service/PdfService.h"

#include <filesystem>

namespace Corvane::Scripts::Tools::Service {

void PdfService::Init(const std::string& path)
{
    pdfPath = path;
    pdfName = std::filesystem::path(path).filename().string();
    requestedPdfPage = 1;
    pageImages.clear();
}

void PdfService::FetchPDFImage(int)
{
}

std::shared_ptr<Engine::Texture2D> PdfService::GetImageOfPage(int page) const
{
    auto found = pageImages.find(page);
    return found == pageImages.end() ? nullptr : found->second;
}

}
