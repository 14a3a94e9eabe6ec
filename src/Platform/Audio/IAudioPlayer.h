#pragma once
// The app's one audio player. Contract, for every implementation:
// - SetClip replaces the clip (stopping what played) at time 0; without a clip, Play does nothing.
// - Play starts from Time(); Pause keeps the time and UnPause goes on from it (UnPause does nothing unless paused);
//   Stop ends playback and puts the time back to 0. Reaching the clip's end stops playback at the clip's length.
// - SetTime is clamped to the clip and applies at once, playing or not.
// - Update runs once a frame on the main thread, after the frame's scripts, with the frame's duration: the
//   headless output moves its position by it (so a frame's scripts see the position the frame's audio starts at),
//   the device output keeps its queue filled.
// Main thread only.
//
//   auto& audio = PlatformServices::Audio();
//   audio.SetClip(clip);  audio.SetTime(12.5);  audio.Play();

#include "Platform/Audio/AudioClip.h"

namespace Platform {

class IAudioPlayer {
public:
    virtual ~IAudioPlayer() = default;

    virtual void SetClip(AudioClip clip) = 0;
    virtual void ReleaseClip() = 0;
    virtual bool HasClip() const = 0;
    virtual void SetTime(double seconds) = 0;
    // Seconds from the clip's start.
    virtual double Time() const = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;

    virtual void Update(double frameSeconds) = 0;
};

}
