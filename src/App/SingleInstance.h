#pragma once
// One app per user on a desktop: `quilbo FILE...` while the app runs hands the files to it and ends; the first
// app listens for such hand-overs (Platform::InstanceChannel, in XDG_RUNTIME_DIR) and gives each file to the
// shared-file receiver, at the start of a frame. Files that cannot be read are named on standard error and not
// handed on. Without a runtime folder every start is an app of its own.
//
//   auto readable = SingleInstance::ReadableFiles(options.files);
//   if (SingleInstance::HandOver(readable)) return 0;
//   SingleInstance instance;                       // listens, while it lives
//   Engine::FrameHook hook = instance.HookInto(runtime);

#include "Engine/Core/FrameHook.h"
#include "Platform/Instance/InstanceChannel.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Runtime;
}

namespace App {

class SingleInstance {
public:
    // The files that are regular files this user may read; each other one is named on standard error with why.
    static std::vector<std::string> ReadableFiles(const std::vector<std::string>& files);
    // True when a running app took the files (there were some, and one listens).
    static bool HandOver(const std::vector<std::string>& files);

    SingleInstance();
    // Hands every file that arrives to the shared-file receiver, once a frame, while the result is kept.
    Engine::FrameHook HookInto(Engine::Runtime& runtime);
    bool listening() const { return m_channel.has_value(); }

private:
    std::optional<Platform::InstanceChannel> m_channel;
};

}
