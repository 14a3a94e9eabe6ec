/*
 * Compares each widget with PdfService once per frame and writes only where they differ, so an
 * unchanged page causes no writes.
 */
#include "Scripts/Managers/PdfNavigatorManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/InputField.h"
#include "Scripts/Tools/Service/PdfService.h"

#include <string>

namespace Corvane::Scripts::Managers {

void PdfNavigatorManager::Update()
{
    auto* pdf = Tools::Service::PdfService::instance.get();
    // Without a PDF there is no page to go to (the result page hides the navigator then).
    const int page = pdf ? pdf->requestedPdfPage : 0;
    const int total = pdf ? pdf->pdfTotalPages : 0;
    if (pageInput && !pageInput->isFocused()) {
        const std::string shown = std::to_string(page);
        // Set without notifying, so that this refresh is not taken for a page typed by the reader.
        if (pageInput->text() != shown)
            pageInput->SetTextWithoutNotify(shown);
    }
    if (totalPageOutput) {
        const std::string count = std::to_string(total);
        if (totalPageOutput->text() != count)
            totalPageOutput->SetText(count);
    }
    // On page 1 of 3 only next shows; without a PDF both tests on 0 fail and both buttons hide.
    if (prevButton && prevButton->activeSelf() != (page > 1))
        prevButton->SetActive(page > 1);
    if (nextButton && nextButton->activeSelf() != (page < total))
        nextButton->SetActive(page < total);
}

}
