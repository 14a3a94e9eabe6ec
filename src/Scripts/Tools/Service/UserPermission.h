#pragma once

#include "Engine/Core/StaticStores.h"

namespace Corvane::Scripts::Tools::Service {

// Camera and gallery permission states. A desktop grants both; the states are read once at start-up.
class UserPermission {
public:
    enum class State { Granted, Denied, NotDetermined };

    static State GetCameraPermission() { return cameraPermission = State::Granted; }
    static State GetGalleryPermission() { return galleryPermission = State::Granted; }

    static inline State cameraPermission = State::NotDetermined;
    static inline State galleryPermission = State::NotDetermined;

    // Not asked yet (scene reload, teardown, between tests).
    static void Reset() { cameraPermission = galleryPermission = State::NotDetermined; }

private:
    static inline const bool s_resetRegistered = Engine::StaticStores::Register(&Reset);
};

}
