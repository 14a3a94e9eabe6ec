/*
 * Keeps the camera and gallery permission texts current and carries picked files into recognition.
 * Permission answers arrive through callbacks that compare a generation number, so Reset can
 * disown the ones still under way. Both imports check the gallery permission, then share Choose,
 * which deals with a cancel and otherwise passes the file on. Pictures end in TakePickedImage,
 * which sets the recognition input before starting the capture flow, while a PDF goes to the
 * recognition manager and then to the page prompt.
 */
#include "Scripts/Tools/Service/UserPermission.h"

#include "Engine/Core/Debug.h"
#include "Engine/Render/ImageConversion.h"
#include "Engine/Render/Texture2D.h"
#include "Platform/Camera/ICamera.h"
#include "Platform/Gallery/IGallery.h"
#include "Platform/Pickers/IFilePicker.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Managers/OCRManager.h"
#include "Scripts/Screens/ScreenCaptureManager.h"
#include "Scripts/Tools/Router/PageRouter.h"
#include "Scripts/Tools/Translation/LanguageManager.h"

#include <cstring>
#include <filesystem>
#include <functional>

namespace Corvane::Scripts::Tools::Service {

using Platform::AccessStatus;
using Platform::PlatformServices;

namespace {

// An answer of a request made before a reset belongs to nobody any more.
uint64_t s_generation = 0;

}

void UserPermission::Apply(std::string& state, AccessStatus status)
{
    switch (status) {
    case AccessStatus::Authorised: state = ALLOWED; break;
    case AccessStatus::Denied: state = NOT_ALLOWED; break;
    case AccessStatus::NotDetermined:
    case AccessStatus::Restricted: state = N_A; break;
    }
}

void UserPermission::GetGalleryPermission() { Apply(canUseGallery, PlatformServices::Gallery().Access()); }
void UserPermission::GetCameraPermission() { Apply(canUseCamera, PlatformServices::Camera().Access()); }

void UserPermission::RequestGalleryAccess()
{
    if (IsGalleryAllowed())
        return;
    // Raised before the platform is asked, so that the callback is what lowers it, however soon
    // the answer comes.
    galleryRequestPending = true;
    const uint64_t generation = s_generation;
    PlatformServices::Gallery().RequestAccess([generation](AccessStatus status) {
        // An outdated answer changes neither the text nor the pending flag, which by then may
        // belong to a newer request.
        if (generation != s_generation)
            return;
        Apply(canUseGallery, status);
        galleryRequestPending = false;
    });
}

void UserPermission::RequestCameraAccess()
{
    if (IsCameraAllowed())
        return;
    // Follows the same steps as the gallery request, with its own flag, so the two can wait at the
    // same time.
    cameraRequestPending = true;
    const uint64_t generation = s_generation;
    PlatformServices::Camera().RequestAccess([generation](AccessStatus status) {
        if (generation != s_generation)
            return;
        Apply(canUseCamera, status);
        cameraRequestPending = false;
    });
}

void UserPermission::SavePhotoIfAllowed(const std::shared_ptr<Engine::Texture2D>& texture)
{
    // The stored text may be out of date, as permission can change outside the app, so the
    // platform is read first.
    GetGalleryPermission();
    if (IsGalleryAllowed())
        SaveImageToGallery(texture);
}

void UserPermission::SaveImageToGallery(const std::shared_ptr<Engine::Texture2D>& texture)
{
    if (!texture) {
        Engine::Debug::LogWarning("No photo saved to the gallery: there is no image");
        return;
    }
    const auto pixels = texture->GetPixelData();
    // Four bytes for each pixel: a 100 by 50 texture has 5,000 pixels and needs 20,000 bytes. The
    // copy below relies on a pixel being exactly four bytes wide.
    std::vector<uint8_t> rgba(pixels.size() * 4);
    if (!pixels.empty())
        std::memcpy(rgba.data(), pixels.data(), rgba.size());
    // The rows go out in the texture's own order, bottom row first, and the flag tells the gallery
    // so; a wrong flag would save the photo upside down.
    auto saved = PlatformServices::Gallery().SavePhoto(rgba, texture->width(), texture->height(), Platform::RowOrder::BottomUp);
    if (saved)
        Engine::Debug::Log("Photo saved to the gallery as {0}", saved->filename().string());
    else
        Engine::Debug::LogWarning("The photo could not be saved to the gallery");
}

namespace {

void HideLoader()
{
    auto* router = Router::PageRouter::instance.get();
    auto* loader = router ? router->GetPageWithName("Screen_Capture_Loading") : nullptr;
    // The name is compared again so that a page of another name is never hidden, and an inactive
    // loader is left alone.
    if (loader && loader->name() == "Screen_Capture_Loading" && loader->activeSelf())
        loader->SetActive(false);
}

// The picked image becomes the input and takes the capture page's edit road; without a usable image, no older
// one is recognised in its place.
void TakePickedImage(const Engine::WeakPtr<Managers::OCRManager>& ocr, const std::filesystem::path& file)
{
    auto texture = UserPermission::LoadImportedImage(file.string(), "Picked file");
    if (!texture) {
        if (ocr)
            ocr->CleanPreview();
        HideLoader();
        return;
    }
    // The manager is held weakly, so it may have been destroyed while the chooser was open.
    if (!ocr) {
        Engine::Debug::LogWarning("Picked file {0} not imported: there is no recognition", file.filename().string());
        HideLoader();
        return;
    }
    // The input must be in place before the capture flow starts below, because the flow is given
    // no image of its own.
    ocr->SetOCRTextureToProcess(std::move(texture));
    if (auto* page = Screens::ScreenCaptureManager::instance.get())
        page->StartCaptureFlow();
}

// Allowed, or allowed when asked again now.
bool GalleryAllowedNow()
{
    // This only reads the platform's state and never prompts the user. A permission not asked for
    // yet stays "N/A", and the import then ends without opening the chooser.
    if (!UserPermission::IsGalleryAllowed())
        UserPermission::GetGalleryPermission();
    return UserPermission::IsGalleryAllowed();
}

// Opens the chooser; a cancel hides the loader and is only logged.
void Choose(Platform::PickRequest request, std::function<void(const std::filesystem::path&)> onFile)
{
    // The callback owns its copy of onFile because it can run after Choose has returned. An empty
    // optional means the user cancelled.
    PlatformServices::FilePicker().Pick(std::move(request), [onFile = std::move(onFile)](std::optional<std::filesystem::path> file) {
        if (!file) {
            HideLoader();
            Engine::Debug::Log("Operation cancelled");
            return;
        }
        onFile(*file);
    });
}

}

std::shared_ptr<Engine::Texture2D> UserPermission::LoadImportedImage(const std::string& path, const std::string& what)
{
    auto loaded = Engine::ImageConversion::LoadImageFile(path, kMaxImportPixels);
    if (!loaded) {
        Engine::Debug::LogError("{0} not imported: {1}", what, loaded.Error());
        return nullptr;
    }
    return loaded.Value();
}

void UserPermission::ImportPhotoFromGallery(Managers::OCRManager* ocrScript)
{
    if (GalleryAllowedNow())
        SelectImageFromGallery(ocrScript);
}

void UserPermission::SelectImageFromGallery(Managers::OCRManager* ocrScript)
{
    // A weak pointer goes into the callback, since the raw one could dangle by the time a file is
    // chosen.
    Engine::WeakPtr<Managers::OCRManager> ocr(ocrScript);
    Choose({ { "image/*" }, Platform::PickerStart::Pictures, Translation::LanguageManager::GetText("Choose a picture") },
        [ocr](const std::filesystem::path& file) { TakePickedImage(ocr, file); });
}

void UserPermission::ImportFileFromDevice(Managers::OCRManager* ocrScript)
{
    // The busy check comes first, so a second tap while the chooser is open does not even read the
    // permission again.
    if (!PlatformServices::FilePicker().IsBusy() && GalleryAllowedNow())
        SelectFileFromDevice(ocrScript);
}

void UserPermission::SelectFileFromDevice(Managers::OCRManager* ocrScript)
{
    Engine::WeakPtr<Managers::OCRManager> ocr(ocrScript);
    Choose({ { "image/*", "application/pdf" }, Platform::PickerStart::Files, Translation::LanguageManager::GetText("Choose a picture or a PDF file") },
        [ocr](const std::filesystem::path& file) {
            // Only this exact ending reads as a PDF; any other name is decoded as a picture.
            if (!file.string().ends_with(".pdf")) {
                TakePickedImage(ocr, file);
                return;
            }
            // A missing manager and a PDF it refuses end the same way: the loader is hidden and no
            // page is asked for.
            if (!ocr || !ocr->SetOCRPdfToProcess(file.string())) {
                HideLoader();
                return;
            }
            if (auto* page = Screens::ScreenCaptureManager::instance.get())
                page->AskForPageInput();
        });
}

void UserPermission::Reset()
{
    canUseGallery = canUseCamera = N_A;
    galleryRequestPending = cameraRequestPending = false;
    // Disowns requests still under way: one sent at generation 0 finds 1 when its answer comes and
    // is ignored. The pending flags are lowered above because that ignored answer will not lower
    // them.
    ++s_generation;
}

}
