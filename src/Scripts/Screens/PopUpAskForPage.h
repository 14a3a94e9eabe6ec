#pragma once
// The PDF page picker: a preview of one page of the imported PDF (PdfService::instance), page buttons, a field
// with the page number and the page count. In picker mode (the capture page) it offers to extract the page, or to
// switch to the page's stored result, and can be cancelled; in page-view mode (the result page) the page is only
// shown, full screen. The extract and switch buttons are bound by the page layout to the picker's owner. A page
// with a stored result is shown on a result page at once: by resultNavigator (the picker of a result page), else
// by the portrait result page, opened over the capture page.
//
// Every frame it follows the current page: its image (rendered on demand, laid out again when its shape changes),
// which of extract / switch applies, the page field (unless the reader is typing in it), the page count, and the
// previous / next buttons, shown only where there is a page to go to (from the frame the picker is shown; a page
// button with no page to go to does nothing). The preview is laid out again when the
// picker itself changes size (the window turned). Typed numbers outside 1 .. pages, or that
// are not whole numbers, are ignored.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Vector2.h"

#include <memory>
#include <string>

namespace Engine {
class GameObject;
class TextElement;
class Texture2D;
namespace UI {
class InputField;
class RawImage;
}
}

namespace Corvane::Scripts::Managers {
class PdfResultNavigator;
}

namespace Corvane::Scripts::Screens {

class PopUpAskForPage : public Engine::Component {
public:
    // A page image whose shape differs from the preview's by more than this is laid out again.
    static constexpr float kRatioTolerance = 0.1f;

    void OnNextButtonClick();
    void OnPrevButtonClick();
    void OnValueEndEdit(const std::string& val);
    void OnCancelClick();
    // When the current page has a stored result, shows it on the result page at once.
    void CheckForTempAndShowResult();
    // Sizes the preview background and the full-screen view to the page image's shape.
    void ResizePdfVizualisation();

    int currentPage = 1;
    Engine::WeakPtr<Engine::UI::RawImage> pdfPageImage;
    Engine::WeakPtr<Engine::UI::RawImage> fullScreenImage;
    Engine::WeakPtr<Engine::GameObject> nextButton;
    Engine::WeakPtr<Engine::GameObject> prevButton;
    Engine::WeakPtr<Engine::GameObject> switchButton;
    Engine::WeakPtr<Engine::GameObject> extractButton;
    Engine::WeakPtr<Engine::GameObject> cancelButton;
    Engine::WeakPtr<Engine::GameObject> pdfBackground;
    Engine::WeakPtr<Engine::GameObject> topZone;
    Engine::WeakPtr<Engine::GameObject> fullScreen;
    Engine::WeakPtr<Engine::UI::InputField> pageInput;
    Engine::WeakPtr<Engine::TextElement> totalPageOutput;
    Engine::WeakPtr<Engine::TextElement> titleText;
    bool isForExtractedPageView = false;
    // The navigation of the result page this picker sits on; none on the capture page.
    Engine::WeakPtr<Managers::PdfResultNavigator> resultNavigator;
    float baseBackgroundWidth = 0;
    float baseBackgroundHeight = 0;
    float baseBottomOffset = 0;
    float textureRatio = 1;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void ShowPage(const std::shared_ptr<Engine::Texture2D>& image);
    // The page field, the page count and the previous / next buttons for the current page.
    void ShowPageRow();
    void SetTitle(const std::string& key);
    static bool HasStoredResult(int page);

    bool m_baseTaken = false;
    Engine::Vector2 m_laidOutSize; // the picker's size at the last layout
};

}
