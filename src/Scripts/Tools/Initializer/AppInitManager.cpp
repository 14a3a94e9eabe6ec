/*
 * Brings the app's services up in order from Awake, then leaves two routines waiting for managers
 * that may appear later. Steps that need a component of this object fetch it through Require,
 * whose exception ends that step alone, inside its guard. Awake returns without waiting for the
 * routines, so the media receiver and the share manager may be set up well after the other steps.
 */
#include "Scripts/Tools/Initializer/AppInitManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Managers/OCRManager.h"
#include "Scripts/ProjectConfigs/ProjectConfigManager.h"
#include "Scripts/Screens/ScreenCaptureManager.h"
#include "Scripts/Screens/ScreenShareManager.h"
#include "Scripts/Tools/Device/UserDeviceIdentifier.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"
#include "Scripts/Tools/Media/MediaReceiver.h"
#include "Scripts/Tools/Router/PageRouter.h"
#include "Scripts/Tools/Service/UserPermission.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Scripts/Tools/Translation/LanguageManager.h"

#include <stdexcept>

namespace Corvane::Scripts::Tools::Initializer {

namespace {

// Returns a reference, so callers need no null check; a missing component becomes an exception
// whose text names it. Call it inside a guard, as Awake does.
template<typename T>
T& Require(Engine::Component& self, const char* name)
{
    if (auto* component = self.GetComponent<T>())
        return *component;
    throw std::runtime_error(std::string(name) + " is missing on the start-up object");
}

}

void AppInitManager::Awake()
{
    Engine::Debug::Log("-- API de rendu utilisée : {0}", kGraphicsInterface);
    Engine::Debug::Guarded("Could not set framerate -> {0}", [] { Engine::Application::SetTargetFrameRate(30); });
    Engine::Debug::Guarded("Could not init Languages data -> {0}", [] { Language::QuilboLanguage::InitLanguagesFromStorage(); });
    Engine::Debug::Guarded("Could not create device UUID -> {0}", [this] {
        // The identifier is created before it is read for the settings store. If the store is
        // missing, it has still been created; this step and the next two each log their failure.
        Device::UserDeviceIdentifier::CreateDeviceUUID();
        Require<Storage::AppStorageManager>(*this, "AppStorageManager").UpdateAppDataList("deviceUUID", Device::UserDeviceIdentifier::DeviceUUID);
    });
    Engine::Debug::Guarded("Could not init storage -> {0}", [this] { Require<Storage::AppStorageManager>(*this, "AppStorageManager").Init(); });
    Engine::Debug::Guarded("Could not init config from web service -> {0}", [this] {
        auto& store = Require<Storage::AppStorageManager>(*this, "AppStorageManager");
        // Testing builds skip the web service and keep the configuration they have.
        if (store.bm != Storage::BuildModeEnum::Testing)
            store.InitializeConfigFromWebService();
    });
    Engine::Debug::Guarded("Could not init app languages -> {0}", [this] { Require<Translation::LanguageManager>(*this, "LanguageManager").InitTranslation(); });
    Engine::Debug::Guarded("-- Could not init Project Config Manager",
        [this] { Require<ProjectConfigs::ProjectConfigManager>(*this, "ProjectConfigManager").InitProjectConfigManager(); });
    static_cast<void>(StartCoroutine(InitMediaReceiver()));
    static_cast<void>(StartCoroutine(InitScreenShareManager()));
    // One guard covers both reads, so a failure on the camera permission skips the gallery one.
    Engine::Debug::Guarded("Could not read the permissions -> {0}", [] {
        Service::UserPermission::GetCameraPermission();
        Service::UserPermission::GetGalleryPermission();
    });
}

Engine::Routine AppInitManager::InitMediaReceiver()
{
    co_await Engine::WaitUntil { [] {
        // The instance test comes before isDone, so the flag is not read through an absent
        // manager.
        return Managers::OCRManager::instance && Router::PageRouter::instance && Screens::ScreenCaptureManager::instance
            && Managers::AppManager::instance && Managers::AppManager::instance->isDone;
    } };
    // A missing receiver is passed over silently here, unlike the share manager below, whose
    // absence is logged.
    if (auto* receiver = GetComponent<Media::MediaReceiver>())
        receiver->Init();
}

Engine::Routine AppInitManager::InitScreenShareManager()
{
    co_await Engine::WaitUntil { [] { return static_cast<bool>(ProjectConfigs::ProjectConfigManager::instance); } };
    Engine::Debug::Guarded("Could not init Screen Share Manager",
        [this] { Require<Screens::ScreenShareManager>(*this, "ScreenShareManager").InitScreenShareManager(); });
}

}
