#pragma once
// Installs the desktop implementations of the platform services for one run of the app.

#include <filesystem>
#include <memory>

namespace Engine {
class Runtime;
}

namespace App {

// `dataDir` is the persistent data folder. Returns false (after logging why) when a service cannot be set up.
bool InstallDesktopServices(const std::filesystem::path& dataDir);
// Pumps the polled HTTP requests once a frame.
void HookPlatformIntoFrames(Engine::Runtime& runtime);

}
