#pragma once
// Hands content to the share sheet: the app's link with its recommendation message (the menu's share button), and
// the PDF of an export made for sharing, with the shown text in the message. The shared PDF is deleted when the
// app gets the focus back; the share sheet has its own copy by then.
//
//     ScreenShareManager::instance->SharePDF(shownText);   // by the export, once the file is being written
//
// SharePDF waits until the PDF writer has finished or failed, for a bounded time; any failure ends the export with
// a message on its result page. Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

#include <string>

namespace Corvane::Scripts::Screens {

class ScreenShareManager : public Engine::Component {
public:
    static inline Engine::StaticInstance<ScreenShareManager> instance;
    // A PDF that is not written after this long is given up.
    static constexpr float kPdfWaitLimit = 60;

    void InitScreenShareManager();
    void ClickShareButton();
    void SharePDF(const std::string& text);
    // The message of a PDF share: the imported file and its page first when the text comes from a PDF.
    static std::string PdfShareMessage(const std::string& text);

    static inline std::string appShareMessage;
    static inline std::string appShareUrl;
    static inline std::string appNameForUrl;
    std::string shareMessage;
    std::string shareUrl;
    std::string sharedPdfPath;
    bool isInShareDialog = false;
    bool initialized = false;

protected:
    void OnApplicationFocus(bool focused) override;

private:
    Engine::Routine ShareAppAtEndOfFrame();
    Engine::Routine SharePdfWhenWritten(std::string message, std::string subject);
};

}
