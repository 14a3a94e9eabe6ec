/*
 * Hands out queued frames oldest first, one for each TakeFrame that finds the camera playing.
 * Start and Stop record that they were called and, like Play and Pause, set one flag. None of them
 * touches the queue, so frames left at Stop are given after the next Start. Access requests go to
 * the ScriptedAccess base, which holds the status and the waiting answer.
 */
#pragma once
// Test double: the devices, the access answer and the frames a test gives; it records what the app asked.
// With `holdAccessAnswer`, a request waits until AnswerAccess.

#include "Platform/Camera/ICamera.h"
#include "Platform/Camera/ScriptedAccess.h"

#include <deque>
#include <utility>

namespace Platform {

class MemoryCamera final : public ICamera, public ScriptedAccess {
public:
    std::vector<CameraDevice> Devices() const override { return devices; }
    AccessStatus Access() const override { return access; }
    void RequestAccess(std::function<void(AccessStatus)> answer) override { Request(std::move(answer)); }

    // Succeeds for any name, even one that is not in `devices`.
    bool Start(const std::string& deviceName, CameraResolution size, int framesPerSecond) override
    {
        started.push_back({ deviceName, size, framesPerSecond });
        playing = true;
        return true;
    }
    void Play() override { playing = true; }
    void Pause() override { playing = false; }
    void Stop() override
    {
        playing = false;
        ++stops;
    }
    bool IsPlaying() const override { return playing; }
    bool TakeFrame(CameraFrame& frame) override
    {
        // While paused the queue is left alone, so Play resumes with the frame that was next.
        if (!playing || frames.empty())
            return false;
        frame = std::move(frames.front());
        frames.pop_front();
        return true;
    }
    bool SetFocusPoint(float x, float y) override
    {
        focusPoints.emplace_back(x, y);
        return true;
    }

    struct StartCall {
        std::string device;
        CameraResolution size;
        int framesPerSecond = 0;
    };

    std::vector<CameraDevice> devices;
    std::deque<CameraFrame> frames;
    std::vector<StartCall> started;
    std::vector<std::pair<float, float>> focusPoints;
    bool playing = false;
    int stops = 0;
};

}
