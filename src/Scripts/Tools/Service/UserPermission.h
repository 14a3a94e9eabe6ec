#pragma once
// Camera and gallery permission states, as texts: "Allowed", "Not Allowed" or "N/A" (not asked yet, or
// restricted). Start-up reads both; a request asks the platform and takes its answer whenever it comes, and
// `galleryRequestPending` tells a waiting page that the answer has not come yet.
//
//   UserPermission::RequestGalleryAccess();
//   WaitUntil answered([] { return !UserPermission::galleryRequestPending; });
//
// Gallery and file import open the platform's chooser (the gallery's in the user's pictures); the chosen file
// arrives at a later frame. An image goes to the recognition input and the capture page's edit road; a PDF (a
// name ending in ".pdf", in that case) opens the page picker. A cancel, a file that cannot be decoded (too large,
// damaged, not an image) or a PDF that cannot be opened hides the loader and leaves the capture page as it was,
// with no image kept from before.

#include "Engine/Core/StaticStores.h"
#include "Platform/Camera/AccessStatus.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class Texture2D;
}

namespace Corvane::Scripts::Managers {
class OCRManager;
}

namespace Corvane::Scripts::Tools::Service {

class UserPermission {
public:
    static inline const std::string ALLOWED = "Allowed";
    static inline const std::string NOT_ALLOWED = "Not Allowed";
    static inline const std::string N_A = "N/A";

    static bool IsGalleryAllowed() { return canUseGallery == ALLOWED; }
    static bool IsCameraAllowed() { return canUseCamera == ALLOWED; }
    static void GetGalleryPermission();
    static void GetCameraPermission();
    // Ask unless already allowed; the answer goes into the state when it comes.
    static void RequestGalleryAccess();
    static void RequestCameraAccess();

    // Reads the gallery state again and saves only when it is allowed now.
    static void SavePhotoIfAllowed(const std::shared_ptr<Engine::Texture2D>& texture);
    // The outcome is only logged.
    static void SaveImageToGallery(const std::shared_ptr<Engine::Texture2D>& texture);
    static void ImportPhotoFromGallery(Managers::OCRManager* ocrScript);
    static void SelectImageFromGallery(Managers::OCRManager* ocrScript);
    // Does nothing while the file chooser is open.
    static void ImportFileFromDevice(Managers::OCRManager* ocrScript);
    static void SelectFileFromDevice(Managers::OCRManager* ocrScript);

    // Pictures from outside are refused above this size before their pixels are allocated.
    static constexpr int64_t kMaxImportPixels = 50'000'000;
    // An imported picture as a texture, upright; none (logged with `what`) when it cannot be used.
    static std::shared_ptr<Engine::Texture2D> LoadImportedImage(const std::string& path, const std::string& what);

    // Authorised gives "Allowed", denied "Not Allowed", not determined and restricted "N/A".
    static void Apply(std::string& state, Platform::AccessStatus status);

    static inline std::string canUseGallery = N_A;
    static inline std::string canUseCamera = N_A;
    static inline bool galleryRequestPending = false;
    static inline bool cameraRequestPending = false;

    // Not asked yet (scene reload, teardown, between tests).
    static void Reset();

private:
    static inline const bool s_resetRegistered = Engine::StaticStores::Register(&Reset);
};

}
