/*
 * Encodes the samples block by block through one LAME encoder and then flushes what it still
 * holds. Encode and LeadMilliseconds both get their encoder from MakeEncoder, so the delay
 * reported belongs to the settings used, provided both are called with the same rates.
 */
#include "Mp3Encoder.h"

#include <lame/lame.h>

#include <memory>

namespace QuilboServices {

namespace {

constexpr int kBitRate = 48;
// The MP3 synthesis filter's delay in every decoder, on top of the encoder's own.
constexpr int kDecoderDelaySamples = 529;

using Encoder = std::unique_ptr<lame_global_flags, decltype(&lame_close)>;

// Returns null when LAME cannot allocate an encoder or refuses the settings; callers must check
// before use. The smart pointer closes the encoder on every path.
Encoder MakeEncoder(int inputRate, int outputRate)
{
    Encoder encoder(lame_init(), lame_close);
    if (!encoder)
        return encoder;
    lame_set_in_samplerate(encoder.get(), inputRate);
    lame_set_out_samplerate(encoder.get(), outputRate);
    lame_set_num_channels(encoder.get(), 1);
    lame_set_mode(encoder.get(), MONO);
    lame_set_brate(encoder.get(), kBitRate);
    lame_set_quality(encoder.get(), 5);
    lame_set_bWriteVbrTag(encoder.get(), 0);
    // Has to follow the setters, since it fixes the settings for the encoding.
    if (lame_init_params(encoder.get()) < 0)
        encoder.reset();
    return encoder;
}

}

int Mp3Encoder::LeadMilliseconds(int inputRate, int outputRate)
{
    Encoder encoder = MakeEncoder(inputRate, outputRate);
    if (!encoder)
        return 0;
    // The delay is counted in output samples. An encoder delay of 576 at 22050 Hz gives (576 +
    // 529) * 1000 / 22050 = 50 ms, rounded down.
    return (lame_get_encoder_delay(encoder.get()) + kDecoderDelaySamples) * 1000 / outputRate;
}

std::optional<std::string> Mp3Encoder::Encode(const std::vector<std::int16_t>& samples, int inputRate,
    int outputRate, std::string& error)
{
    Encoder encoder = MakeEncoder(inputRate, outputRate);
    if (!encoder) {
        error = "LAME refused the encoding settings";
        return std::nullopt;
    }
    std::string out;
    constexpr int kBlock = 8192;
    // LAME's worst case for one call, 1.25 times the samples plus 7200 bytes: 17440 here, which
    // also leaves room for the flush.
    std::vector<unsigned char> buffer(kBlock * 5 / 4 + 7200);
    for (std::size_t at = 0; at < samples.size(); at += kBlock) {
        // The last block may be short: 10000 samples go in as 8192 and 1808.
        int count = static_cast<int>(std::min<std::size_t>(kBlock, samples.size() - at));
        // The right channel is ignored for mono; LAME still reads the pointer.
        short* pcm = const_cast<short*>(samples.data() + at);
        int written = lame_encode_buffer(encoder.get(), pcm, pcm, count, buffer.data(), static_cast<int>(buffer.size()));
        if (written < 0) {
            error = "LAME failed to encode (" + std::to_string(written) + ")";
            return std::nullopt;
        }
        out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(written));
    }
    // LAME buffers samples between calls, so without the flush the end of the sound would be
    // missing.
    int written = lame_encode_flush(encoder.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (written < 0) {
        error = "LAME failed to finish the encoding (" + std::to_string(written) + ")";
        return std::nullopt;
    }
    out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(written));
    return out;
}

}
