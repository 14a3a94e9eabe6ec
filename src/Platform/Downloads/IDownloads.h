#pragma once
// The user's Downloads folder, where exported files are handed over. A move never writes over a file already
// there: "name.pdf" becomes "name (1).pdf", "name (2).pdf", ... Main thread only.

#include <filesystem>
#include <optional>

namespace Platform {

class IDownloads {
public:
    virtual ~IDownloads() = default;

    virtual std::filesystem::path Folder() const = 0;
    // Moves `file` into the folder under its own name (or the first free " (n)" variant); the new path, or nothing
    // (logged) when the file could not be moved: then it stays where it was.
    virtual std::optional<std::filesystem::path> Move(const std::filesystem::path& file) = 0;
    // Shows the folder to the user; false (logged) when nothing could show it.
    virtual bool Open() = 0;
};

}
