#pragma once
// Test double: every folder lives inside one fresh temporary folder, removed with this object.
// The resources folder may point elsewhere (the source tree's Resources) as it is read-only.

#include "Platform/Folders/IFolders.h"

#include <string>

namespace Platform {

class TemporaryFolders final : public IFolders {
public:
    // The fresh folder is named "<namePrefix>-XXXXXX" in the system's temporary folder.
    explicit TemporaryFolders(const std::string& namePrefix = "temporary-folders");
    ~TemporaryFolders() override;
    TemporaryFolders(const TemporaryFolders&) = delete;
    TemporaryFolders& operator=(const TemporaryFolders&) = delete;

    const std::filesystem::path& Root() const { return m_root; }
    void SetResourcesFolder(const std::filesystem::path& folder) { m_resources = folder; }

    std::filesystem::path DataFolder() const override { return m_root / "data"; }
    std::filesystem::path CacheFolder() const override { return m_root / "cache"; }
    std::filesystem::path ResourcesFolder() const override { return m_resources; }
    std::filesystem::path DownloadsFolder() const override { return m_root / "Downloads"; }
    std::filesystem::path PicturesFolder() const override { return m_root / "Pictures"; }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_resources;
};

}
