/*
 * Takes shared paths from a static queue and turns each into input for recognition. Share adds a
 * path, and Share, Init and a regained focus all lead to CheckForUploadedFile, which handles one
 * path per call. That call copies the file to the cache, opens the capture page, and then branches
 * on the sniffed content: a PDF leads to the page picker, a picture to the processing screen.
 */
#include "Scripts/Tools/Media/MediaReceiver.h"

#include "Engine/Core/Debug.h"
#include "Engine/Render/Texture2D.h"
#include "Platform/Files/ContentType.h"
#include "Platform/Files/StreamCopy.h"
#include "Platform/Folders/IFolders.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Managers/OCRManager.h"
#include "Scripts/ProjectConfigs/ProjectConfigManager.h"
#include "Scripts/Screens/ScreenCaptureManager.h"
#include "Scripts/Tools/Router/PageRouter.h"
#include "Scripts/Tools/Service/UserPermission.h"

#include <algorithm>
#include <filesystem>

namespace Corvane::Scripts::Tools::Media {

using Managers::OCRManager;
using Screens::ScreenCaptureManager;

void MediaReceiver::Share(const std::string& path)
{
    // The path is queued before the receiver is looked up, so a share that comes before Init waits
    // there for Init's own check.
    pendingFiles.push_back(path);
    if (auto* receiver = instance.get())
        receiver->CheckForUploadedFile();
}

void MediaReceiver::Init()
{
    // This must be set before the check at the end of Init, which returns at once without it.
    launchedInitiation = true;
    instance.Set(this);
    std::error_code error;
    const auto cache = Platform::PlatformServices::Folders().CacheFolder();
    std::filesystem::create_directories(cache, error);
    if (error)
        Engine::Debug::LogError("Could not create the cache folder {0}: {1}", cache.string(), error.message());
    CheckForUploadedFile();
}

void MediaReceiver::OnApplicationFocus(bool focus)
{
    if (focus)
        CheckForUploadedFile();
}

void MediaReceiver::CheckForUploadedFile()
{
    if (!launchedInitiation)
        return;
    // The path is set before the queue is tested because ClearCache does nothing while it is
    // empty.
    temporaryFilePath = (Platform::PlatformServices::Folders().CacheFolder() / "tempFile").string();
    if (pendingFiles.empty()) {
        Engine::Debug::Log("no arguments");
        ClearCache();
        return;
    }
    // Taken now: whatever happens next, this share is not imported again.
    const std::string path = pendingFiles.front();
    pendingFiles.erase(pendingFiles.begin());

    // The app's own links are not files.
    std::string project = "quilbo";
    if (auto* configs = ProjectConfigs::ProjectConfigManager::instance.get(); configs && configs->activeConfig)
        project = configs->activeConfig->projectName;
    std::transform(project.begin(), project.end(), project.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (path.find(project + "://") != std::string::npos)
        return;

    // Copying comes before ResetScreen, so a file that cannot be copied leaves the current screen
    // as it is.
    auto copied = Platform::StreamCopy::CopyFile(path, temporaryFilePath, Platform::StreamCopy::kMaxSharedFileBytes);
    if (!copied) {
        Engine::Debug::LogError("Shared file not imported: {0}", copied.Error());
        return;
    }
    ResetScreen();

    auto* ocr = OCRManager::instance.get();
    if (!ocr) {
        Engine::Debug::LogError("Shared file {0} not imported: there is no recognition", path);
        return;
    }
    // The content decides; the name is not trusted.
    const std::string type = Platform::ContentType::Sniff(temporaryFilePath);
    if (type.find("pdf") != std::string::npos) {
        // The page picker opens only when the recognition accepts the PDF.
        if (ocr->SetOCRPdfToProcess(temporaryFilePath)) {
            if (auto* page = ScreenCaptureManager::instance.get())
                page->AskForPageInput();
        }
        return;
    }
    auto texture = Service::UserPermission::LoadImportedImage(temporaryFilePath, "Shared file " + std::filesystem::path(path).filename().string());
    if (!texture) {
        ocr->CleanPreview();
        return;
    }
    ocr->SetOCRTextureToProcess(std::move(texture));
    // Through the router, as the capture flow does: the capture page then no longer counts as the active page.
    if (auto* router = Router::PageRouter::instance.get())
        router->LaunchScreen("Screen_CaptureProcessing", "");
}

void MediaReceiver::ClearCache()
{
    if (temporaryFilePath.empty())
        return;
    std::error_code error;
    if (std::filesystem::exists(temporaryFilePath, error))
        std::filesystem::remove(temporaryFilePath, error);
}

void MediaReceiver::ResetScreen()
{
    // The PDF is closed before the router opens the capture page.
    if (auto* page = ScreenCaptureManager::instance.get())
        page->ClosePdfViewerAndService();
    if (auto* router = Router::PageRouter::instance.get())
        router->LaunchScreen("Screen_Capture", "");
}

}
