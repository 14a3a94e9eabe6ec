#include "Scripts/Tools/Stores/TemporaryPdfResults.h"

#include "Scripts/Tools/Service/PdfService.h"

namespace Corvane::Scripts::Tools::Stores {

bool TemporaryPdfResults::IsPageOfPdf(int page)
{
    auto* pdf = Service::PdfService::instance.get();
    return pdf && page >= 1 && page <= pdf->pdfTotalPages;
}

void TemporaryPdfResults::AddResult(const std::string& text, int page)
{
    if (IsPageOfPdf(page))
        pages[page].text = text;
}

void TemporaryPdfResults::AddTranslation(const std::string& translation, int page)
{
    if (IsPageOfPdf(page))
        pages[page].translation = translation;
}

void TemporaryPdfResults::AddConfidence(float confidence, int page)
{
    if (IsPageOfPdf(page))
        pages[page].confidence = confidence;
}

bool TemporaryPdfResults::HasPage(int page)
{
    return pages.contains(page);
}

std::string TemporaryPdfResults::GetResult(int page)
{
    auto found = pages.find(page);
    return found == pages.end() ? std::string() : found->second.text;
}

std::string TemporaryPdfResults::GetTranslation(int page)
{
    auto found = pages.find(page);
    return found == pages.end() ? std::string() : found->second.translation;
}

float TemporaryPdfResults::GetConfidence(int page)
{
    auto found = pages.find(page);
    return found == pages.end() ? 0.0f : found->second.confidence;
}

void TemporaryPdfResults::Clear()
{
    pages.clear();
}

}
