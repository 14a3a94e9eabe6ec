/*
 * Checks where the program puts its data, cache, downloads and pictures, and where it finds its
 * resources. Each test builds a folder object from a table of variables and a home directory
 * inside a temporary root, then compares the resulting paths. An explicit setter beats the
 * program's own variable, which beats the XDG variables, which beat the defaults under home. The
 * last test confirms that the temporary root removes itself.
 */
#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Folders/XdgFolders.h"
#include "App/PlatformSetup.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Platform;
namespace fs = std::filesystem;

namespace {

class XdgFoldersTest : public testing::Test {
protected:
    // Takes the table by value so it can be extended and moved on. Because emplace does not
    // replace an existing entry, a test may supply its own HOME.
    XdgFolders Make(std::map<std::string, std::string> variables)
    {
        variables.emplace("HOME", home.string());
        return XdgFolders(App::Identity(), Environment::FromTable(std::move(variables)));
    }
    void WriteUserDirs(const std::string& text)
    {
        fs::create_directories(home / ".config");
        std::ofstream(home / ".config" / "user-dirs.dirs") << text;
    }

    // Declared before home, whose initializer calls Root(); members are initialized in declaration
    // order, so swapping the two would read an object that does not exist yet.
    TemporaryFolders temporary;
    fs::path home = temporary.Root() / "home";
};

TEST_F(XdgFoldersTest, DataAndCacheFollowTheBaseDirectoryRules)
{
    struct Case {
        const char* what;
        std::map<std::string, std::string> variables;
        fs::path data;
        fs::path cache;
    };
    const fs::path root = temporary.Root();
    // The third row holds relative paths, which are passed over in favour of the defaults. In the
    // last row the cache goes to q/cache even though XDG_CACHE_HOME is set, so everything stays
    // under the one chosen folder.
    const Case cases[] = {
        { "defaults under home", {}, home / ".local/share/quilbo", home / ".cache/quilbo" },
        { "XDG variables", { { "XDG_DATA_HOME", (root / "xd").string() }, { "XDG_CACHE_HOME", (root / "xc").string() } },
            root / "xd/quilbo", root / "xc/quilbo" },
        { "relative XDG variables are ignored", { { "XDG_DATA_HOME", "rel/data" }, { "XDG_CACHE_HOME", "rel" } },
            home / ".local/share/quilbo", home / ".cache/quilbo" },
        { "QUILBO_HOME keeps the cache inside", { { "QUILBO_HOME", (root / "q").string() }, { "XDG_CACHE_HOME", (root / "xc").string() } },
            root / "q", root / "q/cache" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        XdgFolders folders = Make(c.variables);
        EXPECT_EQ(folders.DataFolder(), c.data);
        EXPECT_EQ(folders.CacheFolder(), c.cache);
        // Asking for the data folder is enough to have it created.
        EXPECT_TRUE(fs::is_directory(c.data));
    }
}

TEST_F(XdgFoldersTest, TheAppIdentityNamesTheFoldersAndTheVariables)
{
    const fs::path root = temporary.Root();
    const std::map<std::string, std::string> variables { { "HOME", home.string() },
        { "QUILBO_HOME", (root / "q").string() }, { "OTHER_RESOURCES", (root / "r").string() } };
    // With the prefix "OTHER_", the QUILBO_HOME entry in the table has no effect, while
    // OTHER_RESOURCES does.
    XdgFolders folders(AppIdentity { "other", "OTHER_" }, Environment::FromTable(variables));
    EXPECT_EQ(folders.DataFolder(), home / ".local/share/other");
    EXPECT_EQ(folders.CacheFolder(), home / ".cache/other");
    EXPECT_EQ(folders.ResourcesFolder(), root / "r");
    EXPECT_EQ(App::Identity().folderName, "quilbo");
    EXPECT_EQ(App::Identity().environmentPrefix, "QUILBO_");
}

TEST_F(XdgFoldersTest, TheDataDirectorySetterWinsOverTheEnvironmentAndIsCreatedOwnerOnly)
{
    XdgFolders folders = Make({ { "QUILBO_HOME", (temporary.Root() / "q").string() } });
    // Called after the object was built with QUILBO_HOME, so the setter has to override a value
    // already given. The cache moves along with the data folder.
    folders.SetDataFolder(temporary.Root() / "chosen" / "data");
    EXPECT_EQ(folders.DataFolder(), temporary.Root() / "chosen" / "data");
    EXPECT_EQ(folders.CacheFolder(), temporary.Root() / "chosen" / "data" / "cache");
    struct stat info {};
    ASSERT_EQ(::stat(folders.DataFolder().c_str(), &info), 0);
    // The mask keeps only the permission bits, since st_mode also holds the file type.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(XdgFoldersTest, DownloadsFollowTheUserDirsFile)
{
    struct Case {
        const char* what;
        std::string userDirs;
        std::map<std::string, std::string> variables;
        fs::path expected;
    };
    // A leading $HOME in the file is replaced by the home directory, an absolute path is taken as
    // it is, and a relative one falls back to Downloads under home. In the last row a variable of
    // the same name wins over the file.
    const Case cases[] = {
        { "no file", "", {}, home / "Downloads" },
        { "$HOME form", "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n", {},
            home / "Téléchargements" },
        { "absolute form", "XDG_DOWNLOAD_DIR=\"/srv/dl\"\n", {}, "/srv/dl" },
        { "relative value ignored", "XDG_DOWNLOAD_DIR=\"dl\"\n", {}, home / "Downloads" },
        { "environment first", "XDG_DOWNLOAD_DIR=\"/srv/dl\"\n", { { "XDG_DOWNLOAD_DIR", "/from/env" } }, "/from/env" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening the file for writing empties it first, so no row sees the text of the row
        // before.
        WriteUserDirs(c.userDirs);
        EXPECT_EQ(Make(c.variables).DownloadsFolder(), c.expected);
    }
}

TEST_F(XdgFoldersTest, PicturesFollowTheUserDirsFileToo)
{
    WriteUserDirs("");
    EXPECT_EQ(Make({}).PicturesFolder(), home / "Pictures");
    // Both entries are present, so each lookup has to pick its own line and not simply the first
    // one.
    WriteUserDirs("XDG_DOWNLOAD_DIR=\"$HOME/dl\"\nXDG_PICTURES_DIR=\"$HOME/Images\"\n");
    EXPECT_EQ(Make({}).PicturesFolder(), home / "Images");
    EXPECT_EQ(Make({}).DownloadsFolder(), home / "dl");
}

TEST_F(XdgFoldersTest, ResourcesSitBesideTheExecutableUnlessOverridden)
{
    // On Linux this link points to the running program, here the test binary, so the expected
    // folder follows wherever it was built.
    EXPECT_EQ(Make({}).ResourcesFolder(), fs::read_symlink("/proc/self/exe").parent_path() / "Resources");
    EXPECT_EQ(Make({ { "QUILBO_RESOURCES", "/opt/res" } }).ResourcesFolder(), "/opt/res");
}

TEST(TemporaryFolders, RemovesEverythingItMade)
{
    // Kept outside the block so that the path can still be checked after the folders object is
    // destroyed.
    fs::path root;
    {
        TemporaryFolders folders;
        root = folders.Root();
        // Puts a file in the tree, so the removal has to cope with folders that are not empty.
        std::ofstream(folders.DataFolder() / "file") << "x";
        EXPECT_TRUE(fs::is_directory(folders.CacheFolder()));
    }
    EXPECT_FALSE(fs::exists(root));
}

}
