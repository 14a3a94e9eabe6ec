/*
 * Drives a page picker around one piece of state, currentPage. Buttons and the number field change
 * that value and then ask CheckForTempAndShowResult whether a stored result should replace the
 * picker; if not, the next Update brings image, buttons and page row in line with it. Images come
 * from PdfService, and ResizePdfVizualisation fits them to the space under the top zone. The
 * layout's original background size and offset are read once, before the first resize overwrites
 * them.
 */
#include "Scripts/Screens/PopUpAskForPage.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Managers/PdfResultNavigator.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/Router/PageRouter.h"
#include "Scripts/Tools/Service/PdfService.h"
#include "Scripts/Tools/Stores/TemporaryPdfResults.h"
#include "Scripts/Tools/Translation/LanguageManager.h"

#include <algorithm>
#include <cmath>

namespace Corvane::Scripts::Screens {

using Tools::Service::PdfService;
using Tools::Stores::TemporaryPdfResults;

namespace {

// Unset references are skipped, so a layout may leave out objects that this class switches.
void SetShown(const Engine::WeakPtr<Engine::GameObject>& object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

bool Shown(const Engine::WeakPtr<Engine::GameObject>& object) { return object && object->activeSelf(); }

Engine::UI::RectTransform* RectOf(Engine::GameObject* object) { return Engine::UI::RectTransform::Of(object); }

}

bool PopUpAskForPage::HasStoredResult(int page)
{
    return TemporaryPdfResults::instance && TemporaryPdfResults::instance->HasPage(page);
}

// The image may not be there yet after the fetch; Update then keeps comparing and fetching until
// the page shown is the right one.
void PopUpAskForPage::OnEnable()
{
    if (auto* pdf = PdfService::instance.get()) {
        pdf->FetchPDFImage(currentPage);
        ShowPage(pdf->GetImageOfPage(currentPage));
    }
    ResizePdfVizualisation();
    SetShown(cancelButton, !isForExtractedPageView);
    SetShown(pdfBackground, !isForExtractedPageView);
    SetShown(fullScreen, isForExtractedPageView);
    // Shown between two updates (a routine, a task's answer), the row would keep the buttons of the page shown last.
    ShowPageRow();
}

void PopUpAskForPage::SetTitle(const std::string& key)
{
    if (titleText)
        titleText->SetText(Tools::Translation::LanguageManager::GetText(key, titleText.get()));
}

void PopUpAskForPage::ShowPage(const std::shared_ptr<Engine::Texture2D>& image)
{
    if (pdfPageImage)
        pdfPageImage->SetTexture(image);
    if (fullScreenImage)
        fullScreenImage->SetTexture(image);
}

void PopUpAskForPage::Update()
{
    auto* pdf = PdfService::instance.get();
    const bool stored = HasStoredResult(currentPage);
    // Acts only when the stored state and the switch button disagree, so the title is not
    // translated again every frame.
    if (stored && switchButton && !switchButton->activeSelf()) {
        SetShown(switchButton, true);
        SetShown(extractButton, false);
        SetTitle("Result");
    } else if (!stored && Shown(switchButton)) {
        SetShown(switchButton, false);
        SetShown(extractButton, true);
        SetTitle("Result");
    }

    if (pdf && currentPage >= 1 && currentPage <= pdf->pdfTotalPages) {
        auto shownImage = pdfPageImage ? pdfPageImage->texture() : nullptr;
        // Images are compared by pointer. A page change makes the service's image differ from the
        // one shown, and a missing image asks for a new fetch each frame until one arrives.
        if (!shownImage || shownImage != pdf->GetImageOfPage(currentPage)) {
            pdf->FetchPDFImage(currentPage);
            auto image = pdf->GetImageOfPage(currentPage);
            if (image != shownImage) {
                ShowPage(image);
                auto* background = RectOf(pdfBackground.get());
                if (image && background && background->sizeDelta().y > 0) {
                    const float imageRatio = float(image->width()) / float(image->height());
                    const float backgroundRatio = background->sizeDelta().x / background->sizeDelta().y;
                    // With a 400 by 500 background (0.8), an image of ratio 0.75 keeps the present
                    // layout, while one of 1.4 differs by 0.6 and is laid out again.
                    if (std::fabs(imageRatio - backgroundRatio) > kRatioTolerance) {
                        Engine::Debug::Log("Resizing");
                        ResizePdfVizualisation();
                    }
                }
            }
        }
    }

    // A desktop window can change shape under an open picker (a turned device, a resized window): lay out again.
    if (auto* picker = RectOf(gameObject()); picker && (picker->rect().width != m_laidOutSize.x || picker->rect().height != m_laidOutSize.y))
        ResizePdfVizualisation();

    // Runs after the swap above and has the last word on the extract button: hidden in page view,
    // otherwise shown only while the page has no stored result.
    if (isForExtractedPageView)
        SetShown(extractButton, false);
    else
        SetShown(extractButton, !stored);

    ShowPageRow();
}

void PopUpAskForPage::ShowPageRow()
{
    auto* pdf = PdfService::instance.get();
    // A focused field is left alone, otherwise the number being typed would be overwritten every
    // frame.
    if (pageInput && !pageInput->isFocused())
        pageInput->SetTextWithoutNotify(std::to_string(currentPage));
    const int total = pdf ? pdf->pdfTotalPages : 0;
    if (totalPageOutput)
        totalPageOutput->SetText(std::to_string(total));
    // Of 3 pages, page 1 shows only the next button and page 3 only the previous one. Without a
    // PDF service the total is 0, which hides the next button.
    SetShown(prevButton, currentPage > 1);
    SetShown(nextButton, currentPage < total);
}

// Without a page to step to, nothing happens: showing the current page's result again would end its reading and
// close the page view.
void PopUpAskForPage::OnNextButtonClick()
{
    auto* pdf = PdfService::instance.get();
    if (!pdf || currentPage + 1 > pdf->pdfTotalPages)
        return;
    ++currentPage;
    CheckForTempAndShowResult();
}

void PopUpAskForPage::OnPrevButtonClick()
{
    if (currentPage - 1 <= 0)
        return;
    --currentPage;
    CheckForTempAndShowResult();
}

void PopUpAskForPage::OnValueEndEdit(const std::string& val)
{
    auto* pdf = PdfService::instance.get();
    // Nine digits at most keep std::stoi within a 32-bit int (999999999 at the largest). Signs,
    // spaces and an empty field fail the digit test, so the conversion cannot throw.
    bool digits = !val.empty() && val.size() <= 9;
    for (char c : val)
        digits = digits && c >= '0' && c <= '9';
    if (digits && pdf) {
        const int page = std::stoi(val);
        if (page >= 1 && page <= pdf->pdfTotalPages)
            currentPage = page;
    }
    // Also runs after rejected input: currentPage is then unchanged, and its stored result, if it
    // has one, is shown.
    CheckForTempAndShowResult();
}

void PopUpAskForPage::OnCancelClick()
{
    // Cancelling forgets the chosen page, so the picker is back on page 1 when it is next shown,
    // unless a caller sets another.
    currentPage = 1;
    gameObject()->SetActive(false);
}

void PopUpAskForPage::CheckForTempAndShowResult()
{
    // Without a stored result the picker stays open, and Update fetches the image of the new page.
    if (!HasStoredResult(currentPage))
        return;
    if (pageInput)
        pageInput->SetTextWithoutNotify(std::to_string(currentPage));
    if (auto* navigator = resultNavigator.get()) {
        navigator->ConfirmPageInput();
        return;
    }
    // The capture page's picker: the portrait result page comes back over it, on this page.
    const int page = currentPage;
    auto* portrait = ResultPageInUse::Portrait();
    auto* navigator = portrait ? portrait->GetComponent<Managers::PdfResultNavigator>() : nullptr;
    auto* router = Tools::Router::PageRouter::instance.get();
    // Both are checked before anything is switched, so a failure leaves the picker open on its
    // page.
    if (!navigator || !router) {
        Engine::Debug::LogError("Page {0} not shown: no result page with a PDF navigation", page);
        return;
    }
    gameObject()->SetActive(false);
    router->LaunchScreen(ScreenResultatManager::kPortraitPage, ScreenResultatManager::kPortraitPage);
    navigator->ConfirmPage(page);
}

void PopUpAskForPage::ResizePdfVizualisation()
{
    auto* background = RectOf(pdfBackground.get());
    auto* picker = RectOf(gameObject());
    if (!background || !picker)
        return;
    // Taken once, because place() below overwrites these very values. Reading the offset back
    // would push the page up at each layout: with H 1000 and an offset of 200, a landscape page
    // goes to 400, and a second pass starting from 400 would give 550.
    if (!m_baseTaken) {
        m_baseTaken = true;
        baseBackgroundHeight = background->sizeDelta().y;
        baseBackgroundWidth = background->sizeDelta().x;
        baseBottomOffset = background->anchoredPosition().y;
    }
    auto* pdf = PdfService::instance.get();
    auto image = pdf ? pdf->GetImageOfPage(currentPage) : nullptr;
    // Leaving before m_laidOutSize is recorded means that a changed picker size still counts as
    // changed, so Update tries again until an image is there.
    if (!image || image->height() <= 0)
        return;
    textureRatio = float(image->width()) / float(image->height());
    m_laidOutSize = { picker->rect().width, picker->rect().height };
    auto* top = RectOf(topZone.get());
    // The height left under the top zone; it is the upper limit for both views.
    const float H = picker->rect().height - (top ? top->rect().height : 0.0f);
    const float W = picker->rect().width;
    // The full-screen view starts 100 above the bottom edge, so its usable height is smaller by
    // the same 100.
    const float E = H - 100;
    const float d = baseBottomOffset;
    auto* full = RectOf(fullScreen.get());
    // The phone layout's sizes; where a wide window leaves less height than they take, the page is fitted into
    // the area from `bottom` to `top` instead, so that it never covers the title or the buttons.
    auto place = [ratio = textureRatio, W](Engine::UI::RectTransform* rect, Engine::Vector2 size, float y, float bottom, float top) {
        if (!rect)
            return;
        // Example with W 1600, H 900, d 100 and ratio 1.6: the landscape background wants 1600 by
        // 1000 at y 300, which ends at 1300. It becomes 800 high and 1280 wide at y 100. The floor
        // of 1 keeps the height positive when no room is left.
        if (y + size.y > top) {
            size.y = std::max(top - bottom, 1.0f);
            size.x = size.y * ratio;
            y = bottom;
        }
        // Nor wider than the picker: a tall page in a narrow one keeps its shape within the panel.
        if (size.x > W) {
            size.x = W;
            size.y = W / ratio;
        }
        // Only y is placed; the horizontal position stays as the layout set it.
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition({ rect->anchoredPosition().x, y });
    };
    if (textureRatio > 1) {
        // Landscape pages take the full width and sit a quarter of the usable height above their
        // lower limit.
        place(background, { W, W / textureRatio }, d + (H - d) * 0.25f, d, H);
        place(full, { W, W / textureRatio }, E * 0.25f + 100, 100, H);
    } else if (textureRatio < 1) {
        // Portrait pages take the full height: H 1200, d 200 and ratio 0.7 give 700 by 1000,
        // ending exactly at H. In a picker only 500 wide, place() then reduces that to 500 by
        // about 714.
        place(background, { (H - d) * textureRatio, H - d }, d, d, H);
        place(full, { E * textureRatio, E }, 100, 100, H);
    }
}

}
