#pragma once
// Opens links through xdg-open, and "mailto:" links through xdg-email (the user's mail composer), found on PATH and
// started with an argument array (posix_spawn, no shell), so a link stays one argument whatever it holds. A headless
// run only logs the link it would open.
//
//     DesktopLinkOpener opener(std::getenv("PATH"), Presence::Desktop);
//     opener.Open("https://example.org/page");

#include "Platform/Links/ILinkOpener.h"
#include "Platform/Process/Presence.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Platform {

class DesktopLinkOpener final : public ILinkOpener {
public:
    // Starts a program from its argument array; the desktop's is ProgramLauncher::Start, tests record the array.
    using Starter = std::function<bool(const std::vector<std::string>&)>;

    DesktopLinkOpener(std::string searchPath, Presence presence, Starter starter = {});

    bool Open(const std::string& link) override;

    static std::vector<std::string> Arguments(const std::filesystem::path& tool, const std::string& link);
    // The program that opens `link`: "xdg-email" for a mail link, else "xdg-open".
    static std::string ToolFor(const std::string& link);

private:
    std::string m_searchPath;
    Presence m_presence = Presence::Desktop;
    Starter m_starter;
};

}
