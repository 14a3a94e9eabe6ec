/*
 * Runs the credentials loader against real files and real environment variables. The fixture
 * empties the variables and points the file variable at a path that does not exist, so a test
 * starts with no credentials in reach and adds just what it needs. Tests then write files with a
 * chosen mode or set variables, call FromFile, Resolve or the default getters, and check the
 * returned value and, for refusals, the captured log. The environment belongs to the whole
 * process, so these tests must not run on parallel threads of one process.
 */
#include "Platform/Aws/AwsCredentialsLoader.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using Platform::Aws::AwsCredentialsLoader;

namespace {

// SetUp clears and TearDown restores exactly these names, so a variable that a new test sets must
// be added here or it leaks into the tests that follow.
const char* kVariables[] = { "AWS_ACCESS_KEY_ID", "AWS_SECRET_ACCESS_KEY", "AWS_SESSION_TOKEN",
    "AWS_SHARED_CREDENTIALS_FILE", "AWS_PROFILE" };

// Refusal tests search the log for this text, so it must stay distinctive. Its slash and plus also
// show that such characters survive parsing.
const char* kFileSecret = "fileSecret/ZZZ+never-in-a-log";

// Clears the Amazon variables for the test (the machine's own are never read) and puts them back after.
class AwsCredentialsLoaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The value is copied before unsetenv, which may invalidate the pointer from getenv.
            // The optional keeps a variable that was unset apart from one that was set to an empty
            // text.
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/quilbo-aws-XXXXXX";
        m_dir = mkdtemp(pattern);
        // No test creates this file. With the variable merely unset, the default path would lead
        // to the credentials file in the user's home directory.
        setenv("AWS_SHARED_CREDENTIALS_FILE", (m_dir / "absent").c_str(), 1);
    }
    // GoogleTest calls this even after a failed ASSERT has left the test body early, so the
    // environment is still restored.
    void TearDown() override
    {
        for (auto& [name, value] : m_saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        std::filesystem::remove_all(m_dir);
    }

    std::string WriteFile(const std::string& text, mode_t mode)
    {
        // The counter gives each file of a test its own name, so a log line that holds a path can
        // be tied to one file.
        auto path = m_dir / ("credentials-" + std::to_string(m_files++));
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the mode changes. Setting the mode afterwards with chmod also makes it exact, whatever
        // the umask is.
        std::ofstream(path) << text;
        chmod(path.c_str(), mode);
        return path;
    }

    // The two profiles differ in form on purpose: the first has LF line ends and spaces around the
    // equals sign, the second CRLF, a leading space and a trailing one. The value workToken== must
    // be split at the first equals sign only, or its end is lost.
    std::string TwoProfiles()
    {
        return std::string("# keys for the reading aid\n[default]\naws_access_key_id = AKIDDEFAULT\n"
                           "aws_secret_access_key = ")
            + kFileSecret
            + "\n\n[work]\r\n aws_access_key_id=AKIDWORK \r\naws_secret_access_key=workSecret\r\n"
              "aws_session_token = workToken==\r\n";
    }

    Tests::LogCapture log;
    std::filesystem::path m_dir;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
    int m_files = 0;
};

}

TEST_F(AwsCredentialsLoaderTest, ReadsTheNamedProfileOfAPrivateFile)
{
    std::string path = WriteFile(TwoProfiles(), 0600);
    auto fallback = AwsCredentialsLoader::FromFile(path, "default");
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->accessKeyId, "AKIDDEFAULT");
    EXPECT_EQ(fallback->secretAccessKey, kFileSecret);
    // A profile without a token line is still complete; the token just comes back empty.
    EXPECT_EQ(fallback->sessionToken, "");

    auto work = AwsCredentialsLoader::FromFile(path, "work");
    ASSERT_TRUE(work);
    EXPECT_EQ(work->accessKeyId, "AKIDWORK");
    EXPECT_EQ(work->secretAccessKey, "workSecret");
    EXPECT_EQ(work->sessionToken, "workToken==");

    // Mode 0400 lacks the owner's write bit, which the loader must not demand.
    EXPECT_TRUE(AwsCredentialsLoader::FromFile(WriteFile(TwoProfiles(), 0400), "work"));
}

TEST_F(AwsCredentialsLoaderTest, RefusesAFileOthersMayReadOrWrite)
{
    // Each mode adds at least one read or write bit for group or others to an owner's 0600: 0640
    // is group read, 0602 is write for others.
    for (mode_t mode : { 0644, 0640, 0604, 0620, 0602, 0660 }) {
        // The trace prints the mode in decimal, so 0644 shows up as 420.
        SCOPED_TRACE(mode);
        std::string path = WriteFile(TwoProfiles(), mode);
        EXPECT_FALSE(AwsCredentialsLoader::FromFile(path, "default"));
        EXPECT_TRUE(log.Contains(path + " may be read or written by others"));
    }
    EXPECT_TRUE(log.Contains("(mode 0644); ignored. Make it readable by its owner alone (chmod 600)."));
    EXPECT_FALSE(log.Contains(kFileSecret));
}

TEST_F(AwsCredentialsLoaderTest, OnlyARegularFileIsRead)
{
    auto link = m_dir / "linked";
    // The target is a valid file with mode 0600, so the link itself is the only ground for
    // refusal.
    std::filesystem::create_symlink(WriteFile(TwoProfiles(), 0600), link);
    auto folder = m_dir / "folder";
    std::filesystem::create_directory(folder);
    // Without group and other bits the folder cannot be refused for its mode, which leaves its
    // type as the reason.
    chmod(folder.c_str(), 0700);
    for (auto [path, reason] : std::vector<std::pair<std::string, std::string>> {
             { link.string(), "it is a symbolic link" }, { folder.string(), "it is not a regular file" } }) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(AwsCredentialsLoader::FromFile(path, "default"));
        EXPECT_TRUE(log.Contains(path + ": " + reason + "; ignored"));
    }
    EXPECT_FALSE(log.Contains(kFileSecret));
}

TEST_F(AwsCredentialsLoaderTest, AMissingOrIncompleteProfileGivesNone)
{
    std::string path = WriteFile(TwoProfiles(), 0600);
    EXPECT_FALSE(AwsCredentialsLoader::FromFile(path, "home"));
    EXPECT_TRUE(log.Contains(path + " has no profile [home]"));

    std::string halfPath = WriteFile("[default]\naws_access_key_id = AKIDHALF\n", 0600);
    EXPECT_FALSE(AwsCredentialsLoader::FromFile(halfPath, "default"));
    EXPECT_TRUE(log.Contains(halfPath + " has no key id and secret key in profile [default]"));

    EXPECT_FALSE(AwsCredentialsLoader::FromFile((m_dir / "absent").string(), "default"));
    EXPECT_FALSE(AwsCredentialsLoader::FromFile(m_dir.string(), "default")); // a folder
}

TEST_F(AwsCredentialsLoaderTest, TheEnvironmentComesFirst)
{
    std::string path = WriteFile(TwoProfiles(), 0600);
    setenv("AWS_SHARED_CREDENTIALS_FILE", path.c_str(), 1);
    setenv("AWS_PROFILE", "work", 1);
    // This first call shows that the file and profile are usable, so the later change of result
    // can only come from the key variables.
    auto fromFile = AwsCredentialsLoader::Resolve();
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->accessKeyId, "AKIDWORK");

    setenv("AWS_ACCESS_KEY_ID", "AKIDENV", 1);
    setenv("AWS_SECRET_ACCESS_KEY", "envSecret", 1);
    setenv("AWS_SESSION_TOKEN", "envToken", 1);
    auto fromEnvironment = AwsCredentialsLoader::Resolve();
    ASSERT_TRUE(fromEnvironment);
    EXPECT_EQ(fromEnvironment->accessKeyId, "AKIDENV");
    EXPECT_EQ(fromEnvironment->secretAccessKey, "envSecret");
    EXPECT_EQ(fromEnvironment->sessionToken, "envToken");
}

TEST_F(AwsCredentialsLoaderTest, AHalfSetEnvironmentIsNamedAndSkipped)
{
    // The file variable still names the absent file from SetUp, so once the lone secret is skipped
    // there is nothing to fall back on.
    setenv("AWS_SECRET_ACCESS_KEY", "lonelySecret", 1);
    EXPECT_FALSE(AwsCredentialsLoader::Resolve());
    EXPECT_TRUE(log.Contains("AWS_SECRET_ACCESS_KEY is set without AWS_ACCESS_KEY_ID"));
    EXPECT_FALSE(log.Contains("lonelySecret"));
}

TEST_F(AwsCredentialsLoaderTest, DefaultsFollowTheVariables)
{
    setenv("AWS_SHARED_CREDENTIALS_FILE", "/somewhere/keys", 1);
    EXPECT_EQ(AwsCredentialsLoader::DefaultFilePath(), "/somewhere/keys");
    EXPECT_EQ(AwsCredentialsLoader::DefaultProfile(), "default");
    setenv("AWS_PROFILE", "reader", 1);
    EXPECT_EQ(AwsCredentialsLoader::DefaultProfile(), "reader");
    unsetenv("AWS_SHARED_CREDENTIALS_FILE");
    // HOME is only read, never changed, and may be unset where the tests run; the last check is
    // then left out.
    const char* home = std::getenv("HOME");
    if (home) {
        EXPECT_EQ(AwsCredentialsLoader::DefaultFilePath(), std::string(home) + "/.aws/credentials");
    }
}
