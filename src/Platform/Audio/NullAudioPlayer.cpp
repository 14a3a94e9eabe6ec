/*
 * Simulates playback with a state and a clock that only Update moves, so time stands still unless
 * the player is playing.
 */
#include "Platform/Audio/NullAudioPlayer.h"

#include <algorithm>

namespace Platform {

void NullAudioPlayer::SetClip(AudioClip clip)
{
    m_clip = std::move(clip);
    m_time = 0;
    m_state = State::Stopped;
}

// The qualified call skips overrides, so a derived player that records SetClip does not record one
// for a release.
void NullAudioPlayer::ReleaseClip() { NullAudioPlayer::SetClip({}); }

void NullAudioPlayer::SetTime(double seconds) { m_time = std::clamp(seconds, 0.0, m_clip.lengthInSeconds); }

void NullAudioPlayer::Play()
{
    if (HasClip() && m_time < m_clip.lengthInSeconds)
        m_state = State::Playing;
}

void NullAudioPlayer::Pause()
{
    if (m_state == State::Playing)
        m_state = State::Paused;
}

void NullAudioPlayer::UnPause()
{
    if (m_state == State::Paused)
        m_state = State::Playing;
}

void NullAudioPlayer::Stop()
{
    m_state = State::Stopped;
    m_time = 0;
}

void NullAudioPlayer::Update(double frameSeconds)
{
    if (m_state != State::Playing || frameSeconds <= 0)
        return;
    // With a 1 s clip at 0.95, a 0.1 s frame ends at 1.0, stopped.
    m_time = std::min(m_time + frameSeconds, m_clip.lengthInSeconds);
    if (m_time >= m_clip.lengthInSeconds)
        m_state = State::Stopped;
}

}
