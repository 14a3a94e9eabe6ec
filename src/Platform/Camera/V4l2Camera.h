#pragma once
// The machine's video devices (/dev/video*) through libv4l2, which converts whatever the device sends to RGB. The
// device list gives each capture device's name, where it faces (the device's orientation control, external when
// it has none) and its discrete frame sizes. Frames are read without blocking on the main thread: TakeFrame gives
// the newest complete one, upright and unmirrored. The focus point is supported where the device has a one-shot
// automatic focus, which the point starts (a device cannot be told where to focus).

#include "Platform/Camera/ICamera.h"

#include <filesystem>

namespace Platform {

class V4l2Camera final : public ICamera {
public:
    V4l2Camera();
    ~V4l2Camera() override;
    V4l2Camera(const V4l2Camera&) = delete;
    V4l2Camera& operator=(const V4l2Camera&) = delete;

    // The capture devices found now (none on a machine without video devices).
    static std::vector<CameraDevice> FindDevices();

    std::vector<CameraDevice> Devices() const override { return m_devices; }
    AccessStatus Access() const override;
    void RequestAccess(std::function<void(AccessStatus)> answer) override;
    bool Start(const std::string& deviceName, CameraResolution size, int framesPerSecond) override;
    void Play() override;
    void Pause() override { m_playing = false; }
    void Stop() override;
    bool IsPlaying() const override { return m_playing; }
    bool TakeFrame(CameraFrame& frame) override;
    bool SetFocusPoint(float x, float y) override;

private:
    std::vector<CameraDevice> m_devices;
    std::filesystem::path m_openPath;
    int m_fd = -1;
    int m_width = 0;
    int m_height = 0;
    bool m_playing = false;
    bool m_focusPointSupported = false;
};

}
