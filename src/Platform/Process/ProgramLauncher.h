#pragma once
// Starts a desktop program (xdg-open, xdg-email) without waiting for it: found on a PATH value, started with an
// argument array through posix_spawn (never a shell, so outside text in an argument stays one argument), and reaped
// when it ends. Used by the Downloads folder and the share sheet.
//
//     auto tool = ProgramLauncher::Find("xdg-open", searchPath);
//     if (tool) ProgramLauncher::Start({ tool->string(), folder.string() });

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

class ProgramLauncher {
public:
    // The program `name` in the first folder of `searchPath` (a PATH value) that holds it as an executable.
    static std::optional<std::filesystem::path> Find(const std::string& name, const std::string& searchPath);
    // Starts arguments[0] with the arguments; false (logged) when it could not start.
    static bool Start(const std::vector<std::string>& arguments);
};

}
