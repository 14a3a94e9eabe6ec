/*
 * Picks a desktop tool by the link's scheme, looks it up on the search path given at construction
 * and passes tool and link to the starter. An empty link and a headless run return before that
 * lookup.
 */
#include "Platform/Links/DesktopLinkOpener.h"

#include "Platform/Links/LinkScheme.h"
#include "Platform/Log/LogSink.h"
#include "Platform/Process/ProgramLauncher.h"

namespace Platform {

DesktopLinkOpener::DesktopLinkOpener(std::string searchPath, Presence presence, Starter starter)
    : m_searchPath(std::move(searchPath))
    , m_presence(presence)
    , m_starter(starter ? std::move(starter) : Starter(&ProgramLauncher::Start))
{
}

std::vector<std::string> DesktopLinkOpener::Arguments(const std::filesystem::path& tool, const std::string& link)
{
    return { tool.string(), link };
}

std::string DesktopLinkOpener::ToolFor(const std::string& link)
{
    // Every scheme but mail, Refused included, maps to xdg-open; this chooses a tool and does not
    // judge the link.
    return SchemeOf(link) == LinkScheme::Mail ? "xdg-email" : "xdg-open";
}

bool DesktopLinkOpener::Open(const std::string& link)
{
    if (link.empty()) {
        LogSink::Write(LogLevel::Error, "Open link: the link is empty");
        return false;
    }
    if (m_presence == Presence::Headless) {
        LogSink::Write(LogLevel::Info, "Open link (headless): would open " + link + " with " + ToolFor(link));
        // Reported as success although no tool was looked up or started.
        return true;
    }
    const std::string name = ToolFor(link);
    const auto tool = ProgramLauncher::Find(name, m_searchPath);
    if (!tool) {
        LogSink::Write(LogLevel::Error, "Open link: no " + name + " on PATH to open " + link);
        return false;
    }
    return m_starter(Arguments(*tool, link));
}

}
