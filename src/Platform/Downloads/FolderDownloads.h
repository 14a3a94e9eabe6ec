#pragma once
// Downloads in a folder of the file system: the XDG Downloads folder on the desktop (Folders' DownloadsFolder), a
// temporary one in tests. Moves are renames that refuse an existing name (renameat2 RENAME_NOREPLACE), or, across
// file systems, a copy into a file created exclusively and then the removal of the original. Open starts xdg-open on
// the folder, unless the display is headless (then it is only logged).

#include "Platform/Downloads/IDownloads.h"
#include "Platform/Process/Presence.h"

#include <string>

namespace Platform {

class FolderDownloads final : public IDownloads {
public:
    FolderDownloads(std::filesystem::path folder, std::string searchPath, Presence presence);

    std::filesystem::path Folder() const override { return m_folder; }
    std::optional<std::filesystem::path> Move(const std::filesystem::path& file) override;
    bool Open() override;

    // "name.pdf" for attempt 0, "name (n).pdf" for attempt n.
    static std::string Variant(const std::filesystem::path& name, int attempt);

private:
    std::filesystem::path m_folder;
    std::string m_searchPath;
    Presence m_presence;
};

}
