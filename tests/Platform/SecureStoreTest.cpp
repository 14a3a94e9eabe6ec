/*
 * Checks the encrypted file store through the two files in its folder, secure.key and
 * secure.store. Seed writes two values and closes the store; a test then changes one of the files
 * or its surroundings from outside and looks at what a store on that folder answers. A value comes
 * back whole or reads as missing, a key file open to others makes the store refuse reads and
 * writes, and a failed write leaves the old value in force.
 */
#include "Platform/Folders/TemporaryFolders.h"
#include "Platform/SecureStore/FileSecureStore.h"
#include "Support/LogCapture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

using namespace Platform;
namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

// The temporary stream closes at the end of the statement, so the next store that opens the file
// sees the complete bytes.
void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class FileSecureStoreTest : public testing::Test {
protected:
    fs::path Folder() const { return folders.DataFolder(); }

    // A store holding two values, closed again.
    void Seed()
    {
        // A failing ASSERT in here leaves only Seed; the calling test would go on with what was
        // written so far.
        FileSecureStore store(Folder());
        ASSERT_TRUE(store.IsUsable());
        ASSERT_TRUE(store.Set("deviceUUID", "c2VjcmV0LWRldmljZQ=="));
        ASSERT_TRUE(store.Set("hasAcceptedCGU", "True"));
    }

    TemporaryFolders folders;
};

TEST_F(FileSecureStoreTest, RoundTripsAcrossAReopenWithAnOwnerOnlyKey)
{
    Seed();
    struct stat info {};
    ASSERT_EQ(::stat((Folder() / "secure.key").c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions: read and write for the owner,
    // nothing for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    FileSecureStore store(Folder());
    EXPECT_EQ(store.Get("deviceUUID"), "c2VjcmV0LWRldmljZQ==");
    EXPECT_TRUE(store.Exists("hasAcceptedCGU"));
    EXPECT_FALSE(store.Exists("nothing"));
    EXPECT_FALSE(store.Get("nothing"));
    EXPECT_TRUE(store.Delete("hasAcceptedCGU"));
    // Deleting a name that is not there counts as success.
    EXPECT_TRUE(store.Delete("nothing"));
    ASSERT_TRUE(store.Set("empty", ""));

    // The first store is still open, so its changes have to be in the file already and cannot wait
    // for it to close.
    FileSecureStore reopened(Folder());
    EXPECT_FALSE(reopened.Exists("hasAcceptedCGU"));
    EXPECT_EQ(reopened.Get("empty"), "");
    // The file holds no value in clear.
    EXPECT_EQ(ReadBytes(Folder() / "secure.store").find("c2VjcmV0"), std::string::npos);
}

TEST_F(FileSecureStoreTest, ADamagedFileReadsAsMissingNeverAsGarbage)
{
    Seed();
    const std::string whole = ReadBytes(Folder() / "secure.store");
    struct Damage {
        const char* what;
        std::string bytes;
    };
    std::string flippedMiddle = whole;
    // The exclusive-or flips a single bit, so the length stays the same and only the content can
    // give the damage away.
    flippedMiddle[whole.size() / 2] ^= 0x01;
    std::string flippedTag = whole;
    flippedTag.back() ^= 0x80;
    std::string flippedMagic = whole;
    flippedMagic[3] ^= 0x02;
    const Damage cases[] = {
        { "one bit in the ciphertext", flippedMiddle },
        { "one bit in the tag", flippedTag },
        { "the format byte", flippedMagic },
        { "truncated by one byte", whole.substr(0, whole.size() - 1) },
        { "truncated to the header", whole.substr(0, 16) },
        { "empty", "" },
        { "extra byte at the end", whole + "x" },
    };
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.what);
        WriteBytes(Folder() / "secure.store", damage.bytes);
        Tests::LogCapture log;
        FileSecureStore store(Folder());
        // One changed bit makes both values unreadable, because the file is accepted or refused as
        // a whole.
        EXPECT_FALSE(store.Get("deviceUUID"));
        EXPECT_FALSE(store.Exists("hasAcceptedCGU"));
        EXPECT_TRUE(log.Contains("is damaged"));
        // The text is the start of the seeded deviceUUID value, which must not show up in the log
        // while the damage is reported.
        EXPECT_FALSE(log.Contains("c2VjcmV0"));
    }
}

TEST_F(FileSecureStoreTest, AStoreWrittenWithAnotherKeyReadsAsMissing)
{
    Seed();
    fs::remove(Folder() / "secure.key");
    Tests::LogCapture log;
    FileSecureStore store(Folder());
    // With its key file gone the store starts over and can be used, but the values written under
    // the old key stay unreadable.
    EXPECT_TRUE(store.IsUsable());
    EXPECT_FALSE(store.Get("deviceUUID"));
    EXPECT_TRUE(log.Contains("key file was missing"));
}

TEST_F(FileSecureStoreTest, RefusesAKeyFileOthersMayRead)
{
    Seed();
    // The modes give read access to group and others, to the group alone and to others alone; 0620
    // lets the group write, which is refused as well.
    for (mode_t mode : { 0644, 0640, 0604, 0620 }) {
        // The mode appears in decimal in a failure message, so 0644 shows as 420.
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod((Folder() / "secure.key").c_str(), mode), 0);
        Tests::LogCapture log;
        FileSecureStore store(Folder());
        EXPECT_FALSE(store.IsUsable());
        EXPECT_FALSE(store.Get("deviceUUID"));
        EXPECT_FALSE(store.Set("deviceUUID", "other"));
        EXPECT_TRUE(log.Contains("chmod 600"));
    }
    // The refused store left the file as it was.
    ASSERT_EQ(::chmod((Folder() / "secure.key").c_str(), 0600), 0);
    EXPECT_EQ(FileSecureStore(Folder()).Get("deviceUUID"), "c2VjcmV0LWRldmljZQ==");
}

TEST_F(FileSecureStoreTest, AWriteThatCannotReachTheDiskKeepsTheOldValue)
{
    Seed();
    FileSecureStore store(Folder());
    // The temporary file's place is taken, so the atomic replace cannot start.
    fs::create_directory(Folder() / "secure.store.tmp");
    Tests::LogCapture log;
    EXPECT_FALSE(store.Set("deviceUUID", "new"));
    EXPECT_FALSE(store.Delete("hasAcceptedCGU"));
    // The open store must go back to the old value too, so that it does not answer with something
    // the file does not hold.
    EXPECT_EQ(store.Get("deviceUUID"), "c2VjcmV0LWRldmljZQ==");
    EXPECT_TRUE(store.Exists("hasAcceptedCGU"));
    // A second store reads the file afresh and shows that the disk kept the old value as well.
    EXPECT_EQ(FileSecureStore(Folder()).Get("deviceUUID"), "c2VjcmV0LWRldmljZQ==");
}

}
