#pragma once
// The desktop output: the clip is decoded a little ahead of the device (about a quarter of a second, topped up in
// Update) and queued to SDL2's audio device, so no audio callback thread shares state with the main thread.
// Time() is the position the device has played to.

#include "Platform/Audio/IAudioPlayer.h"

#include <cstdint>
#include <memory>

namespace Platform {

class Mp3Stream;

class SdlAudioPlayer : public IAudioPlayer {
public:
    // Null when SDL finds no audio output; the caller then plays silently.
    static std::unique_ptr<SdlAudioPlayer> Create();
    ~SdlAudioPlayer() override;

    void SetClip(AudioClip clip) override;
    void ReleaseClip() override;
    bool HasClip() const override { return m_stream != nullptr; }
    void SetTime(double seconds) override;
    double Time() const override;
    void Play() override;
    void Pause() override;
    void UnPause() override;
    void Stop() override;
    bool IsPlaying() const override { return m_state == State::Playing; }
    void Update(double frameSeconds) override;

private:
    enum class State { Stopped, Playing, Paused };

    SdlAudioPlayer() = default;
    void CloseDevice();
    // Drops what is queued and decodes on from the given sample.
    void Restart(int64_t sample);
    void Fill();

    AudioClip m_clip;
    std::unique_ptr<Mp3Stream> m_stream;
    uint32_t m_device = 0;
    State m_state = State::Stopped;
    int64_t m_queuedFrom = 0;  // sample the queue started at
    int64_t m_decodedTo = 0;   // sample the next decode starts at
    bool m_decodedAll = false;
};

}
