#pragma once
// The folders the app reads and writes. Data and cache folders exist once asked for (created owner-only);
// the resources folder is read-only packaged content; Downloads is where exported files are handed to the user, Pictures where photos are kept for them.

#include <filesystem>

namespace Platform {

class IFolders {
public:
    virtual ~IFolders() = default;

    // Persistent data: preferences, the secure store, the log, downloaded fonts.
    virtual std::filesystem::path DataFolder() const = 0;
    // Files that may be thrown away: speech audio, shared temporary files.
    virtual std::filesystem::path CacheFolder() const = 0;
    // Packaged read-only resources (config.json, texts, images).
    virtual std::filesystem::path ResourcesFolder() const = 0;
    virtual std::filesystem::path DownloadsFolder() const = 0;
    // The user's pictures, where the gallery keeps its own folder.
    virtual std::filesystem::path PicturesFolder() const = 0;
};

}
