#include "Platform/Links/DesktopLinkOpener.h"

#include "Platform/Links/LinkScheme.h"
#include "Platform/Log/LogSink.h"
#include "Platform/Process/ProgramLauncher.h"

namespace Platform {

DesktopLinkOpener::DesktopLinkOpener(std::string searchPath, Presence presence)
    : m_searchPath(std::move(searchPath))
    , m_presence(presence)
{
}

std::string DesktopLinkOpener::ToolFor(const std::string& address)
{
    switch (SchemeOf(address)) {
    case LinkScheme::Mail:
        return "xdg-email";
    case LinkScheme::Web:
    case LinkScheme::Phone:
        return "xdg-open";
    case LinkScheme::Refused:
        break;
    }
    return {};
}

std::vector<std::string> DesktopLinkOpener::Arguments(const std::filesystem::path& tool, const std::string& address)
{
    return { tool.string(), address };
}

bool DesktopLinkOpener::Open(const std::string& address)
{
    const std::string name = ToolFor(address);
    if (name.empty()) {
        // The address comes from the configuration; it is no secret, but a long one is cut for the log.
        LogSink::Write(LogLevel::Warning, "Links: refused to open \"" + address.substr(0, 80) + "\" (not a web, mail or phone address)");
        return false;
    }
    if (m_presence == Presence::Headless) {
        LogSink::Write(LogLevel::Info, "Links (headless): would open " + address + " with " + name);
        return true;
    }
    auto tool = ProgramLauncher::Find(name, m_searchPath);
    if (!tool) {
        LogSink::Write(LogLevel::Error, "Links: " + name + " is not on PATH, " + address + " cannot be opened");
        return false;
    }
    return ProgramLauncher::Start(Arguments(*tool, address));
}

}
