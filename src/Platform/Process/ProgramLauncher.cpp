/*
 * Resolves a program name to an executable path and launches it as a child process. The path from
 * Find goes in as the first argument of Start, because posix_spawn does no PATH search of its own.
 * Each started child gets a detached thread that collects its exit status, so the caller does not
 * block on it.
 */
#include "Platform/Process/ProgramLauncher.h"

#include "Platform/Log/LogSink.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Platform {

std::optional<std::filesystem::path> ProgramLauncher::Find(const std::string& name, const std::string& searchPath)
{
    size_t start = 0;
    while (start <= searchPath.size()) {
        // Without a further colon, min turns npos into the string's length, so the last entry is
        // taken whole and start ends up past the end. For "/a:/b" the folders are [0,2) and [3,5).
        const size_t end = std::min(searchPath.find(':', start), searchPath.size());
        const std::string folder = searchPath.substr(start, end - start);
        start = end + 1;
        if (folder.empty())
            continue; // an empty entry would mean the current folder
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

bool ProgramLauncher::Start(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return false;
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // posix_spawn finds the end of the array by this null.
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    // The error number is the return value, not errno.
    if (spawned != 0) {
        LogSink::Write(LogLevel::Error, "Could not start " + arguments[0] + ": " + std::strerror(spawned));
        return false;
    }
    // The program outlives the call (a mail composer stays open): a thread of its own reaps it.
    std::thread([child] {
        int status = 0;
        // Without this wait the ended child would stay a zombie; a signal can interrupt it, hence
        // the retry.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    }).detach();
    return true;
}

}
