/*
 * Tries the SDL device only in Device mode, and falls back to the silent player when that yields
 * null.
 */
#include "Platform/Audio/DesktopAudio.h"

#include "Platform/Audio/NullAudioPlayer.h"
#include "Platform/Audio/SdlAudioPlayer.h"

namespace Platform {

std::unique_ptr<IAudioPlayer> DesktopAudio::Create(AudioOutputMode mode)
{
    if (mode == AudioOutputMode::Device) {
        if (auto device = SdlAudioPlayer::Create())
            return device;
    }
    return std::make_unique<NullAudioPlayer>();
}

}
