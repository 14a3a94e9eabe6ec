#pragma once
// The test double: the headless output, with a journal of the calls made on it ("SetClip", "Play", ...), so a
// test tells what was asked of the player apart from what it did.

#include "Platform/Audio/NullAudioPlayer.h"

#include <string>
#include <vector>

namespace Platform {

class MemoryAudioPlayer : public NullAudioPlayer {
public:
    void SetClip(AudioClip clip) override { calls.push_back("SetClip"); NullAudioPlayer::SetClip(std::move(clip)); }
    void ReleaseClip() override { calls.push_back("ReleaseClip"); NullAudioPlayer::ReleaseClip(); }
    void SetTime(double seconds) override { calls.push_back("SetTime"); NullAudioPlayer::SetTime(seconds); }
    void Play() override { calls.push_back("Play"); NullAudioPlayer::Play(); }
    void Pause() override { calls.push_back("Pause"); NullAudioPlayer::Pause(); }
    void UnPause() override { calls.push_back("UnPause"); NullAudioPlayer::UnPause(); }
    void Stop() override { calls.push_back("Stop"); NullAudioPlayer::Stop(); }

    std::vector<std::string> calls;
};

}
