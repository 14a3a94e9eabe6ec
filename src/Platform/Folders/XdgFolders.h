#pragma once
// Desktop folders after the XDG base-directory and user-dirs rules:
//   data       <prefix>HOME, else $XDG_DATA_HOME/<name>, else ~/.local/share/<name>
//   cache      <data>/cache when the data folder was chosen (<prefix>HOME or SetDataFolder), so that instances
//              with their own data folder share nothing; else $XDG_CACHE_HOME/<name>, else ~/.cache/<name>
//   resources  <prefix>RESOURCES, else the "Resources" folder beside the executable
//   downloads  XDG_DOWNLOAD_DIR from the environment or $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Downloads
// with the folder name and environment prefix of the app's identity. XDG variables holding a relative path are
// ignored, as the rules say.

#include "Platform/Environment/AppIdentity.h"
#include "Platform/Environment/Environment.h"
#include "Platform/Folders/IFolders.h"

namespace Platform {

class XdgFolders final : public IFolders {
public:
    explicit XdgFolders(AppIdentity identity, EnvironmentLookup environment = Environment::Process());

    // The App calls this for --data-dir; it wins over <prefix>HOME.
    void SetDataFolder(const std::filesystem::path& folder);
    void SetResourcesFolder(const std::filesystem::path& folder);

    std::filesystem::path DataFolder() const override;
    std::filesystem::path CacheFolder() const override;
    std::filesystem::path ResourcesFolder() const override;
    std::filesystem::path DownloadsFolder() const override;
    std::filesystem::path PicturesFolder() const override;

    // Creates the folder (and its parents) owner-only when missing; false (logged) when it cannot.
    static bool EnsureFolder(const std::filesystem::path& folder);

private:
    std::filesystem::path Home() const;
    // The user folder `variable` ("XDG_DOWNLOAD_DIR") from the environment or user-dirs.dirs, else ~/fallbackUnderHome.
    std::filesystem::path UserDir(const std::string& variable, const char* fallbackUnderHome) const;
    std::filesystem::path XdgBase(const char* variable, const char* fallbackUnderHome) const;

    AppIdentity m_identity;
    EnvironmentLookup m_environment;
    std::filesystem::path m_data;
    std::filesystem::path m_cache;
    std::filesystem::path m_resources;
};

}
