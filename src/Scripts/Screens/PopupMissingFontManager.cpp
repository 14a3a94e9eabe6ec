/*
 * Runs a font download behind a popup and switches its objects to match the run's state. The
 * language setting is the input: it is read whenever a name, size or file list is needed, until
 * ClosePopup clears it. DownloadAllFontFileForLang starts the downloader and two routines, one
 * that polls progress and settles on failure or success, and one that animates the loader while it
 * is visible. The success flag set at the end of the run decides what the cross does.
 */
#include "Scripts/Screens/PopupMissingFontManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Image.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"
#include "Scripts/Tools/Router/PageRouter.h"
#include "Scripts/Tools/Service/FontDownloader.h"
#include "Scripts/Tools/Storage/DiskSpaceInfo.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"
#include "Scripts/Tools/Translation/LanguageManager.h"

#include <algorithm>

namespace Corvane::Scripts::Screens {

using Tools::Service::FontDownloader;
using Tools::Storage::SettingsAccess;
using Tools::Translation::LanguageManager;

namespace {

void Show(const Engine::WeakPtr<Engine::GameObject>& object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

void Show(const Engine::WeakPtr<Engine::TextElement>& text, bool shown)
{
    if (text)
        text->gameObject()->SetActive(shown);
}

// The button a text is the label of.
void ShowButtonOf(const Engine::WeakPtr<Engine::TextElement>& label, bool shown)
{
    if (label && label->gameObject()->parent())
        label->gameObject()->parent()->SetActive(shown);
}

// The search resumes behind the inserted value, so a value that itself contains the placeholder is
// not replaced again and the loop ends. The placeholder must not be empty, as an empty one matches
// at every position.
std::string Replaced(std::string text, const std::string& placeholder, const std::string& value)
{
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

void SetText(const Engine::WeakPtr<Engine::TextElement>& text, const std::string& value)
{
    if (text)
        text->SetText(value);
}

}

PopupMissingFontManager::PopupMissingFontManager()
    : fontDownloader(std::make_unique<FontDownloader>())
{
}

// Defined here because the header only declares FontDownloader, and std::unique_ptr needs the
// complete type to destroy it.
PopupMissingFontManager::~PopupMissingFontManager() = default;

void PopupMissingFontManager::Awake() { instance.Set(this); }

// Runs at every showing, so the failure or success text left by an earlier run gives way to the
// detection text.
void PopupMissingFontManager::OnEnable()
{
    ShowOffer();
    SetInitialText();
    SetSizeOfFileToDownload();
}

// Looked up afresh at each call, so a caller must write the setting before it shows the popup.
const Tools::Language::LanguageStorage& PopupMissingFontManager::Language() const
{
    return Tools::Language::QuilboLanguage::GetLanguageStorageFromIsoProperty(SettingsAccess::TryGetString("languageFontToDownload"));
}

std::string PopupMissingFontManager::LocalizedLanguageName() const
{
    return LanguageManager::GetText(Language().isoLanguage.Name);
}

void PopupMissingFontManager::ShowOffer()
{
    // Success counts per showing: until a run finishes in this one, the cross leads to the capture
    // page.
    fontWasDownloaded = false;
    for (const auto* shown : { &initialIcon, &cautiontext })
        Show(*shown, true);
    Show(warningInformation, true);
    ShowButtonOf(downloadButtonText, true);
    for (const auto* hidden : { &loader, &downloadIsFailed, &downloadIsDone })
        Show(*hidden, false);
    ShowButtonOf(doneCloseButton, false);
    Show(progressFileDownload, false);
    Show(sizeOfFileToDownload, true);
}

void PopupMissingFontManager::SetInitialText()
{
    const std::string language = LocalizedLanguageName();
    // The sentence is translated with its placeholder still in it, and the name is put in
    // afterwards; filled in first, it would no longer match the translation key.
    SetText(warningInformation, Replaced(LanguageManager::GetText("<b>The Language $LANG$</b> has been detected and requires the <b>installation of a specific font</b> to be displayed correctly", warningInformation.get()), "$LANG$", language));
    SetText(downloadButtonText, Replaced(LanguageManager::GetText("<b>Download and install the $LANG$ font</b>", downloadButtonText.get()), "$LANG$", language));
    SetText(doneCloseButton, LanguageManager::GetText("Done", doneCloseButton.get()));
}

void PopupMissingFontManager::SetSizeOfFileToDownload()
{
    // Without a free-space figure the text keeps what it said.
    const std::optional<std::string> free = Tools::Storage::DiskSpaceInfo::GetDiskSpaceForAndroid();
    if (!free)
        return;
    std::string text = LanguageManager::GetText("To download all the files, you need #SIZE_OF_FILE# of free disk space<br>Remaining disk space: #REMAINING_SPACE#", sizeOfFileToDownload.get());
    text = Replaced(text, "#SIZE_OF_FILE#", Language().alphabetLanguage.FilesSize);
    SetText(sizeOfFileToDownload, Replaced(text, "#REMAINING_SPACE#", *free));
}

void PopupMissingFontManager::DownloadAllFontFileForLang()
{
    // A run still going (the popup hidden and shown again) is joined; the downloader never starts a second one.
    fontDownloader->DownloadAllFonts(Language().alphabetLanguage.FontPathToDownload);
    // The routines of an earlier press are stopped first, for instance on a retry after a failure.
    // Two progress routines would switch the same objects, and two animations would move the bar
    // twice per frame.
    m_progress.Stop();
    m_animation.Stop();
    m_progress = StartCoroutine(UpdateUIWhileDownloadFont());
    m_animation = StartCoroutine(AnimateMiniLoader());
}

Engine::Routine PopupMissingFontManager::UpdateUIWhileDownloadFont()
{
    // The loader goes on before the first wait, since AnimateMiniLoader, started right after this
    // routine, ends as soon as it finds the loader hidden.
    Show(loader, true);
    co_await Engine::NextFrame {};
    while (!fontDownloader->progress().isFontDownloadProcessingEnd) {
        Show(loader, true);
        for (const auto* hidden : { &initialIcon, &cautiontext, &downloadIsFailed, &downloadIsDone })
            Show(*hidden, false);
        Show(warningInformation, false);
        ShowButtonOf(downloadButtonText, false);
        ShowButtonOf(doneCloseButton, false);
        Show(progressFileDownload, true);
        // Read again on each pass, so the label follows the run, such as "3/12" after three of
        // twelve files.
        const auto& progress = fontDownloader->progress();
        SetText(progressFileDownload, std::to_string(progress.numberOfFontDownloaded) + "/" + std::to_string(progress.numbreOfFontToDownload));
        co_await Engine::NextFrame {};
    }
    Show(loader, false);
    Show(warningInformation, true);
    Show(progressFileDownload, false);
    const auto& progress = fontDownloader->progress();
    // One failed file is enough: with 11 loaded and 1 failed out of 12, the run counts as failed.
    // The download button returns, and pressing it starts over through DownloadAllFontFileForLang.
    if (progress.numberOfFontFailed > 0) {
        Show(cautiontext, true);
        Show(downloadIsFailed, true);
        ShowButtonOf(downloadButtonText, true);
        SetFailedText();
    } else if (progress.numberOfFontDownloaded >= progress.numbreOfFontToDownload) {
        // Reached with no failure and a full count; a run with no files to fetch also ends here,
        // since 0 >= 0.
        Show(downloadIsDone, true);
        ShowButtonOf(doneCloseButton, true);
        SetSuccessText();
        // OnCrossCloseButton reads this to close the popup instead of leaving for the capture
        // page.
        fontWasDownloaded = true;
    }
    // The free space is asked for again, as the downloaded files have used some of it.
    SetSizeOfFileToDownload();
}

Engine::Routine PopupMissingFontManager::AnimateMiniLoader()
{
    Engine::UI::Image* image = loader ? loader->GetComponentInChildren<Engine::UI::Image>() : nullptr;
    float step = 0.03f;
    int flips = 0;
    // Needs no stop of its own at the end of a run: UpdateUIWhileDownloadFont hides the loader,
    // which ends this loop.
    while (loader && loader->activeInHierarchy() && image) {
        const float fill = image->fillAmount();
        // A start at 0 turns twice: the first pass makes the step -0.03 and the fill stays at 0,
        // the next makes it 0.03 again and the bar begins to grow.
        if (fill >= 1 || fill == 0) {
            ++flips;
            // Filling from the other edge each time: the bar fills from one side and empties towards the other.
            image->SetFillOrigin(flips % 2 == 1 ? 1 : 0);
            step = -step;
        }
        // The clamp makes the fill land exactly on 0 or 1, which the turning test above relies on.
        // From 0, the 34th step would reach 1.02 and is cut to 1.
        image->SetFillAmount(std::clamp(fill + step, 0.0f, 1.0f));
        co_await Engine::NextFrame {};
    }
}

void PopupMissingFontManager::SetSuccessText()
{
    SetText(warningInformation, Replaced(LanguageManager::GetText("<b>The Language $LANG$</b> has been installed correctly", warningInformation.get()), "$LANG$", LocalizedLanguageName()));
}

void PopupMissingFontManager::SetFailedText()
{
    SetText(warningInformation, LanguageManager::GetText("A problem occured while downloading the font file.<br>Please try again later or contact us if the problem persists", warningInformation.get()));
}

void PopupMissingFontManager::ClosePopup()
{
    Engine::Debug::Log("--close popup");
    // A new downloader drops the counts of the old run, so the next language starts with its own
    // progress.
    fontDownloader = std::make_unique<FontDownloader>();
    // Cleared before the parameters are saved and before the refresh below, which may write a new
    // language for the next offer.
    SettingsAccess::TrySave("languageFontToDownload", "");
    if (auto* app = Managers::AppManager::instance.get())
        app->SaveAppParams();
    // The result page in use, landscape included, shows the text in its new font and may offer the popup again.
    if (auto* page = ResultPageInUse::Get(); page && page->gameObject()->activeInHierarchy()) {
        page->RefreshDetectedText(ScreenResultatManager::RefreshPass::First);
        page->canToggleFontDownloadPopup = true;
    }
    gameObject()->SetActive(false);
}

void PopupMissingFontManager::OnCrossCloseButton()
{
    auto* page = ResultPageInUse::Get();
    // Without a visible result page the cross does nothing, and the popup stays open.
    if (!page || !page->gameObject()->activeInHierarchy())
        return;
    // After a failure or during a run the flag is false, so the reader is taken to the capture
    // page. ClosePopup is not called on that path, which leaves the language setting and the
    // downloader as they are.
    if (fontWasDownloaded) {
        ClosePopup();
        return;
    }
    if (auto* router = Tools::Router::PageRouter::instance.get())
        router->LaunchScreen("Screen_Capture", "");
}

}
