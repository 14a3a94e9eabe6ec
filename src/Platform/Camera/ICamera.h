#pragma once
// The device's cameras: the list, the access answer, and one running camera at a time whose newest frame the app
// takes once a frame on the main thread.
//
//   auto& camera = PlatformServices::Camera();
//   if (camera.Start(devices[0].name, { 1280, 720 }, 60)) ...
//   CameraFrame frame;
//   if (camera.TakeFrame(frame)) show(frame);   // false while no new frame came
//
// Start replaces a running camera. Pause keeps it open without new frames, Play resumes, Stop closes it.

#include "Platform/Camera/AccessStatus.h"
#include "Platform/Camera/CameraDevice.h"
#include "Platform/Camera/CameraFrame.h"

#include <functional>
#include <string>
#include <vector>

namespace Platform {

class ICamera {
public:
    virtual ~ICamera() = default;

    virtual std::vector<CameraDevice> Devices() const = 0;
    virtual AccessStatus Access() const = 0;
    // `answer` gets the status once the system has one (at once on a desktop, later where the user is asked).
    virtual void RequestAccess(std::function<void(AccessStatus)> answer) = 0;

    // False (logged) when the device cannot be opened; `size` is a wish, frames come at the size the device gives.
    virtual bool Start(const std::string& deviceName, CameraResolution size, int framesPerSecond) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    // Moves the newest frame since the last call into `frame`; false when there is none.
    virtual bool TakeFrame(CameraFrame& frame) = 0;
    // A point in 0..1 of the frame (x right, y up); false where the running device takes none.
    virtual bool SetFocusPoint(float x, float y) = 0;
};

}
