/*
 * Decides for each page change whether stored text can be shown at once or the page must first be
 * extracted. Steps and typed numbers go through MoveTo, the picker's choice through ConfirmPage;
 * both end the reading, look the page up in TemporaryPdfResults and set the buttons to match. A
 * stored page becomes the page in use and is loaded into the result screen's variables. An unread
 * one opens the picker or, once confirmed, goes to PdfService. ReleasePageView undoes the blocked
 * state.
 */
#include "Scripts/Managers/PdfResultNavigator.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/InputField.h"
#include "Scripts/Screens/PopUpAskForPage.h"
#include "Scripts/Screens/ScreenCaptureManager.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/AutoScroller.h"
#include "Scripts/Tools/Language/ResultTranslationManager.h"
#include "Scripts/Tools/Service/PdfService.h"
#include "Scripts/Tools/Speech/SpeechManager.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"
#include "Scripts/Tools/Stores/ScreenVars.h"
#include "Scripts/Tools/Stores/TemporaryPdfResults.h"

namespace Corvane::Scripts::Managers {

using Tools::Service::PdfService;
using Tools::Storage::SettingsAccess;
using Tools::Stores::TemporaryPdfResults;

namespace {

bool HasPage(int page) { return TemporaryPdfResults::instance && TemporaryPdfResults::instance->HasPage(page); }

// Ignores an unset object and leaves one already in the wanted state untouched, so callers can
// repeat a state freely.
void SetShown(const Engine::WeakPtr<Engine::GameObject>& object, bool shown)
{
    if (object && object->activeSelf() != shown)
        object->SetActive(shown);
}

}

void PdfResultNavigator::Awake()
{
    // A screen assigned beforehand is kept; otherwise the one on the same game object is used.
    if (!screenResultatManager)
        screenResultatManager = GetComponent<Screens::ScreenResultatManager>();
}

void PdfResultNavigator::SetPDFNavigator(Visibility state)
{
    SetShown(pdfNavigator, state == Visibility::Shown);
    SetShown(switchPdfViewButton, state == Visibility::Shown);
}

// Sets the screen's own flag together with the buttons, so the two agree on whether page actions
// are allowed. Unset entries in the list are skipped.
void PdfResultNavigator::SwitchInteractableButtonsTo(PageButtons state)
{
    const bool usable = state == PageButtons::Usable;
    if (screenResultatManager)
        screenResultatManager->isBlockedForPdfView = !usable;
    for (const auto& button : buttonsToDisableWhenViewingPDF) {
        if (button)
            button->SetInteractable(usable);
    }
}

bool PdfResultNavigator::PickerShown() const { return popupAskForPage && popupAskForPage->gameObject()->activeSelf(); }

void PdfResultNavigator::OnSwitchPDFViewClick()
{
    auto* picker = popupAskForPage.get();
    auto* pdf = PdfService::instance.get();
    if (!picker || !pdf) {
        Engine::Debug::LogError("{0} (PdfResultNavigator, OnSwitchPDFViewClick): no {1}", gameObject()->GetPath(), picker ? "PDF open" : "page picker");
        return;
    }
    // Read once before anything changes, because the mode, the buttons and the final activation
    // all follow from the same starting state.
    const bool shown = PickerShown();
    // Mode and page are set before the picker is activated, so it does not appear with values from
    // its previous use.
    picker->isForExtractedPageView = !shown;
    picker->currentPage = pdf->requestedPdfPage;
    SwitchInteractableButtonsTo(shown ? PageButtons::Usable : PageButtons::Blocked);
    picker->gameObject()->SetActive(!shown);
}

void PdfResultNavigator::OnNextPdfPageClick()
{
    auto* pdf = PdfService::instance.get();
    // On page 3 of 3 the test is 4 <= 3, and the click does nothing.
    if (pdf && pdf->requestedPdfPage + 1 <= pdf->pdfTotalPages)
        MoveTo(pdf->requestedPdfPage + 1, Move::Step);
}

void PdfResultNavigator::OnPreviousPdfPageClick()
{
    auto* pdf = PdfService::instance.get();
    if (pdf && pdf->requestedPdfPage - 1 > 0)
        MoveTo(pdf->requestedPdfPage - 1, Move::Step);
}

void PdfResultNavigator::OnValueEditEnd(const std::string& inputString)
{
    auto* pdf = PdfService::instance.get();
    // An emptied field is no page; the navigator shows the page in use again.
    const std::optional<int> page = inputString.empty() ? std::nullopt : Screens::ScreenCaptureManager::ReadPageInput(inputString);
    // In a PDF of 3 pages, 0 and 4 are both turned away, and the page in use and its text stay as
    // they are.
    if (!pdf || !page || *page < 1 || *page > pdf->pdfTotalPages) {
        Engine::Debug::Log("Page '{0}' is not a page of the PDF: nothing to show", inputString);
        return;
    }
    // The field also ends its edit when the reader only touched it: the page shown stays as it is, read aloud too.
    if (*page == pdf->requestedPdfPage && !PickerShown() && HasPage(*page))
        return;
    MoveTo(*page, Move::Typed);
}

// Checks only that the field holds a number; the range is left to ConfirmPage, which can also be
// called directly.
void PdfResultNavigator::ConfirmPageInput()
{
    auto* picker = popupAskForPage.get();
    const std::string typed = picker && picker->pageInput ? picker->pageInput->text() : std::string();
    const std::optional<int> page = Screens::ScreenCaptureManager::ReadPageInput(typed);
    if (!page) {
        Engine::Debug::LogWarning("Page '{0}' is not a page number: nothing to show", typed);
        return;
    }
    ConfirmPage(*page);
}

void PdfResultNavigator::ConfirmPage(int page)
{
    auto* pdf = PdfService::instance.get();
    if (!pdf || page < 1 || page > pdf->pdfTotalPages) {
        Engine::Debug::Log("Page {0} is not a page of the PDF: nothing to show", page);
        return;
    }
    // Reached only with a valid page, so a refused number neither stops the speech nor closes the
    // picker.
    EndReading();
    if (popupAskForPage)
        popupAskForPage->gameObject()->SetActive(false);
    const bool stored = HasPage(page);
    SwitchInteractableButtonsTo(stored ? PageButtons::Usable : PageButtons::Blocked);
    // A stored page needs no second recognition. For an unread one the buttons stay blocked while
    // PdfService takes over.
    if (stored)
        ShowStoredPage(page, Move::Confirmed);
    else
        pdf->ConfirmPageInput(page);
}

// Expects a page within the PDF, which the callers check. Going from page 2 to an unread page 3
// opens the picker on 3 but leaves requestedPdfPage at 2, so giving up changes nothing.
void PdfResultNavigator::MoveTo(int page, Move move)
{
    EndReading();
    const bool stored = HasPage(page);
    SwitchInteractableButtonsTo(stored ? PageButtons::Usable : PageButtons::Blocked);
    if (stored)
        ShowStoredPage(page, move);
    else
        OpenPickerOn(page);
}

// Whatever the move, the text shown next is another one: its audio is made afresh and read from its start.
void PdfResultNavigator::EndReading()
{
    auto* result = screenResultatManager.get();
    if (!result)
        return;
    result->KillSpeech();
    if (result->autoScroller)
        result->autoScroller->ResetScroll();
    if (result->speechManager)
        result->speechManager->SetSpeechGenerated(false);
    result->ResetReadingIndexes();
}

void PdfResultNavigator::ShowStoredPage(int page, Move move)
{
    auto* result = screenResultatManager.get();
    auto* store = TemporaryPdfResults::instance.get();
    if (!result || !store)
        return;
    // Changed before anything is drawn or translated: the navigator shows this number, and
    // OCRManager uses it to choose the text to translate.
    if (auto* pdf = PdfService::instance.get())
        pdf->requestedPdfPage = page;
    // Nothing stays over a page that is shown: a picker left open on a page not read yet closes.
    if (PickerShown())
        popupAskForPage->gameObject()->SetActive(false);
    SetShown(switchPdfViewButton, true);
    ShowStoredConfidence(page);

    auto& vars = *result->screenVars;
    vars.detectedText = store->GetPageResult(page);
    // A translation is reused only for the pair it was made for; else the toggle asks for this page's own.
    const TemporaryPdfResults::TranslationPair pair = store->GetTranslationPair(page);
    // A page translated into German is reused while German is the target; once French is chosen,
    // the stored text no longer fits and the fields are cleared.
    if (store->HasTranslation(page) && !pair.target.empty()
        && Tools::Language::ResultTranslationManager::SameCode(pair.target, SettingsAccess::TryGetString("targetLanguageCode"))) {
        vars.translatedText = store->GetPageTranslation(page);
        vars.usedSourceLanguage = pair.source;
        vars.usedTargetLanguage = pair.target;
    } else {
        // All three go together, or the previous page's translation would remain beside this
        // page's text.
        vars.translatedText.clear();
        vars.usedSourceLanguage.clear();
        vars.usedTargetLanguage.clear();
    }
    // Follows the assignments above, so the refresh finds the new page's text in place.
    result->RefreshDetectedText(Screens::ScreenResultatManager::RefreshPass::First);

    if (move == Move::Confirmed) {
        // The picker's own road: the source text is what is shown now, whatever was shown before.
        ShowSourceText();
        return;
    }
    // Steps and typed moves start from the source state too, but go on to a translation when the
    // reader has chosen automatic translation.
    vars.isTranslationEnabled = false;
    if (SettingsAccess::TryGetBool("autoTranslate"))
        result->StartTranslate();
    else
        ShowSourceText();
}

void PdfResultNavigator::OpenPickerOn(int page)
{
    if (auto* picker = popupAskForPage.get()) {
        // Shown afresh, so that it lays itself out as the picker with its extract button.
        picker->gameObject()->SetActive(false);
        picker->isForExtractedPageView = false;
        picker->currentPage = page;
        picker->gameObject()->SetActive(true);
    } else {
        Engine::Debug::LogError("{0} (PdfResultNavigator): no page picker to open on page {1}", gameObject()->GetPath(), page);
    }
    // Done even without a picker, so a translation of the page being left is not still marked as
    // shown.
    ShowSourceText();
}

void PdfResultNavigator::ShowSourceText()
{
    auto* result = screenResultatManager.get();
    if (!result)
        return;
    // The two objects and the flag change together; changing one alone would leave the switch
    // contradicting the text.
    SetShown(result->translationOn, false);
    SetShown(result->translationOff, true);
    result->screenVars->isTranslationEnabled = false;
}

std::optional<float> PdfResultNavigator::StoredConfidence(int page)
{
    const float confidence = TemporaryPdfResults::instance ? TemporaryPdfResults::instance->GetConfidence(page) : 0.0f;
    // Zero serves as the mark for an unknown confidence, so the exact comparison is intended; a
    // value such as 0.87 is returned unchanged.
    if (confidence == 0.0f)
        return std::nullopt;
    return confidence;
}

void PdfResultNavigator::ShowStoredConfidence(int page)
{
    // The quality warning (ConfidenceManager) is not on the result pages yet: it takes this value, and hides its
    // popup while the confidence is unknown.
    static_cast<void>(StoredConfidence(page));
}

// Closes the picker and frees the buttons without touching the page in use, its text or the
// reading.
void PdfResultNavigator::ReleasePageView()
{
    if (PickerShown())
        popupAskForPage->gameObject()->SetActive(false);
    SwitchInteractableButtonsTo(PageButtons::Usable);
}

}
