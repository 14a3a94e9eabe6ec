#pragma once
// Camera and gallery permission states, as texts: "Allowed", "Not Allowed" or "N/A" (not asked yet, or
// restricted). Start-up reads both; a request asks the platform and takes its answer whenever it comes, and
// `galleryRequestPending` tells a waiting page that the answer has not come yet.
//
//   UserPermission::RequestGalleryAccess();
//   WaitUntil answered([] { return !UserPermission::galleryRequestPending; });
//
// Gallery and file import come with the import pages: until then they log and do nothing.

#include "Engine/Core/StaticStores.h"
#include "Platform/Camera/AccessStatus.h"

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
    static void ImportFileFromDevice(Managers::OCRManager* ocrScript);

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
