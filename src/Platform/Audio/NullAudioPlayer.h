#pragma once
// The headless output: plays nothing aloud, and moves its position by each frame's duration while playing, so a
// run on the fake clock hears, frame by frame, what a person would.

#include "Platform/Audio/IAudioPlayer.h"

namespace Platform {

class NullAudioPlayer : public IAudioPlayer {
public:
    void SetClip(AudioClip clip) override;
    void ReleaseClip() override;
    bool HasClip() const override { return m_clip.mp3 != nullptr; }
    void SetTime(double seconds) override;
    double Time() const override { return m_time; }
    void Play() override;
    void Pause() override;
    void UnPause() override;
    void Stop() override;
    bool IsPlaying() const override { return m_state == State::Playing; }
    void Update(double frameSeconds) override;

    const AudioClip& Clip() const { return m_clip; }

private:
    enum class State { Stopped, Playing, Paused };

    AudioClip m_clip;
    double m_time = 0;
    State m_state = State::Stopped;
};

}
