/*
 * Runs one contract over the SQLite and the in-memory preferences, then checks what concerns the
 * file alone: surviving a reopen, failing writes, a missing folder, a damaged file and a file
 * locked by another connection. PreferencesContract gets its backend as a test parameter, while
 * SqlitePreferencesTest also reaches the file from outside, through a raw sqlite3 connection or
 * file streams. A store that has to be closed before the file is touched that way lives in a scope
 * of its own.
 */
#include "Platform/Preferences/MemoryPreferences.h"
#include "Platform/Preferences/SqlitePreferences.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Support/LogCapture.h"

#include <ctime>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <vector>

using namespace Platform;

namespace {

// One row of the parameter table: name becomes part of the test's name, and open builds the store.
// A backend without a file ignores the path it is given.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<IPreferences>(const std::filesystem::path&)> open;
};

// gtest finds this by argument-dependent lookup when it prints a parameter; without it the struct
// would be shown as raw bytes.
void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.name; }

class PreferencesContract : public testing::TestWithParam<Backend> {
protected:
    std::unique_ptr<IPreferences> Open() { return GetParam().open(folders.DataFolder() / "preferences.db"); }
    // gtest builds a new fixture for each test, so no entries carry over. The stores are locals of
    // the test bodies and are therefore gone before this member is destroyed.
    TemporaryFolders folders;
};

TEST_P(PreferencesContract, KeepsTypedEntriesAndReadsOtherTypesAsNothing)
{
    auto prefs = Open();
    EXPECT_FALSE(prefs->HasKey("count"));
    // Nothing is a different answer from a stored 0, so a caller can tell an absent entry from a
    // zero one.
    EXPECT_FALSE(prefs->GetInt("count"));

    ASSERT_TRUE(prefs->SetInt("count", -42));
    ASSERT_TRUE(prefs->SetFloat("ratio", 0.375f));
    ASSERT_TRUE(prefs->SetString("name", "Ünïcode ✓"));
    // The quote and the semicolons are part of the key, so this entry can be read back only if the
    // key is handled as data and not as SQL text. Its empty value is still an entry, as the read
    // below shows.
    ASSERT_TRUE(prefs->SetString("it's; DROP TABLE preferences; --", ""));

    EXPECT_EQ(prefs->GetInt("count"), -42);
    // 0.375 is 3/8 and exact in binary, so comparing for equality is sound here.
    EXPECT_EQ(prefs->GetFloat("ratio"), 0.375f);
    EXPECT_EQ(prefs->GetString("name"), "Ünïcode ✓");
    EXPECT_EQ(prefs->GetString("it's; DROP TABLE preferences; --"), "");
    // An int entry is no string and no float: callers fall back as they choose.
    EXPECT_FALSE(prefs->GetString("count"));
    EXPECT_FALSE(prefs->GetFloat("count"));
    EXPECT_FALSE(prefs->GetInt("name"));

    // Writing another type replaces the entry.
    ASSERT_TRUE(prefs->SetString("count", "True"));
    EXPECT_EQ(prefs->GetString("count"), "True");
    // The string took the place of the int under this key; the two do not live side by side.
    EXPECT_FALSE(prefs->GetInt("count"));
}

TEST_P(PreferencesContract, DeletesOneKeyOrAll)
{
    auto prefs = Open();
    ASSERT_TRUE(prefs->SetInt("a", 1));
    ASSERT_TRUE(prefs->SetInt("b", 2));
    EXPECT_TRUE(prefs->DeleteKey("a"));
    // Deleting a key that was never written counts as success, since the key is absent afterwards
    // either way.
    EXPECT_TRUE(prefs->DeleteKey("never-there"));
    EXPECT_FALSE(prefs->HasKey("a"));
    EXPECT_TRUE(prefs->HasKey("b"));
    EXPECT_TRUE(prefs->DeleteAll());
    EXPECT_FALSE(prefs->HasKey("b"));
}

// The contract runs once for each backend, under names such as
// Backends/PreferencesContract.DeletesOneKeyOrAll/Sqlite. gtest takes only letters, digits and
// underscores in the last part, which limits what Backend::name may hold.
INSTANTIATE_TEST_SUITE_P(Backends, PreferencesContract,
    testing::Values(
        Backend { "Sqlite", [](const std::filesystem::path& file) { return std::make_unique<SqlitePreferences>(file); } },
        Backend { "Memory", [](const std::filesystem::path&) { return std::make_unique<MemoryPreferences>(); } }),
    [](const testing::TestParamInfo<Backend>& info) { return std::string(info.param.name); });

class SqlitePreferencesTest : public testing::Test {
protected:
    std::filesystem::path File() const { return folders.DataFolder() / "preferences.db"; }

    // Runs SQL on the file through a second connection, as another process could.
    void Exec(const std::string& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        // The message is copied before sqlite3_free releases it, and the result is asserted only
        // after the connection is closed, because a failing ASSERT returns at once and would leave
        // db open.
        std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(result, SQLITE_OK) << message;
    }

    // Looks at the data folder itself and not into subfolders, so it finds copies that lie next to
    // the database.
    std::vector<std::filesystem::path> DamagedCopies() const
    {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folders.DataFolder())) {
            if (entry.path().filename().string().find(".damaged-") != std::string::npos)
                found.push_back(entry.path());
        }
        return found;
    }

    TemporaryFolders folders;
};

TEST_F(SqlitePreferencesTest, EntriesSurviveAReopen)
{
    {
        SqlitePreferences prefs(File());
        ASSERT_TRUE(prefs.IsOpen());
        ASSERT_TRUE(prefs.SetInt("firstTimePageStep", 3));
        ASSERT_TRUE(prefs.SetFloat("fontSize", 42.5f));
        ASSERT_TRUE(prefs.SetString("language", "French"));
        ASSERT_TRUE(prefs.SetString("gone", "x"));
        ASSERT_TRUE(prefs.DeleteKey("gone"));
    }
    SqlitePreferences reopened(File());
    EXPECT_EQ(reopened.GetInt("firstTimePageStep"), 3);
    EXPECT_EQ(reopened.GetFloat("fontSize"), 42.5f);
    EXPECT_EQ(reopened.GetString("language"), "French");
    EXPECT_FALSE(reopened.HasKey("gone"));
}

TEST_F(SqlitePreferencesTest, AFailingWriteKeepsTheOldValueAndReportsFailure)
{
    {
        SqlitePreferences prefs(File());
        ASSERT_TRUE(prefs.SetInt("count", 1));
        ASSERT_TRUE(prefs.SetString("name", "old"));
    }
    // Any change to the table now aborts inside the write's transaction.
    Exec("CREATE TRIGGER no_update BEFORE UPDATE ON preferences BEGIN SELECT RAISE(ABORT, 'refused'); END;"
         "CREATE TRIGGER no_delete BEFORE DELETE ON preferences BEGIN SELECT RAISE(ABORT, 'refused'); END;");

    Tests::LogCapture log;
    SqlitePreferences prefs(File());
    // The triggers cover UPDATE and DELETE but not INSERT, so overwriting or deleting an entry is
    // refused while the new key further down still goes in.
    EXPECT_FALSE(prefs.SetInt("count", 2));
    EXPECT_FALSE(prefs.SetString("name", "new"));
    EXPECT_FALSE(prefs.DeleteKey("count"));
    EXPECT_FALSE(prefs.DeleteAll());
    EXPECT_EQ(prefs.GetInt("count"), 1);
    EXPECT_EQ(prefs.GetString("name"), "old");
    EXPECT_TRUE(log.Contains("writing \"count\" failed"));

    // The failed writes left no open transaction behind: a new key can still be written.
    EXPECT_TRUE(prefs.SetInt("other", 5));
    // Opened while the first store still is, so these values come from the file and not from
    // anything the first store holds.
    SqlitePreferences reopened(File());
    EXPECT_EQ(reopened.GetInt("count"), 1);
    EXPECT_EQ(reopened.GetInt("other"), 5);
}

TEST_F(SqlitePreferencesTest, AFileThatCannotBeOpenedReadsNothingAndRefusesWrites)
{
    Tests::LogCapture log;
    // SQLite creates a missing database file but not a missing folder, so this open has to fail.
    SqlitePreferences prefs(folders.DataFolder() / "missing-folder" / "preferences.db");
    EXPECT_FALSE(prefs.IsOpen());
    // The object stays callable after a failed open: a write answers false and a lookup finds
    // nothing.
    EXPECT_FALSE(prefs.SetInt("count", 1));
    EXPECT_FALSE(prefs.HasKey("count"));
    EXPECT_TRUE(log.Contains("Preferences: opening failed"));
}

namespace {

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

// Gives the day as eight digits, year first, which with the closing null fits the 16 characters.
// It is taken in UTC so that the machine's time zone does not shift the day expected in the file
// name.
std::string TodayUtc()
{
    std::time_t now = std::time(nullptr);
    std::tm parts {};
    gmtime_r(&now, &parts);
    char day[16];
    std::strftime(day, sizeof day, "%Y%m%d", &parts);
    return day;
}

}

TEST_F(SqlitePreferencesTest, ADamagedFileIsKeptAsideAndAFreshOneServes)
{
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> damage; // whole file -> damaged file
        bool movedAside;
    };
    // The half file still begins with a valid SQLite header, so its damage cannot be seen from the
    // first bytes alone. The last two rows are the opposite check: a file that is merely empty or
    // intact stays where it is and logs nothing.
    const Case cases[] = {
        { "random bytes", [](const std::string& whole) { return std::string(whole.size(), '\x5a'); }, true },
        { "truncated to half", [](const std::string& whole) { return whole.substr(0, whole.size() / 2); }, true },
        { "empty: a new database, not a damaged one", [](const std::string&) { return std::string(); }, false },
        { "intact", [](const std::string& whole) { return whole; }, false },
    };
    {
        SqlitePreferences prefs(File());
        // A hundred values of 100 characters come to at least 10,000 bytes, more than two pages of
        // SQLite's default 4096.
        for (int i = 0; i < 100; ++i) // several pages, so that half the file loses some
            ASSERT_TRUE(prefs.SetString("key" + std::to_string(i), std::string(100, 'v')));
    }
    const std::string whole = ReadBytes(File());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the copy an earlier case left behind; otherwise the count of exactly one copy
        // below would fail.
        std::filesystem::remove_all(folders.DataFolder());
        std::filesystem::create_directories(folders.DataFolder());
        const std::string damaged = c.damage(whole);
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before the store opens it.
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << damaged;

        Tests::LogCapture log;
        SqlitePreferences prefs(File());
        ASSERT_TRUE(prefs.IsOpen());
        EXPECT_TRUE(prefs.SetInt("fresh", 1));
        EXPECT_EQ(prefs.GetInt("fresh"), 1);
        const auto lines = log.Lines();
        const auto asides = DamagedCopies();
        if (!c.movedAside) {
            EXPECT_TRUE(asides.empty());
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(asides.size(), 1u);
        const std::filesystem::path aside = asides.front();
        // rfind with position 0 can match only at the start of the name, so a result of 0 means
        // that the name begins with this text.
        EXPECT_EQ(aside.filename().string().rfind("preferences.db.damaged-" + TodayUtc() + "-", 0), 0u) << aside;
        EXPECT_EQ(ReadBytes(aside), damaged); // kept as it was, for recovery
        // The fresh file starts without the old entries, of which key1 was one; nothing is carried
        // over from the damaged file.
        EXPECT_FALSE(prefs.HasKey("key1"));
        ASSERT_EQ(lines.size(), 1u);
        // The single log line has to give the full path of the copy, so that whoever reads the log
        // can find it.
        EXPECT_NE(lines[0].find(aside.string()), std::string::npos);

        // The fresh file is healthy: the next start keeps it and moves nothing more.
        SqlitePreferences reopened(File());
        // Still one copy, the one made by the first open.
        EXPECT_EQ(DamagedCopies().size(), 1u);
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
    }
}

TEST_F(SqlitePreferencesTest, AFileHeldByAnotherConnectionIsNeverMovedAside)
{
    {
        SqlitePreferences prefs(File());
        ASSERT_TRUE(prefs.SetInt("count", 1));
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // EXCLUSIVE takes the lock at once, while a plain BEGIN would lock nothing until its first
    // statement. The store therefore meets a healthy file that it cannot get at, which must not be
    // taken for damage.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        Tests::LogCapture log;
        SqlitePreferences busy(File()); // waits out its busy time-out, then gives up
    }
    // The lock has to go before the last check, which opens the file again and reads the old value
    // from it.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(DamagedCopies().empty());
    EXPECT_EQ(SqlitePreferences(File()).GetInt("count"), 1);
}

}
