/*
 * Works out each folder from a chosen path, the environment or a fallback under the home folder.
 * The app's own overrides are read once, in the constructor, while the XDG variables are looked up
 * again on each call. Data and cache folders are created as they are asked for; the other getters
 * only return a path. Home and XdgBase supply the starting points, and ParseUserDir reads
 * user-folder values from both the environment and user-dirs.dirs.
 */
#include "Platform/Folders/XdgFolders.h"

#include "Platform/Log/LogSink.h"
#include "Platform/Text/Ascii.h"

#include <fstream>
#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Platform {

namespace {

// One value of user-dirs.dirs: "$HOME/Downloads" or an absolute path, in double quotes.
std::optional<fs::path> ParseUserDir(std::string value, const fs::path& home)
{
    value = std::string(Ascii::Trim(value));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (value.starts_with("$HOME")) {
        std::string rest = value.substr(5);
        // "$HOMEDIR/x" leaves "DIR/x", which is not the HOME variable, so the value is rejected.
        if (!rest.empty() && rest.front() != '/')
            return std::nullopt;
        // "$HOME" and "$HOME/" both give the home folder. The leading slash is dropped from longer
        // rests because joining an absolute path would replace home: "/Music" must be joined as
        // "Music".
        return rest.size() <= 1 ? home : home / rest.substr(1);
    }
    if (!value.empty() && value.front() == '/')
        return fs::path(value);
    return std::nullopt;
}

}

XdgFolders::XdgFolders(AppIdentity identity, EnvironmentLookup environment)
    : m_identity(std::move(identity))
    , m_environment(std::move(environment))
{
    // The lookup counts an empty variable as set, so emptiness is tested here to let the defaults
    // apply. Going through SetDataFolder moves the cache along with the data.
    if (auto home = m_environment(m_identity.environmentPrefix + "HOME"); home && !home->empty())
        SetDataFolder(*home);
    if (auto resources = m_environment(m_identity.environmentPrefix + "RESOURCES"); resources && !resources->empty())
        m_resources = *resources;
}

void XdgFolders::SetDataFolder(const fs::path& folder)
{
    // Resolved against the working folder now, so that a later change of working folder does not
    // move the data.
    std::error_code error;
    fs::path absolute = fs::absolute(folder, error);
    m_data = error ? folder : absolute;
    m_cache = m_data / "cache";
}

void XdgFolders::SetResourcesFolder(const fs::path& folder) { m_resources = folder; }

fs::path XdgFolders::DataFolder() const
{
    // The path is returned even if the folder could not be created; EnsureFolder logs that, and
    // the caller meets the failure when it uses the path.
    fs::path folder = m_data.empty() ? XdgBase("XDG_DATA_HOME", ".local/share") / m_identity.folderName : m_data;
    EnsureFolder(folder);
    return folder;
}

fs::path XdgFolders::CacheFolder() const
{
    fs::path folder = m_cache.empty() ? XdgBase("XDG_CACHE_HOME", ".cache") / m_identity.folderName : m_cache;
    EnsureFolder(folder);
    return folder;
}

fs::path XdgFolders::ResourcesFolder() const
{
    if (!m_resources.empty())
        return m_resources;
    std::error_code error;
    // The link names the running program's file, so the result does not depend on the folder it
    // was started from.
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        LogSink::Write(LogLevel::Warning, "Folders: cannot find the executable's folder (" + error.message()
                + "); looking for Resources in the working folder");
        return fs::current_path(error) / "Resources";
    }
    return executable.parent_path() / "Resources";
}

fs::path XdgFolders::DownloadsFolder() const { return UserDir("XDG_DOWNLOAD_DIR", "Downloads"); }

fs::path XdgFolders::PicturesFolder() const { return UserDir("XDG_PICTURES_DIR", "Pictures"); }

fs::path XdgFolders::UserDir(const std::string& variable, const char* fallbackUnderHome) const
{
    fs::path home = Home();
    // A value that cannot be parsed, such as a relative path, falls through to user-dirs.dirs.
    if (auto fromEnvironment = m_environment(variable)) {
        if (auto parsed = ParseUserDir(*fromEnvironment, home))
            return *parsed;
    }
    // If the file does not exist, the first getline fails and the fallback is used.
    std::ifstream dirs(XdgBase("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs");
    std::string line;
    const std::string prefix = variable + "=";
    while (std::getline(dirs, line)) {
        line = std::string(Ascii::Trim(line));
        if (!line.starts_with(prefix))
            continue;
        // An unusable entry does not end the search; the first one that parses wins.
        if (auto parsed = ParseUserDir(line.substr(prefix.size()), home))
            return *parsed;
    }
    return home / fallbackUnderHome;
}

bool XdgFolders::EnsureFolder(const fs::path& folder)
{
    std::error_code error;
    if (fs::is_directory(folder, error))
        return true;
    fs::create_directories(folder, error);
    if (error) {
        LogSink::Write(LogLevel::Error, "Folders: cannot create " + folder.string() + ": " + error.message());
        return false;
    }
    // Reached only for a folder just created; one that was already there returned above with its
    // permissions unchanged.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    return true;
}

fs::path XdgFolders::Home() const
{
    // Without an absolute HOME, the account entry of the effective user decides, and "/tmp" is the
    // last resort, so the result is not left empty for want of the variable.
    if (auto home = m_environment("HOME"); home && !home->empty() && home->front() == '/')
        return *home;
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/tmp";
}

fs::path XdgFolders::XdgBase(const char* variable, const char* fallbackUnderHome) const
{
    // XDG_CACHE_HOME set to "/srv/cache" is used as it is; "cache" or an empty value gives
    // ".cache" under the home folder.
    if (auto value = m_environment(variable); value && !value->empty() && value->front() == '/')
        return *value;
    return Home() / fallbackUnderHome;
}

}
