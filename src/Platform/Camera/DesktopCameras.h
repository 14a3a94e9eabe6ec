#pragma once
// Chooses the desktop's camera: the video devices when the machine has one, else the picture named by the
// configuration key "cameraImagePath" shown as a camera, else a camera that never gives a frame.

#include "Platform/Camera/ICamera.h"

#include <memory>
#include <string>

namespace Platform {

class DesktopCameras {
public:
    static std::unique_ptr<ICamera> Create(const std::string& cameraImagePath);
};

}
