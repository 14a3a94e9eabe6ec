/*
 * Checks how settings and secrets are gathered and which source wins. Settings are layered: the
 * packaged file first, then an optional override file, then environment variables, with each layer
 * replacing values from the one before. Secrets come from the environment or from a file that must
 * be readable by its owner alone. The environment is passed in as a table, so the real variables
 * of the machine play no part. The JSON helper underneath is tested at the end.
 */
#include "App/PlatformSetup.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Configuration/Secrets.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/Json/JsonParse.h"
#include "Support/LogCapture.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Platform;
namespace fs = std::filesystem;

namespace {

const AppIdentity& TheApp() { return App::Identity(); }

class ConfigurationTest : public testing::Test {
protected:
    // Writes a file into the temporary data folder and returns its path. The default mode is owner
    // only, as the secrets tests need; the explicit chmod sets the exact bits whatever the umask
    // is, and also when the file already exists.
    fs::path Write(const std::string& name, const std::string& text, mode_t mode = 0600)
    {
        fs::path file = folders.DataFolder() / name;
        std::ofstream(file) << text;
        ::chmod(file.c_str(), mode);
        return file;
    }

    TemporaryFolders folders;
};

TEST_F(ConfigurationTest, ThePackagedFileHoldsEveryBuildSetting)
{
    // Created before loading, so that any message logged during the load is caught; a sound
    // packaged file logs nothing.
    Tests::LogCapture log;
    auto configuration = Configuration::Load(fs::path(QUILBO_SOURCE_DIR) / "Resources" / "config.json", TheApp(), Environment::FromTable({}));
    // Other layers add their own keys to the file; these must be there whatever else is.
    auto keys = configuration.Keys();
    for (const char* key : { "buildMode", "productName", "settingsServiceUrl", "settingsServiceStagingUrl", "extractionServiceUrl",
             "contentHostUrl", "aiFileServerUrl", "mistralApiUrl", "devanaApiUrl", "awsRegion", "awsEndpointUrl" })
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    EXPECT_EQ(configuration.GetString("buildMode"), "Prod");
    EXPECT_EQ(configuration.GetString("productName"), "Quilbo");
    EXPECT_EQ(configuration.GetString("awsRegion"), "eu-central-1");
    // A key the file declares gives its own value, not the fallback passed here.
    EXPECT_EQ(configuration.GetString("awsEndpointUrl", "unset"), "");
    EXPECT_EQ(log.Joined(), "");
}

TEST_F(ConfigurationTest, OverridesApplyFileThenEnvironment)
{
    // The 3 is a number in the file, yet it is read back as the text "3"; likewise true in the
    // local file becomes "true".
    fs::path packaged = Write("config.json", R"({"buildMode":"Prod","productName":"Quilbo","settingsServiceUrl":"","maxItems":3})");
    fs::path local = Write("local.json", R"({"buildMode":"Local","settingsServiceUrl":"http://127.0.0.1:8080/mobile-app","extra":true})");

    struct Case {
        const char* what;
        std::map<std::string, std::string> variables;
        std::map<std::string, std::string> expected;
    };
    // Taking buildMode through the rows: "Prod" from the packaged file, "Local" once the override
    // file is named, and "Testing" when the variable is set as well. The variable for "extra"
    // takes effect only because the local file declares that key.
    const Case cases[] = {
        { "packaged only", {}, { { "buildMode", "Prod" }, { "settingsServiceUrl", "" }, { "maxItems", "3" } } },
        { "QUILBO_CONFIG over packaged", { { "QUILBO_CONFIG", local.string() } },
            { { "buildMode", "Local" }, { "productName", "Quilbo" }, { "settingsServiceUrl", "http://127.0.0.1:8080/mobile-app" },
                { "extra", "true" } } },
        { "environment over both",
            { { "QUILBO_CONFIG", local.string() }, { "QUILBO_BUILD_MODE", "Testing" }, { "QUILBO_EXTRA", "no" },
                { "QUILBO_SETTINGS_SERVICE_URL", "" } },
            { { "buildMode", "Testing" }, { "extra", "no" }, { "settingsServiceUrl", "" } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto configuration = Configuration::Load(packaged, TheApp(), Environment::FromTable(c.variables));
        // Each row lists just the keys it is about; the others are not checked.
        for (const auto& [key, value] : c.expected)
            EXPECT_EQ(configuration.GetString(key), value) << key;
    }
    // A variable for a key no file declares adds nothing.
    auto configuration = Configuration::Load(packaged, TheApp(), Environment::FromTable({ { "QUILBO_UNKNOWN_KEY", "x" } }));
    EXPECT_FALSE(configuration.Has("unknownKey"));
    // A variable name is the prefix plus the key in capitals, with an underscore before each inner
    // capital letter. Digits get none, so devanaKeyDev01 becomes QUILBO_DEVANA_KEY_DEV01.
    EXPECT_EQ(TheApp().VariableFor("aiFileServerUrl"), "QUILBO_AI_FILE_SERVER_URL");
}

TEST_F(ConfigurationTest, AnUnreadableOverrideFileIsLoggedAndSkipped)
{
    fs::path packaged = Write("config.json", R"({"buildMode":"Prod"})");
    fs::path broken = Write("broken.json", R"({"buildMode":)");
    // Two ways to fail: a file that ends in the middle of its JSON and one that does not exist.
    // Either way the packaged values stay in force.
    for (const std::string& file : { broken.string(), (folders.DataFolder() / "absent.json").string() }) {
        SCOPED_TRACE(file);
        // A new capture for each file, so a message about the first cannot satisfy the check for
        // the second.
        Tests::LogCapture log;
        auto configuration = Configuration::Load(packaged, TheApp(), Environment::FromTable({ { "QUILBO_CONFIG", file } }));
        EXPECT_EQ(configuration.GetString("buildMode"), "Prod");
        EXPECT_TRUE(log.Contains("Configuration: "));
    }
}

TEST_F(ConfigurationTest, SecretsComeFromTheEnvironmentOrAnOwnerOnlyFile)
{
    fs::path file = Write("secrets.json", R"({"aiFileServerPassword":"p4ss-from-file","devanaKeyDev01":"file-key"})");
    // The three lookups below cover a secret found only in the file, one found in both, where the
    // environment wins, and one found in neither, which gives no value.
    Secrets secrets(TheApp(), Environment::FromTable({ { "QUILBO_SECRETS_FILE", file.string() }, { "QUILBO_DEVANA_KEY_DEV01", "env-key" } }));
    EXPECT_EQ(secrets.Get("aiFileServerPassword"), "p4ss-from-file");
    EXPECT_EQ(secrets.Get("devanaKeyDev01"), "env-key");
    EXPECT_FALSE(secrets.Get("aiFileServerUser"));
}

TEST_F(ConfigurationTest, ASecretsFileOthersMayReadIsRefusedWithoutShowingItsContent)
{
    // Read access for group and others, for the group alone, and for others alone: each one is
    // enough to refuse the file.
    for (mode_t mode : { 0644, 0640, 0606 }) {
        SCOPED_TRACE(mode);
        fs::path file = Write("secrets.json", R"({"aiFileServerPassword":"p4ss-from-file"})", mode);
        Tests::LogCapture log;
        Secrets secrets(TheApp(), Environment::FromTable({ { "QUILBO_SECRETS_FILE", file.string() } }));
        EXPECT_FALSE(secrets.Get("aiFileServerPassword"));
        // The log tells the user how to repair the permissions, but must not quote anything from
        // the file.
        EXPECT_TRUE(log.Contains("chmod 600"));
        EXPECT_FALSE(log.Contains("p4ss"));
    }
    // A symbolic link is not followed, even to an owner-only file.
    fs::path target = Write("real.json", R"({"aiFileServerPassword":"p4ss"})");
    // The target has the accepted owner-only mode, so the link itself is the only reason for the
    // refusal.
    fs::create_symlink(target, folders.DataFolder() / "link.json");
    Tests::LogCapture log;
    Secrets linked(TheApp(), Environment::FromTable({ { "QUILBO_SECRETS_FILE", (folders.DataFolder() / "link.json").string() } }));
    EXPECT_FALSE(linked.Get("aiFileServerPassword"));
}

TEST(JsonParse, ReadsWithoutThrowingAndKeepsMemberOrder)
{
    auto value = JsonParse::TryParseObject(R"({"z":1,"a":{"config":"{}"},"m":[true]})");
    ASSERT_TRUE(value);
    std::vector<std::string> keys;
    for (const auto& [key, member] : value->items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string> { "z", "a", "m" }));
    // Comparing the whole text also shows that the inner "{}" stays a string and is not parsed
    // into an object.
    EXPECT_EQ(value->dump(), R"({"z":1,"a":{"config":"{}"},"m":[true]})");
    EXPECT_FALSE(JsonParse::TryParse("{\"a\":"));
    EXPECT_FALSE(JsonParse::TryParse(""));
    // An array is valid JSON, so only the variant that insists on an object turns it down.
    EXPECT_FALSE(JsonParse::TryParseObject("[1,2]"));
    EXPECT_TRUE(JsonParse::TryParse("[1,2]"));
}

}
