#pragma once
// An imported PDF read page by page on a result page. Each page is recognised once: a move onto a page the page
// store (TemporaryPdfResults) holds shows its text at once, with its confidence and, when it was made for the
// target the settings name now, its translation; a move onto a page not recognised yet opens the page's picker
// on it, whose extract button has the page recognised through the processing page (PdfService::ConfirmPageInput).
// The page in use and the count are PdfService::instance's requestedPdfPage and pdfTotalPages, from 1.
//
// Every move ends the reading of the page left (speech stopped, its audio no longer counted as made, the reading
// place and the view rewound). While the picker shows a page without result, or the full-screen page view is
// open, the page's listed buttons are blocked (ScreenResultatManager::isBlockedForPdfView); showing a stored page,
// closing the view with the switch button, or a new text unblocks them.
//
//   navigator->OnNextPdfPageClick();        // page 2 stored: shown; not stored: the picker opens on page 2
//   navigator->OnValueEditEnd("3");         // typed: "0", "4" of 3 pages, "" or "trois" do nothing
//
// The result page calls SetPDFNavigator each time it is shown, and ReleasePageView when it takes a new text.
// Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
namespace UI {
class Button;
}
}
namespace Corvane::Scripts::Screens {
class PopUpAskForPage;
class ScreenResultatManager;
}

namespace Corvane::Scripts::Managers {

class PdfResultNavigator : public Engine::Component {
public:
    enum class Visibility { Shown, Hidden };
    enum class PageButtons { Usable, Blocked };

    // Shows or hides the navigator and the page-view button.
    void SetPDFNavigator(Visibility state);
    void SwitchInteractableButtonsTo(PageButtons state);
    // Opens or closes the full-screen view of the page in use.
    void OnSwitchPDFViewClick();
    void OnNextPdfPageClick();
    void OnPreviousPdfPageClick();
    // The navigator's page field, when the reader ends editing it.
    void OnValueEditEnd(const std::string& inputString);
    // The picker's page (its field, 1 when empty): shown when stored, else recognised.
    void ConfirmPageInput();
    // The same for a page given by the caller (the capture page's picker).
    void ConfirmPage(int page);
    void ShowStoredConfidence(int page);
    // The page shows a new text: the picker closes and the page's buttons are usable again.
    void ReleasePageView();

    // A page's stored confidence, or none while it is unknown: the store's 0 means no confidence came.
    static std::optional<float> StoredConfidence(int page);

    Engine::WeakPtr<Screens::ScreenResultatManager> screenResultatManager;
    std::vector<Engine::WeakPtr<Engine::UI::Button>> buttonsToDisableWhenViewingPDF;
    Engine::WeakPtr<Engine::GameObject> pdfNavigator;
    Engine::WeakPtr<Screens::PopUpAskForPage> popupAskForPage;
    Engine::WeakPtr<Engine::GameObject> switchPdfViewButton;

protected:
    void Awake() override;

private:
    // How a move was asked for: the picker's confirm keeps the translation state it finds.
    enum class Move { Step, Typed, Confirmed };

    void MoveTo(int page, Move move);
    void EndReading();
    void ShowStoredPage(int page, Move move);
    void OpenPickerOn(int page);
    void ShowSourceText();
    bool PickerShown() const;
};

}
