#include "Scripts/Tools/Service/UserPermission.h"

#include "Engine/Core/Debug.h"
#include "Engine/Render/Texture2D.h"
#include "Platform/Camera/ICamera.h"
#include "Platform/Gallery/IGallery.h"
#include "Platform/Services/PlatformServices.h"

#include <cstring>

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
    galleryRequestPending = true;
    const uint64_t generation = s_generation;
    PlatformServices::Gallery().RequestAccess([generation](AccessStatus status) {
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
    std::vector<uint8_t> rgba(pixels.size() * 4);
    if (!pixels.empty())
        std::memcpy(rgba.data(), pixels.data(), rgba.size());
    auto saved = PlatformServices::Gallery().SavePhoto(rgba, texture->width(), texture->height(), Platform::RowOrder::BottomUp);
    if (saved)
        Engine::Debug::Log("Photo saved to the gallery as {0}", saved->filename().string());
    else
        Engine::Debug::LogWarning("The photo could not be saved to the gallery");
}

void UserPermission::ImportPhotoFromGallery(Managers::OCRManager*)
{
    Engine::Debug::Log("Gallery import comes with the import pages: nothing picked");
}

void UserPermission::ImportFileFromDevice(Managers::OCRManager*)
{
    Engine::Debug::Log("File import comes with the import pages: nothing picked");
}

void UserPermission::Reset()
{
    canUseGallery = canUseCamera = N_A;
    galleryRequestPending = cameraRequestPending = false;
    ++s_generation;
}

}
