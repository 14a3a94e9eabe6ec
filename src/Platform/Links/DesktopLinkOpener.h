#pragma once
// The link opener of a Linux desktop: a mail address goes to xdg-email (the user's mail composer), a web or phone
// address to xdg-open. The tool is found on PATH and started with an argument array, the address one argument of
// its own, never through a shell. Headless, the address is only logged.

#include "Platform/Links/ILinkOpener.h"
#include "Platform/Process/Presence.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Platform {

class DesktopLinkOpener final : public ILinkOpener {
public:
    DesktopLinkOpener(std::string searchPath, Presence presence);

    bool Open(const std::string& address) override;

    // The tool's name for an address that is not refused: "xdg-email" for mail, else "xdg-open"; empty when refused.
    static std::string ToolFor(const std::string& address);
    // The argument array: the tool, then the address as one argument.
    static std::vector<std::string> Arguments(const std::filesystem::path& tool, const std::string& address);

private:
    std::string m_searchPath;
    Presence m_presence;
};

}
