#pragma once
// One running app per user: the first process listens on a Unix socket in the user's runtime folder
// (XDG_RUNTIME_DIR/<app>/instance.sock, the folder owner-only); a later one hands its files to it and ends instead
// of starting a second app. Paths travel as absolute paths, each ended by a NUL byte, one connection per hand-over.
// A socket left by a process that ended is taken over. Main thread only; Receive() never blocks.
//
//   std::string error;
//   if (InstanceChannel::Send(socket, files, error)) return 0;       // another app has them now
//   auto channel = InstanceChannel::Listen(socket, error);
//   ... every frame: for (auto& file : channel->Receive()) open(file);

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

class InstanceChannel {
public:
    // Largest hand-over read from one connection; a larger one is dropped whole.
    static constexpr size_t kMaxMessageBytes = 64 * 1024;

    // The socket's place for the app's folder name, or nothing without a runtime folder.
    static std::optional<std::filesystem::path> SocketPath(const std::string& runtimeFolder, const std::string& appFolder);
    // True when a running app took the files; false (with `error`) when none listens there.
    static bool Send(const std::filesystem::path& socket, const std::vector<std::string>& files, std::string& error);
    // Listens at `socket`, creating its folder owner-only; nothing (with `error`) when another app listens there or
    // the folder is not this user's alone.
    static std::optional<InstanceChannel> Listen(const std::filesystem::path& socket, std::string& error);

    InstanceChannel(InstanceChannel&&) noexcept;
    InstanceChannel& operator=(InstanceChannel&&) noexcept;
    ~InstanceChannel();

    // The files handed over since the last call, in the order they came.
    std::vector<std::string> Receive();

private:
    struct Impl;
    explicit InstanceChannel(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}
