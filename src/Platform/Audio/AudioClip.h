#pragma once
// A sound to play: MP3 bytes kept compressed in memory, and the exact length found by decoding them once.
//
//   auto clip = AudioClip::FromMp3(std::move(bytes));
//   if (clip) PlatformServices::Audio().SetClip(clip.Value());

#include "Platform/Result/Result.h"

#include <memory>
#include <string>

namespace Platform {

struct AudioClip {
    std::shared_ptr<const std::string> mp3;
    double lengthInSeconds = 0;
    int sampleRate = 0;
    int channels = 0;

    // Scans the whole MP3; an empty or undecodable one is an error that says why.
    static Result<AudioClip, std::string> FromMp3(std::string bytes);
};

}
