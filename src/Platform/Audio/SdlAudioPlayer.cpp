/*
 * Plays a clip by decoding it in blocks into SDL's audio queue, with no callback. Play, a seek
 * while playing and each Update top the queue up, and the position is worked out from what was
 * decoded less what still waits. The device is opened per clip with the clip's own format, so
 * setting a clip closes the old device first. Pausing stops the device but keeps its queue.
 */
#include "Platform/Audio/SdlAudioPlayer.h"

#include "Platform/Audio/Mp3Stream.h"
#include "Platform/Log/LogSink.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace Platform {

namespace {

constexpr double kQueueAheadSeconds = 0.25;
constexpr size_t kDecodeFrames = 4096;

}

std::unique_ptr<SdlAudioPlayer> SdlAudioPlayer::Create()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogSink::Write(LogLevel::Warning, std::string("No audio output, speech plays silently: ") + SDL_GetError());
        return nullptr;
    }
    // Only an exact 0 means no device; SDL returns a negative count when it cannot list them, and
    // then the player is still created.
    if (SDL_GetNumAudioDevices(0) == 0) {
        LogSink::Write(LogLevel::Warning, "No audio output device, speech plays silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlAudioPlayer>(new SdlAudioPlayer());
}

// The device closes before the subsystem it belongs to; the quit pairs with the successful init in
// Create.
SdlAudioPlayer::~SdlAudioPlayer()
{
    CloseDevice();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioPlayer::CloseDevice()
{
    if (m_device)
        SDL_CloseAudioDevice(m_device);
    m_device = 0;
}

// The old clip goes first, so when the new one fails to open the player is left empty, not playing
// the old sound.
void SdlAudioPlayer::SetClip(AudioClip clip)
{
    ReleaseClip();
    auto stream = Mp3Stream::Open(clip.mp3);
    if (!stream) {
        LogSink::Write(LogLevel::Error, "The audio clip cannot be played: " + stream.Error());
        return;
    }
    SDL_AudioSpec wanted {};
    wanted.freq = stream.Value()->SampleRate();
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(stream.Value()->Channels());
    wanted.samples = 1024;
    // A null callback in the wanted format selects queueing. Zero allowed changes make SDL convert
    // to the hardware's format, so the byte counts here stay those of the clip. The device starts
    // paused until Play.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (!m_device) {
        LogSink::Write(LogLevel::Error, std::string("The audio output cannot be opened: ") + SDL_GetError());
        return;
    }
    m_clip = std::move(clip);
    m_stream = std::move(stream.Value());
    Restart(0);
}

void SdlAudioPlayer::ReleaseClip()
{
    CloseDevice();
    m_stream.reset();
    m_clip = {};
    m_state = State::Stopped;
    m_queuedFrom = m_decodedTo = 0;
    m_decodedAll = false;
}

// Queued sound belongs to the old position, so it is thrown away and both counters start again
// from the sample the seek reports.
void SdlAudioPlayer::Restart(int64_t sample)
{
    if (!m_stream)
        return;
    SDL_ClearQueuedAudio(m_device);
    m_queuedFrom = m_decodedTo = m_stream->SeekToSample(sample);
    m_decodedAll = false;
}

void SdlAudioPlayer::SetTime(double seconds)
{
    if (!m_stream)
        return;
    Restart(static_cast<int64_t>(std::max(0.0, seconds) * m_stream->SampleRate()));
    // Refills at once so that the device does not wait for the next Update with an empty queue.
    if (m_state == State::Playing)
        Fill();
}

double SdlAudioPlayer::Time() const
{
    if (!m_stream)
        return 0;
    const int64_t frameBytes = static_cast<int64_t>(m_stream->Channels()) * 2;
    const int64_t waiting = SDL_GetQueuedAudioSize(m_device) / frameBytes;
    // For 44100 Hz stereo, 12288 frames decoded and 16384 bytes waiting (4096 frames) give frame
    // 8192, about 0.186 s. The result never falls below the sample the queue was started from.
    return static_cast<double>(std::max<int64_t>(m_queuedFrom, m_decodedTo - waiting)) / m_stream->SampleRate();
}

void SdlAudioPlayer::Play()
{
    if (!m_stream || Time() >= m_clip.lengthInSeconds)
        return;
    m_state = State::Playing;
    Fill();
    SDL_PauseAudioDevice(m_device, 0);
}

void SdlAudioPlayer::Pause()
{
    if (m_state != State::Playing)
        return;
    m_state = State::Paused;
    SDL_PauseAudioDevice(m_device, 1);
}

void SdlAudioPlayer::UnPause()
{
    if (m_state != State::Paused)
        return;
    m_state = State::Playing;
    SDL_PauseAudioDevice(m_device, 0);
}

void SdlAudioPlayer::Stop()
{
    if (!m_stream)
        return;
    m_state = State::Stopped;
    SDL_PauseAudioDevice(m_device, 1);
    Restart(0);
}

// Needs a stream. At 44100 Hz the goal is 11025 frames, so an empty queue takes three full blocks
// of 4096, if none drains meanwhile.
void SdlAudioPlayer::Fill()
{
    const int64_t frameBytes = static_cast<int64_t>(m_stream->Channels()) * 2;
    const int64_t ahead = static_cast<int64_t>(kQueueAheadSeconds * m_stream->SampleRate());
    std::vector<int16_t> buffer(kDecodeFrames * static_cast<size_t>(m_stream->Channels()));
    while (!m_decodedAll && static_cast<int64_t>(SDL_GetQueuedAudioSize(m_device)) / frameBytes < ahead) {
        const size_t frames = m_stream->Read(buffer.data(), kDecodeFrames);
        // Read gives 0 at the end or on a decoding error; both end the decoding until the next
        // Restart.
        if (frames == 0) {
            m_decodedAll = true;
            break;
        }
        SDL_QueueAudio(m_device, buffer.data(), static_cast<Uint32>(frames * frameBytes));
        m_decodedTo += static_cast<int64_t>(frames);
    }
}

void SdlAudioPlayer::Update(double)
{
    if (m_state != State::Playing)
        return;
    Fill();
    // An empty queue alone may only mean that playback caught up with decoding; the clip is over
    // when nothing is left to decode either.
    if (m_decodedAll && SDL_GetQueuedAudioSize(m_device) == 0) {
        m_state = State::Stopped;
        SDL_PauseAudioDevice(m_device, 1);
    }
}

}
