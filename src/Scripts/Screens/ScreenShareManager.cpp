/*
 * Shares either the app's link or an exported PDF through the platform's share sheet.
 * InitScreenShareManager copies the link texts from the active configuration and publishes the
 * instance, so it has to run first. Both kinds of share go through a coroutine: the link waits for
 * the end of the frame, the PDF for its writer. The path in sharedPdfPath and the flag
 * isInShareDialog link a successful PDF share to the clean-up in OnApplicationFocus.
 */
#include "Scripts/Screens/ScreenShareManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Wait.h"
#include "Platform/Services/PlatformServices.h"
#include "Platform/Share/IShareSheet.h"
#include "Scripts/Managers/OCRManager.h"
#include "Scripts/ProjectConfigs/ProjectConfigManager.h"
#include "Scripts/Tools/Rendering/ResultRendering.h"
#include "Scripts/Tools/Service/PdfService.h"
#include "Scripts/Tools/Sharing/PdfCreator.h"
#include "Scripts/Tools/Translation/LanguageManager.h"

#include <filesystem>
#include <stdexcept>

namespace Corvane::Scripts::Screens {

using Tools::Translation::LanguageManager;

void ScreenShareManager::InitScreenShareManager()
{
    // Throws before anything is assigned, so without an active configuration the instance and the
    // initialized flag stay unset.
    auto* configs = ProjectConfigs::ProjectConfigManager::instance.get();
    if (!configs || !configs->activeConfig)
        throw std::runtime_error("no active product configuration");
    appShareMessage = configs->activeConfig->appShareMessage;
    appShareUrl = configs->activeConfig->appShareUrl;
    appNameForUrl = configs->activeConfig->appNameForUrl;
    instance.Set(this);
    initialized = true;
}

void ScreenShareManager::ClickShareButton()
{
    shareMessage = LanguageManager::GetText(appShareMessage);
    shareUrl = appShareUrl;
    static_cast<void>(StartCoroutine(ShareAppAtEndOfFrame()));
}

Engine::Routine ScreenShareManager::ShareAppAtEndOfFrame()
{
    co_await Engine::EndOfFrame {};
    Platform::PlatformServices::ShareSheet().Share({ {}, appNameForUrl, shareMessage, shareUrl });
}

std::string ScreenShareManager::PdfShareMessage(const std::string& text)
{
    // For the text "abc" the body is the translated heading, a line with abc, an empty line and a
    // line of dashes.
    const std::string body = LanguageManager::GetText("Recognized text:") + "\n" + text + "\n\n-------\n";
    auto* ocr = Managers::OCRManager::instance.get();
    auto* pdf = Tools::Service::PdfService::instance.get();
    if (!ocr || !ocr->isReadingPDF || !pdf)
        return body;
    // Keeps what follows the last slash: "/a/b/doc.pdf" has it at index 4 and gives "doc.pdf",
    // while a path without a slash is used whole.
    const size_t slash = pdf->pdfPath.rfind('/');
    const std::string file = slash == std::string::npos ? pdf->pdfPath : pdf->pdfPath.substr(slash + 1);
    return "[" + file + ", " + LanguageManager::GetText("page") + " " + std::to_string(pdf->requestedPdfPage) + "]" + "\n\n-------" + body;
}

void ScreenShareManager::SharePDF(const std::string& text)
{
    auto* rendering = Tools::Rendering::ResultRendering::instance.get();
    sharedPdfPath = rendering ? rendering->generatedPdfPath : std::string();
    std::string subject = LanguageManager::GetText(appNameForUrl + " | Text sharing");
    // The strings are handed over by value, so the coroutine owns them while it waits and the
    // caller's text may go away.
    static_cast<void>(StartCoroutine(SharePdfWhenWritten(PdfShareMessage(text), std::move(subject))));
}

Engine::Routine ScreenShareManager::SharePdfWhenWritten(std::string message, std::string subject)
{
    using Tools::Rendering::ExportOutcome;
    using Tools::Sharing::PdfCreator;
    // Held weakly because the creator may be destroyed during the wait, which the condition below
    // counts as an end.
    Engine::WeakPtr<PdfCreator> creator = PdfCreator::instance.get();
    // Unscaled time keeps the limit in real seconds: started at 100, the wait ends at 160 at the
    // latest.
    const float deadline = Engine::Time::unscaledTime() + kPdfWaitLimit;
    Engine::WaitUntil written([creator, deadline] {
        return !creator || creator->pdfGenerated || creator->failed || Engine::Time::unscaledTime() >= deadline;
    });
    co_await written;
    auto end = [](ExportOutcome outcome, const std::string& why) {
        if (auto* rendering = Tools::Rendering::ResultRendering::instance.get())
            rendering->EndExport(outcome, why);
    };
    // Read before the creator is destroyed, and used for the decision afterwards.
    const bool ready = creator && creator->pdfGenerated;
    if (creator)
        Engine::GameObject::Destroy(creator->gameObject());
    if (!ready) {
        Engine::Debug::LogError("Share: the PDF {0} was not written", sharedPdfPath);
        end(ExportOutcome::Failed, "The PDF could not be shared.");
        co_return;
    }
    if (!Platform::PlatformServices::ShareSheet().Share({ sharedPdfPath, subject, message, {} })) {
        end(ExportOutcome::Failed, "The PDF could not be shared.");
        co_return;
    }
    // Set after a successful Share call, so a focus change at another time deletes no file.
    isInShareDialog = true;
    end(ExportOutcome::Shared, "");
}

void ScreenShareManager::OnApplicationFocus(bool focused)
{
    if (!focused || !isInShareDialog)
        return;
    // With an error code, remove reports a failure through the variable instead of throwing.
    std::error_code error;
    std::filesystem::remove(sharedPdfPath, error);
    isInShareDialog = false;
}

}
