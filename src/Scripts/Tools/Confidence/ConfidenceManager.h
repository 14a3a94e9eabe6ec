#pragma once
// The recognition-quality warning of one result page. Given the recognition's confidence (0 to 1), it shows a
// small coloured popup over the text when the confidence is under 0.9: medium from 0.7, low below. A tap on the
// popup opens the information page, whose texts say what went wrong for a photo or for an imported PDF and whose
// retake button goes back to the capture page (straight to the file picker for a PDF). A confidence of 0 is
// unknown: nothing is shown, whoever passes it.
//
//     confidence->ShowConfidence(0.8f);       // the medium warning
//     confidence->OnConfidencePopupClick();   // its information page
//
// Hiding the page (the component goes off with it) hides popup and information page. Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Color.h"
#include "Engine/Render/Vector2.h"

#include <optional>
#include <string>

namespace Engine {
class GameObject;
class TextElement;
namespace UI {
class Image;
class RectTransform;
}
}

namespace Corvane::Scripts::Tools::Confidence {

class ConfidenceManager : public Engine::Component {
public:
    static constexpr float kWarningThreshold = 0.9f;
    static constexpr float kMediumThreshold = 0.7f;
    // Above this the information page is not worth opening.
    static constexpr float kInformationPageLimit = 0.95f;

    static constexpr const char* kPopupText = "The transcription may contain errors.\n<u>Click here to find out more.</u>";
    static constexpr const char* kMediumTitle = "The transcription has moderate quality";
    static constexpr const char* kLowTitle = "The transcription quality is not satisfactory";
    static constexpr const char* kMediumPictureText = "The transcription may contain errors on some words. This can be due to the medium quality of the imported picture.\nYou can choose to go back to the current transcription or to take another picture to increase its accuracy.";
    static constexpr const char* kLowPictureText = "The quality of the imported picture isn't good enough to provide a precise transcription. The text is hard to read and can contain some errors.\nYou can choose to continue and see the transcription, or try to take another picture to increase the accuracy of the result.";
    static constexpr const char* kMediumPdfText = "The transcription may contain errors on some words. This can be due to the medium quality of the imported file.\nYou can choose to go back to the current transcription or to import a new PDF file to increase its accuracy.";
    static constexpr const char* kLowPdfText = "The quality of the imported file isn't good enough to provide a precise transcription. The text is hard to read and can contain some errors.\nYou can either choose to continue and see the transcription, or try to import another PDF file to increase the accuracy of the result.";
    static constexpr const char* kRetakePicture = "Take another picture";
    static constexpr const char* kRetakePdf = "Import another file";

    // Shows the popup under 0.9 (a value that is not a number counts as under), hides it otherwise or at 0.
    void ShowConfidence(float confidence);
    void OnConfidencePopupClick() { OpenConfidenceInformationPage(); }
    // Unless the confidence shown is above 0.95.
    void OpenConfidenceInformationPage();
    // The information page's continue button, as the layout binds it: back to the transcription.
    void CloseConfidenceInformationPage();
    // Back to the capture page with no preview; for a PDF the file picker opens at once.
    void OnRetakeButtonClick();

    Engine::Color goodQualityColor { 0, 1, 0, 1 };
    Engine::Color mediumQualityColor { 1, 235.0f / 255.0f, 4.0f / 255.0f, 1 };
    Engine::Color badQualityColor { 1, 0, 0, 1 };
    // Where the popup sits (anchored position) for a photo and for an imported PDF; the layout places it apart
    // from the translation label.
    Engine::Vector2 pictureAnchoredPosition { 0, 200 };
    Engine::Vector2 pdfAnchoredPosition { 0, 300 };

    // Layout references. The popup's image takes the colour, its first child holds its text; the banner's first
    // child holds the title.
    Engine::WeakPtr<Engine::GameObject> confidencePopup;
    Engine::WeakPtr<Engine::GameObject> confidencePage;
    Engine::WeakPtr<Engine::TextElement> confidencePageText;
    Engine::WeakPtr<Engine::UI::Image> confidencePageBanner;
    Engine::WeakPtr<Engine::TextElement> continueButtonOnConfidencePage;
    Engine::WeakPtr<Engine::TextElement> retakeButton;
    // The reader's scroll view: while the popup shows, its top edge moves down by `readerViewClearance`, so the
    // popup never hides the first lines of the text.
    Engine::WeakPtr<Engine::UI::RectTransform> readerView;
    float readerViewClearance = 0;
    // 0 while nothing is shown.
    float currentConfidence = 0;

protected:
    void OnDisable() override;

private:
    static bool ReadingPdf();
    void MakeRoomForPopup(bool shown);

    std::optional<float> m_readerTop;
};

}
