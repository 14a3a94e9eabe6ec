/*
 * Turns a recognition confidence into a warning. ShowConfidence picks colour and wording, places
 * the popup, shifts the reader view and keeps the value in currentConfidence, which
 * OpenConfidenceInformationPage tests on a later tap. The information page's texts are written
 * together with the popup's, so opening the page only has to activate it. OnDisable gives the
 * reader view its height back before it hides the rest.
 */
#include "Scripts/Tools/Confidence/ConfidenceManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Managers/OCRManager.h"
#include "Scripts/Screens/ScreenCaptureManager.h"
#include "Scripts/Tools/Router/PageRouter.h"
#include "Scripts/Tools/Translation/LanguageManager.h"

#include <string>
#include <string_view>

namespace Corvane::Scripts::Tools::Confidence {

namespace {

using Translation::LanguageManager;

Engine::TextElement* FirstChildText(Engine::GameObject* object)
{
    Engine::GameObject* child = object ? object->GetChild(0) : nullptr;
    return child ? child->GetComponent<Engine::TextElement>() : nullptr;
}

// Each line is its own text in the language files.
void SetText(Engine::TextElement* element, const char* key)
{
    if (!element)
        return;
    std::string text;
    std::string_view rest = key;
    for (;;) {
        // kPopupText takes two rounds, one lookup for each side of its line break. In the last
        // round end is npos, so substr takes all that is left and the loop stops.
        const size_t end = rest.find('\n');
        text += LanguageManager::GetText(std::string(rest.substr(0, end)), element);
        if (end == std::string_view::npos)
            break;
        text += '\n';
        rest.remove_prefix(end + 1);
    }
    element->SetText(text);
}

}

// With no OCRManager the result counts as a picture, so the picture texts and position apply.
bool ConfidenceManager::ReadingPdf()
{
    auto* ocr = Managers::OCRManager::instance.get();
    return ocr && ocr->isReadingPDF;
}

void ConfidenceManager::ShowConfidence(float confidence)
{
    // 0 is what the stores hold when no confidence is known: that is no reason to warn.
    const bool known = confidence != 0;
    // Negated so that NaN warns too; NaN then fails the medium test as well and gets the low
    // wording. At the limits, 0.9f gives no warning and 0.7f is still medium, while 0.65 is low.
    const bool warn = known && !(confidence >= kWarningThreshold);
    const bool pdf = ReadingPdf();
    if (warn) {
        const bool medium = confidence >= kMediumThreshold;
        const Engine::Color color = medium ? mediumQualityColor : badQualityColor;
        // Dark letters read on the yellow, white ones on the red.
        const Engine::Color letters = medium ? Engine::Color::FromBytes(0x02, 0x11, 0x40) : Engine::Color::white();
        if (auto* popup = confidencePopup.get()) {
            if (auto* image = popup->GetComponent<Engine::UI::Image>())
                image->SetColor(color);
            if (auto* text = FirstChildText(popup)) {
                SetText(text, kPopupText);
                text->SetColor(letters);
            }
        }
        SetText(confidencePageText.get(), medium ? (pdf ? kMediumPdfText : kMediumPictureText) : (pdf ? kLowPdfText : kLowPictureText));
        SetText(retakeButton.get(), pdf ? kRetakePdf : kRetakePicture);
        if (auto* banner = confidencePageBanner.get()) {
            banner->SetColor(color);
            if (auto* title = FirstChildText(banner->gameObject())) {
                SetText(title, medium ? kMediumTitle : kLowTitle);
                title->SetColor(letters);
            }
        }
    }
    if (auto* popup = confidencePopup.get()) {
        if (auto* rect = popup->GetComponent<Engine::UI::RectTransform>())
            rect->SetAnchoredPosition(pdf ? pdfAnchoredPosition : pictureAnchoredPosition);
        popup->SetActive(warn);
    }
    // Called on both outcomes, so a good result after a bad one moves the reader's top edge back
    // up.
    MakeRoomForPopup(warn);
    // A result without a warning also closes an information page left open by an earlier one; a
    // new warning leaves the page as it is.
    if (!warn && confidencePage)
        confidencePage->SetActive(false);
    currentConfidence = known ? confidence : 0;
}

void ConfidenceManager::OpenConfidenceInformationPage()
{
    // NaN is not above the limit, so its warning can open the page like any other.
    if (currentConfidence > kInformationPageLimit)
        return;
    if (!confidencePage) {
        Engine::Debug::LogError("{0} (ConfidenceManager, OpenConfidenceInformationPage): no information page", gameObject()->GetPath());
        return;
    }
    confidencePage->SetActive(true);
}

void ConfidenceManager::CloseConfidenceInformationPage()
{
    if (confidencePage)
        confidencePage->SetActive(false);
}

void ConfidenceManager::OnRetakeButtonClick()
{
    // Read before the screen changes and the preview is cleaned, so the choice of the file picker
    // rests on the state at the click. A missing router is logged but does not stop the steps
    // after it.
    const bool pdf = ReadingPdf();
    if (auto* router = Router::PageRouter::instance.get())
        router->LaunchScreen("Screen_Capture", "");
    else
        Engine::Debug::LogError("{0} (ConfidenceManager, OnRetakeButtonClick): no page router", gameObject()->GetPath());
    if (auto* ocr = Managers::OCRManager::instance.get())
        ocr->CleanPreview();
    if (!pdf)
        return;
    if (auto* capture = Screens::ScreenCaptureManager::instance.get())
        capture->OnFileImportButton();
    else
        Engine::Debug::LogError("{0} (ConfidenceManager, OnRetakeButtonClick): no capture page to import from", gameObject()->GetPath());
}

void ConfidenceManager::MakeRoomForPopup(bool shown)
{
    auto* view = readerView.get();
    if (!view)
        return;
    Engine::Vector2 top = view->offsetMax();
    // The first call records the layout's own top edge, and each later position is worked out from
    // that value, not from the current one. With a top of -100 and a clearance of 60, showing
    // gives -160 however often it is repeated, and hiding gives -100 again.
    if (!m_readerTop)
        m_readerTop = top.y;
    top.y = *m_readerTop - (shown ? readerViewClearance : 0);
    view->SetOffsetMax(top);
}

void ConfidenceManager::OnDisable()
{
    // Comes before the early return, so the reader view is restored even when there is no popup.
    MakeRoomForPopup(false);
    if (!confidencePopup)
        return;
    confidencePopup->SetActive(false);
    if (confidencePage)
        confidencePage->SetActive(false);
    currentConfidence = 0;
}

}
