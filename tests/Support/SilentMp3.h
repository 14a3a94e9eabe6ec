#pragma once
// Valid MP3 audio of silence, for tests that decode, measure or play speech: MPEG-1 Layer III frames at 48 kHz,
// 128 kbit/s, mono, each 384 bytes and exactly 24 ms long (1152 samples), with empty side information.
//
//   std::string mp3 = Tests::SilentMp3(1000);   // 42 frames: 1008 ms

#include <string>

namespace Tests {

constexpr int kSilentMp3FrameMs = 24;

inline std::string SilentMp3(int milliseconds)
{
    constexpr size_t kFrameBytes = 144 * 128000 / 48000;
    const int frames = (milliseconds + kSilentMp3FrameMs - 1) / kSilentMp3FrameMs;
    std::string frame(kFrameBytes, '\0');
    // Sync, MPEG-1, Layer III, no CRC; 128 kbit/s, 48 kHz, no padding; mono.
    frame[0] = static_cast<char>(0xFF);
    frame[1] = static_cast<char>(0xFB);
    frame[2] = static_cast<char>(0x94);
    frame[3] = static_cast<char>(0xC0);
    std::string out;
    out.reserve(kFrameBytes * static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        out += frame;
    return out;
}

}
