/*
 * Runs zenity or kdialog as a child process and reads the chosen path from its standard output.
 * FindTool picks the program, Arguments builds the command line in that program's own syntax, and
 * Choose spawns it, reads until the pipe closes and then reaps the child. While the child runs,
 * the PickCancel holds a stopper that ends it from another thread.
 */
#include "Platform/Pickers/DialogFileChooser.h"

#include "Platform/Process/ProgramLauncher.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed on unchanged, so the dialog sees the same display and session variables as this process.
extern char** environ;

namespace Platform {

namespace {

// Name patterns for a MIME type, for choosers that filter by name.
std::vector<std::string> Patterns(const std::string& mimeType)
{
    std::vector<std::string> extensions;
    if (mimeType == "image/*")
        extensions = { "png", "jpg", "jpeg" };
    else if (mimeType == "application/pdf")
        extensions = { "pdf" };
    else if (auto slash = mimeType.find('/'); slash != std::string::npos && mimeType.substr(slash + 1) != "*")
        extensions = { mimeType.substr(slash + 1) };
    std::vector<std::string> patterns;
    for (const auto& extension : extensions) {
        patterns.push_back("*." + extension);
        std::string upper = extension;
        for (char& c : upper)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        patterns.push_back("*." + upper);
    }
    return patterns;
}

}

std::optional<std::filesystem::path> DialogFileChooser::FindTool(const std::string& path)
{
    for (const char* tool : { "zenity", "kdialog" }) {
        if (auto found = ProgramLauncher::Find(tool, path))
            return found;
    }
    return std::nullopt;
}

std::vector<std::string> DialogFileChooser::Arguments(const std::filesystem::path& tool, const PickRequest& request,
    const std::filesystem::path& pictures)
{
    std::vector<std::string> args { tool.string() };
    if (tool.filename() == "kdialog") {
        args.push_back("--getopenfilename");
        // The start folder is a positional argument that comes before the filter, so it is given
        // even when the request names no folder.
        args.push_back(request.start == PickerStart::Pictures ? pictures.string() : std::string("."));
        std::string filter;
        for (const auto& type : request.mimeTypes)
            filter += (filter.empty() ? "" : " ") + type;
        if (!filter.empty())
            args.push_back(filter);
        if (!request.title.empty()) {
            args.push_back("--title");
            args.push_back(request.title);
        }
        return args;
    }
    args.push_back("--file-selection");
    if (!request.title.empty())
        args.push_back("--title=" + request.title);
    // Joining an empty name adds a trailing slash ("/home/u/Pictures/"), which makes zenity open
    // the folder itself instead of selecting it inside its parent.
    if (request.start == PickerStart::Pictures)
        args.push_back("--filename=" + (pictures / "").string());
    std::string patterns;
    for (const auto& type : request.mimeTypes)
        for (const auto& pattern : Patterns(type))
            patterns += " " + pattern;
    // The patterns already begin with a space, so an untitled PDF request gives
    // "--file-filter=Files | *.pdf *.PDF".
    if (!patterns.empty())
        args.push_back("--file-filter=" + (request.title.empty() ? std::string("Files") : request.title) + " |" + patterns);
    return args;
}

std::optional<std::filesystem::path> DialogFileChooser::Choose(const std::filesystem::path& tool, const PickRequest& request,
    const std::filesystem::path& pictures, PickCancel& cancel)
{
    const auto args = Arguments(tool, request, pictures);
    // These pointers refer into the strings of args, which must stay alive and unchanged until the
    // spawn is done.
    std::vector<char*> argv;
    for (const auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    // Both ends are close-on-exec, so the child keeps only the copy made on its standard output.
    // The parent closes its write end after the spawn, as read would otherwise never report the
    // end.
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return std::nullopt;
    }
    // Runs at once if the cancel came before the dialog started. The ended child closes its
    // output, which lets the read loop below finish.
    cancel.SetStopper([child] { ::kill(child, SIGTERM); });

    std::string chosen;
    char buffer[4096];
    for (;;) {
        // Output past the 64 KB limit is still read but dropped, so the child cannot block on a
        // full pipe. An interrupted read is tried again.
        const ssize_t got = ::read(out[0], buffer, sizeof buffer);
        if (got > 0 && chosen.size() < 64 * 1024)
            chosen.append(buffer, size_t(got));
        else if (got == 0 || (got < 0 && errno != EINTR))
            break;
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    cancel.SetStopper(nullptr);

    while (!chosen.empty() && (chosen.back() == '\n' || chosen.back() == '\r'))
        chosen.pop_back();
    // A child ended by the stopper's signal has not exited normally and counts as a cancel. The
    // last test drops a path that was chosen just as the cancel arrived.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || chosen.empty() || cancel.cancelled())
        return std::nullopt;
    return std::filesystem::path(chosen);
}

}
