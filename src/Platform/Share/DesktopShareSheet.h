#pragma once
// The share sheet of a Linux desktop: xdg-email (the user's mail composer, with the file attached, the subject and
// the message) when it is on PATH, else xdg-open on the file. Both are started with an argument array, never through
// a shell: the message holds recognised text and the subject an imported file's name. Headless, the share is only
// logged with the file it would hand over. The spool (a folder of the cache) is emptied when the sheet is made.

#include "Platform/Process/Presence.h"
#include "Platform/Share/IShareSheet.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform {

class DesktopShareSheet final : public IShareSheet {
public:
    DesktopShareSheet(std::filesystem::path spool, std::string searchPath, Presence presence);

    bool Share(const ShareRequest& request) override;

    // The argument array for the tool (xdg-email or xdg-open, told by its file name) and the spooled file.
    static std::vector<std::string> Arguments(const std::filesystem::path& tool, const ShareRequest& request);
    // Copies the file into the spool under its own name; nothing (logged) when it cannot.
    std::optional<std::filesystem::path> Spool(const std::filesystem::path& file) const;

private:
    std::filesystem::path m_spool;
    std::string m_searchPath;
    Presence m_presence;
};

}
