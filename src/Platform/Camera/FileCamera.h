#pragma once
// A camera that shows one picture file: its one device is named after the file, and each Start or Play delivers
// the decoded picture once as a frame (a still page does not change). Lets a headless run and a test take a real
// photo. Access is granted when the file can be decoded.

#include "Platform/Camera/ICamera.h"

#include <filesystem>
#include <optional>

namespace Platform {

class FileCamera final : public ICamera {
public:
    explicit FileCamera(std::filesystem::path picture);

    std::vector<CameraDevice> Devices() const override;
    AccessStatus Access() const override;
    void RequestAccess(std::function<void(AccessStatus)> answer) override;
    bool Start(const std::string& deviceName, CameraResolution size, int framesPerSecond) override;
    void Play() override;
    void Pause() override { m_playing = false; }
    void Stop() override;
    bool IsPlaying() const override { return m_playing; }
    bool TakeFrame(CameraFrame& frame) override;
    bool SetFocusPoint(float, float) override { return false; }

private:
    // Decodes the file on first use; nothing (logged once) when it cannot be read.
    const CameraFrame* Picture() const;

    std::filesystem::path m_path;
    mutable std::optional<CameraFrame> m_picture;
    mutable bool m_decoded = false;
    bool m_playing = false;
    bool m_frameDue = false;
};

}
