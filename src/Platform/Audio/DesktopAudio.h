#pragma once
// Chooses the desktop's audio player: SDL2's device output, or the headless output when the app runs headless or
// the machine has no audio output (logged once).

#include "Platform/Audio/IAudioPlayer.h"

#include <memory>

namespace Platform {

enum class AudioOutputMode { Device, Headless };

class DesktopAudio {
public:
    static std::unique_ptr<IAudioPlayer> Create(AudioOutputMode mode);
};

}
