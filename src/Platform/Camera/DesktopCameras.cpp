/*
 * Tries the camera sources in a fixed order and returns the first that applies. The choice is made
 * during the call, so a device plugged in later does not change the camera already returned.
 */
#include "Platform/Camera/DesktopCameras.h"

#include "Platform/Camera/FileCamera.h"
#include "Platform/Camera/NoCamera.h"
#include "Platform/Camera/V4l2Camera.h"
#include "Platform/Log/LogSink.h"

namespace Platform {

std::unique_ptr<ICamera> DesktopCameras::Create(const std::string& cameraImagePath)
{
    if (!V4l2Camera::FindDevices().empty())
        return std::make_unique<V4l2Camera>();
    // Only the path is tested: an undecodable file still gives a FileCamera, which then lists no
    // device.
    if (!cameraImagePath.empty()) {
        LogSink::Write(LogLevel::Info, "No video device: the camera shows " + cameraImagePath);
        return std::make_unique<FileCamera>(cameraImagePath);
    }
    LogSink::Write(LogLevel::Info, "No video device and no camera picture: the camera gives no frame");
    return std::make_unique<NoCamera>();
}

}
