#pragma once
// The result pages over an imported 3-page PDF: the page store filled as the recognition run fills it, and the
// portrait page's navigation, its picker and its blocked buttons at hand.
//
//     Recognised(1, "Page un");        // as the processing page opens the result page on page 1
//     navigator->OnNextPdfPageClick();

#include "Result/ResultFixture.h"

#include "Engine/UI/Button.h"
#include "Import/ImportFixtures.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Scripts/Managers/OCRManager.h"
#include "Scripts/Managers/PdfResultNavigator.h"
#include "Scripts/Screens/PopUpAskForPage.h"
#include "Scripts/Tools/Service/PdfService.h"
#include "Scripts/Tools/Stores/TemporaryPdfResults.h"

namespace Tests {

using Corvane::Scripts::Managers::PdfResultNavigator;
using Corvane::Scripts::Screens::PopUpAskForPage;
using Corvane::Scripts::Tools::Service::PdfService;
using Corvane::Scripts::Tools::Stores::TemporaryPdfResults;

class PdfNavigationFixture : public ResultFixture {
protected:
    void SetUp() override
    {
        ResultFixture::SetUp();
        const auto file = files.Root() / "livre.pdf";
        Import::WritePdf(file, { Import::Portrait("Page un"), Import::Portrait("Page deux"), Import::Portrait("Page trois") });
        ASSERT_TRUE(ocr->SetOCRPdfToProcess(file.string()));
        pdf = PdfService::instance.get();
        navigator = portrait->GetComponent<PdfResultNavigator>();
        ASSERT_TRUE(navigator);
    }

    static void Store(int page, const std::string& text, float confidence = 0.95f)
    {
        TemporaryPdfResults::instance->AddResult(text, page);
        TemporaryPdfResults::instance->AddConfidence(confidence, page);
    }
    // A new French text opens the result page from another page, as the processing page does after a recognition
    // (which sets the source language the capture page reset).
    void NewText(const std::string& text)
    {
        PageRouter::instance->LaunchScreen("Screen_Capture", "");
        driver->Step();
        store->EditAppData("sourceLanguageCode", std::string("fr"));
        ShowNewText(text);
    }
    // Page `page` recognised: stored, then handed on as a new text.
    void Recognised(int page, const std::string& text, float confidence = 0.95f)
    {
        pdf->requestedPdfPage = page;
        Store(page, text, confidence);
        NewText(text);
    }

    // The page's text as the reader sees it, without the layout's closing space.
    std::string ShownPage() const
    {
        std::string shown = Shown();
        while (!shown.empty() && shown.back() == ' ')
            shown.pop_back();
        return shown;
    }
    PopUpAskForPage* Picker() const { return Find("Screen_Resultat/PdfViewArea/PdfViewer")->GetComponent<PopUpAskForPage>(); }
    bool PickerShown() const { return Picker()->gameObject()->activeSelf(); }
    // The page is blocked, and its bottom bar with it.
    bool Blocked() const
    {
        const bool exportUsable = ButtonAt("Screen_Resultat/BottomMenu/ExportButton")->interactable();
        EXPECT_EQ(portrait->isBlockedForPdfView, !exportUsable);
        return portrait->isBlockedForPdfView;
    }

    Platform::TemporaryFolders files { "quilbo-pdf-navigation" };
    PdfService* pdf = nullptr;
    PdfResultNavigator* navigator = nullptr;
};

}
