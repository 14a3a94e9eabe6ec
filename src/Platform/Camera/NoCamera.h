#pragma once
// The camera of a machine with neither a video device nor a configured picture: no device, never a frame. The
// capture page then waits for frames as it would for a slow device.

#include "Platform/Camera/ICamera.h"

namespace Platform {

class NoCamera final : public ICamera {
public:
    std::vector<CameraDevice> Devices() const override { return {}; }
    AccessStatus Access() const override { return AccessStatus::Denied; }
    void RequestAccess(std::function<void(AccessStatus)> answer) override
    {
        if (answer)
            answer(AccessStatus::Denied);
    }
    bool Start(const std::string&, CameraResolution, int) override { return false; }
    void Play() override { }
    void Pause() override { }
    void Stop() override { }
    bool IsPlaying() const override { return false; }
    bool TakeFrame(CameraFrame&) override { return false; }
    bool SetFocusPoint(float, float) override { return false; }
};

}
