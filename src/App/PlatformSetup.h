#pragma once
// Installs the desktop implementations of the platform services for one run of the app, under the app's identity.

#include "Platform/Audio/DesktopAudio.h"
#include "Platform/Environment/AppIdentity.h"
#include "Platform/Process/Presence.h"

#include "Engine/Core/FrameHook.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace Engine {
class Runtime;
}

namespace App {

// The folder name ("quilbo") and environment prefix ("QUILBO_") the platform layer files the app under.
const Platform::AppIdentity& Identity();

// `dataDir` overrides the persistent data folder (else QUILBO_HOME, else the XDG data folder). Returns the data
// folder in use, or an empty path (after saying why) when it cannot be made or a service was left out. A headless
// run gets the silent audio output whose position follows the frames.
std::filesystem::path InstallDesktopServices(const std::optional<std::filesystem::path>& dataDir,
    Platform::AudioOutputMode audio = Platform::AudioOutputMode::Device);
// The Downloads folder, the share sheet, the link opener and the desktop notifications; a headless run installs
// them again headless, so that nothing opens.
void InstallHandOverServices(const std::filesystem::path& downloads, const std::filesystem::path& shareSpool, Platform::Presence presence);
// Pumps the polled HTTP requests and the file chooser's answer once a frame, while the result is kept.
Engine::FrameHook HookPlatformIntoFrames(Engine::Runtime& runtime);
// Moves the audio player on once a frame, after the frame's scripts, while the result is kept: a frame's scripts
// see the position its audio starts at.
Engine::FrameHook HookAudioIntoFrames(Engine::Runtime& runtime);

}
