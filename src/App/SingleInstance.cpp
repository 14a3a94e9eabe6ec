/*
 * Filters the files given at start, offers them to an app that already listens on the user's
 * socket, and otherwise lets this process become the listener. Sending and listening take their
 * path from the same helper, so a later start finds the first one. Arriving files are drained from
 * the channel in the Input phase and passed on one by one.
 */
#include "App/SingleInstance.h"

#include "App/PlatformSetup.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Runtime.h"
#include "Scripts/Tools/Media/MediaReceiver.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace App {

namespace {

std::optional<std::filesystem::path> Socket()
{
    // getenv returns null for an unset variable, so an empty text is passed on instead of the null
    // pointer.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return Platform::InstanceChannel::SocketPath(runtime ? runtime : "", Identity().folderName);
}

}

std::vector<std::string> SingleInstance::ReadableFiles(const std::vector<std::string>& files)
{
    std::vector<std::string> readable;
    for (const auto& file : files) {
        std::error_code error;
        // The error_code overloads do not throw: a path that cannot be queried is reported and
        // skipped, and the files after it still get their turn.
        if (!std::filesystem::exists(file, error))
            std::fprintf(stderr, "quilbo: cannot open %s: there is no such file\n", file.c_str());
        else if (!std::filesystem::is_regular_file(file, error))
            std::fprintf(stderr, "quilbo: cannot open %s: it is not a file\n", file.c_str());
        else if (::access(file.c_str(), R_OK) != 0)
            std::fprintf(stderr, "quilbo: cannot open %s: %s\n", file.c_str(), std::strerror(errno));
        else
            readable.push_back(file);
    }
    return readable;
}

bool SingleInstance::HandOver(const std::vector<std::string>& files)
{
    const auto socket = Socket();
    // No files counts as not handed over, so a plain start goes on as an app of its own.
    if (files.empty() || !socket)
        return false;
    std::string error;
    if (!Platform::InstanceChannel::Send(*socket, files, error))
        return false;
    std::fprintf(stdout, "quilbo: the running Quilbo opens %s\n", files.size() == 1 ? files.front().c_str() : "the files");
    return true;
}

SingleInstance::SingleInstance()
{
    const auto socket = Socket();
    if (!socket) {
        Engine::Debug::Log("No runtime folder (XDG_RUNTIME_DIR): files given to a later start open a second Quilbo");
        return;
    }
    std::string error;
    m_channel = Platform::InstanceChannel::Listen(*socket, error);
    if (!m_channel)
        Engine::Debug::LogWarning("Files given to a later start open a second Quilbo: {0}", error);
}

Engine::FrameHook SingleInstance::HookInto(Engine::Runtime& runtime)
{
    // The hook captures this, so the instance must outlive the returned FrameHook.
    return runtime.AddFrameHook(Engine::Runtime::Phase::Input, [this] {
        if (!m_channel)
            return;
        for (const auto& file : m_channel->Receive())
            Corvane::Scripts::Tools::Media::MediaReceiver::Share(file);
    });
}

}
