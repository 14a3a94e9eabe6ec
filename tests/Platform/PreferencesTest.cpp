#include "Platform/Preferences/MemoryPreferences.h"
#include "Platform/Preferences/SqlitePreferences.h"
#include "Platform/Folders/TemporaryFolders.h"
#include "Support/LogCapture.h"

#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Platform;

namespace {

struct Backend {
    const char* name;
    std::function<std::unique_ptr<IPreferences>(const std::filesystem::path&)> open;
};

void PrintTo(const Backend& backend, std::ostream* out) { *out << backend.name; }

class PreferencesContract : public testing::TestWithParam<Backend> {
protected:
    std::unique_ptr<IPreferences> Open() { return GetParam().open(folders.DataFolder() / "preferences.db"); }
    TemporaryFolders folders;
};

TEST_P(PreferencesContract, KeepsTypedEntriesAndReadsOtherTypesAsNothing)
{
    auto prefs = Open();
    EXPECT_FALSE(prefs->HasKey("count"));
    EXPECT_FALSE(prefs->GetInt("count"));

    ASSERT_TRUE(prefs->SetInt("count", -42));
    ASSERT_TRUE(prefs->SetFloat("ratio", 0.375f));
    ASSERT_TRUE(prefs->SetString("name", "Ünïcode ✓"));
    ASSERT_TRUE(prefs->SetString("it's; DROP TABLE preferences; --", ""));

    EXPECT_EQ(prefs->GetInt("count"), -42);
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
    EXPECT_FALSE(prefs->GetInt("count"));
}

TEST_P(PreferencesContract, DeletesOneKeyOrAll)
{
    auto prefs = Open();
    ASSERT_TRUE(prefs->SetInt("a", 1));
    ASSERT_TRUE(prefs->SetInt("b", 2));
    EXPECT_TRUE(prefs->DeleteKey("a"));
    EXPECT_TRUE(prefs->DeleteKey("never-there"));
    EXPECT_FALSE(prefs->HasKey("a"));
    EXPECT_TRUE(prefs->HasKey("b"));
    EXPECT_TRUE(prefs->DeleteAll());
    EXPECT_FALSE(prefs->HasKey("b"));
}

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
        std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(result, SQLITE_OK) << message;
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
    EXPECT_FALSE(prefs.SetInt("count", 2));
    EXPECT_FALSE(prefs.SetString("name", "new"));
    EXPECT_FALSE(prefs.DeleteKey("count"));
    EXPECT_FALSE(prefs.DeleteAll());
    EXPECT_EQ(prefs.GetInt("count"), 1);
    EXPECT_EQ(prefs.GetString("name"), "old");
    EXPECT_TRUE(log.Contains("writing \"count\" failed"));

    // The failed writes left no open transaction behind: a new key can still be written.
    EXPECT_TRUE(prefs.SetInt("other", 5));
    SqlitePreferences reopened(File());
    EXPECT_EQ(reopened.GetInt("count"), 1);
    EXPECT_EQ(reopened.GetInt("other"), 5);
}

TEST_F(SqlitePreferencesTest, AFileThatCannotBeOpenedReadsNothingAndRefusesWrites)
{
    Tests::LogCapture log;
    SqlitePreferences prefs(folders.DataFolder() / "missing-folder" / "preferences.db");
    EXPECT_FALSE(prefs.IsOpen());
    EXPECT_FALSE(prefs.SetInt("count", 1));
    EXPECT_FALSE(prefs.HasKey("count"));
    EXPECT_TRUE(log.Contains("Preferences: opening failed"));
}

}
