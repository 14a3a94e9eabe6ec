#pragma once
// An MP3 held in memory, decoded on demand to 16-bit PCM with libmpg123. The whole stream is scanned once when it
// opens, so the length is exact (not guessed from the first frame's bit rate) and a seek lands on the sample.
// One thread at a time.
//
//   auto stream = Mp3Stream::Open(bytes);
//   if (!stream) { log(stream.Error()); return; }
//   stream.Value()->SeekToSample(22050);
//   size_t got = stream.Value()->Read(buffer, 4096);

#include "Platform/Result/Result.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

class Mp3Stream {
public:
    // bytes is shared, not copied: a clip and its playback decode the same buffer.
    static Result<std::unique_ptr<Mp3Stream>, std::string> Open(std::shared_ptr<const std::string> bytes);
    ~Mp3Stream();
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    int SampleRate() const { return m_sampleRate; }
    int Channels() const { return m_channels; }
    // Samples per channel in the whole stream.
    int64_t LengthInSamples() const { return m_lengthInSamples; }
    double LengthInSeconds() const { return m_sampleRate > 0 ? static_cast<double>(m_lengthInSamples) / m_sampleRate : 0; }

    // Clamped to the stream; returns the sample (per channel) the next Read starts at.
    int64_t SeekToSample(int64_t sample);
    // Up to maxFrames frames (one sample per channel each) of interleaved PCM; 0 at the end or on a decoding error.
    size_t Read(int16_t* out, size_t maxFrames);

private:
    struct Impl;
    explicit Mp3Stream(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> m_impl;
    int m_sampleRate = 0;
    int m_channels = 0;
    int64_t m_lengthInSamples = 0;
};

}
