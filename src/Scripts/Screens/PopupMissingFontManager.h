#pragma once
// The missing-font popup ("Popup_Missing_Font"): offers the reader the font bundle of a language whose script the
// device lacks, downloads it and says how it went. It is opened directly, not through the router: a caller writes
// the language's name or code into "languageFontToDownload" and switches the page on. Showing it puts it in its
// offer state; the download button starts the download run (a run still going from an earlier showing is joined,
// never doubled); the done button closes it and lets the result page in use offer it again, with the text
// refreshed in its new font.
//
// States (objects shown): Offer (icon, caution, detection text, download button), Downloading (loader, files done /
// files to do), Failed (caution, failure icon, failure text, download button to try again), Done (done icon,
// success text, done button). The size text (bundle size, free space) is always shown.
//
// The popup's routines step with its page: hidden mid-run, the run goes on and the next showing starts again from
// the offer. Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"

#include <memory>
#include <string>

namespace Engine {
class GameObject;
class TextElement;
}

namespace Corvane::Scripts::Tools::Language {
class LanguageStorage;
}
namespace Corvane::Scripts::Tools::Service {
class FontDownloader;
}

namespace Corvane::Scripts::Screens {

class PopupMissingFontManager : public Engine::Component {
public:
    static constexpr const char* kPageName = "Popup_Missing_Font";
    static inline Engine::StaticInstance<PopupMissingFontManager> instance;

    PopupMissingFontManager();
    ~PopupMissingFontManager() override;

    void SetInitialText();
    void SetSizeOfFileToDownload();
    void SetRemainingSpaceOnDisk() {}
    // The download button.
    void DownloadAllFontFileForLang();
    void SetSuccessText();
    void SetFailedText();
    // The done button.
    void ClosePopup();
    // The cross: on the result page in use, closes after a download, else leaves for the capture page.
    void OnCrossCloseButton();

    // Layout references.
    Engine::WeakPtr<Engine::TextElement> warningInformation;
    Engine::WeakPtr<Engine::TextElement> downloadButtonText;
    Engine::WeakPtr<Engine::TextElement> doneCloseButton;
    Engine::WeakPtr<Engine::TextElement> progressFileDownload;
    Engine::WeakPtr<Engine::GameObject> loader;
    Engine::WeakPtr<Engine::GameObject> initialIcon;
    Engine::WeakPtr<Engine::GameObject> cautiontext;
    Engine::WeakPtr<Engine::GameObject> downloadIsDone;
    Engine::WeakPtr<Engine::GameObject> downloadIsFailed;
    Engine::WeakPtr<Engine::TextElement> sizeOfFileToDownload;

    std::unique_ptr<Tools::Service::FontDownloader> fontDownloader;
    bool fontWasDownloaded = false;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    // The language the popup is about, from "languageFontToDownload".
    const Tools::Language::LanguageStorage& Language() const;
    std::string LocalizedLanguageName() const;
    void ShowOffer();
    Engine::Routine UpdateUIWhileDownloadFont();
    Engine::Routine AnimateMiniLoader();

    Engine::RoutineHandle m_progress;
    Engine::RoutineHandle m_animation;
};

}
