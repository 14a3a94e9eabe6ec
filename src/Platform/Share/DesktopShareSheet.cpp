/*
 * Hands a share to a desktop program. Share copies the file into the spool, puts the copy's path
 * into its own copy of the request, looks for a program on the search path and starts it with the
 * array built by Arguments. A failed copy, search or start makes Share return false.
 */
#include "Platform/Share/DesktopShareSheet.h"

#include "Platform/Log/LogSink.h"
#include "Platform/Process/ProgramLauncher.h"

namespace Platform {

namespace fs = std::filesystem;

DesktopShareSheet::DesktopShareSheet(fs::path spool, std::string searchPath, Presence presence)
    : m_spool(std::move(spool))
    , m_searchPath(std::move(searchPath))
    , m_presence(presence)
{
    // Copies handed over at an earlier run have been read by now.
    std::error_code error;
    // With an error code this reports failure instead of throwing, so the sheet is still made. A
    // spool that does not exist yet is no error.
    fs::remove_all(m_spool, error);
    if (error)
        LogSink::Write(LogLevel::Warning, "Share: the spool " + m_spool.string() + " could not be emptied: " + error.message());
}

std::optional<fs::path> DesktopShareSheet::Spool(const fs::path& file) const
{
    std::error_code error;
    fs::create_directories(m_spool, error);
    fs::permissions(m_spool, fs::perms::owner_all, error);
    const fs::path copy = m_spool / file.filename();
    // The spool is flat: /a/x.pdf and /b/x.pdf both land on x.pdf, and the later copy replaces the
    // earlier.
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing, error);
    if (error) {
        LogSink::Write(LogLevel::Error, "Share: " + file.filename().string() + " could not be copied for sharing: " + error.message());
        return std::nullopt;
    }
    return copy;
}

std::vector<std::string> DesktopShareSheet::Arguments(const fs::path& tool, const ShareRequest& request)
{
    std::vector<std::string> args { tool.string() };
    // Empty parts add no option: subject "Scan" and text "Hi" alone give xdg-email --subject Scan
    // --body Hi.
    if (tool.filename() == "xdg-email") {
        if (!request.subject.empty())
            args.insert(args.end(), { "--subject", request.subject });
        const std::string body = request.url.empty() ? request.text : request.text + "\n" + request.url;
        if (!body.empty())
            args.insert(args.end(), { "--body", body });
        if (!request.file.empty())
            args.insert(args.end(), { "--attach", request.file.string() });
        return args;
    }
    args.push_back(request.file.empty() ? request.url : request.file.string());
    return args;
}

bool DesktopShareSheet::Share(const ShareRequest& request)
{
    ShareRequest handed = request;
    if (!request.file.empty()) {
        auto copy = Spool(request.file);
        if (!copy)
            return false;
        handed.file = *copy;
    }
    // Checked after spooling, so a headless run still copies the file and can fail on it.
    if (m_presence == Presence::Headless) {
        LogSink::Write(LogLevel::Info, "Share (headless): would hand over " + (handed.file.empty() ? handed.url : handed.file.string())
                + " with the subject \"" + handed.subject + "\"");
        return true;
    }
    std::optional<fs::path> tool = ProgramLauncher::Find("xdg-email", m_searchPath);
    // A request without a file goes to xdg-open even when xdg-email was found.
    if (!tool || handed.file.empty())
        tool = ProgramLauncher::Find("xdg-open", m_searchPath);
    if (!tool) {
        LogSink::Write(LogLevel::Error, "Share: neither xdg-email nor xdg-open is on PATH");
        return false;
    }
    return ProgramLauncher::Start(Arguments(*tool, handed));
}

}
