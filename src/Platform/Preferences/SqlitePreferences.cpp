/*
 * Stores preferences as rows of key, kind and value in a SQLite file. The constructor opens and
 * checks the file; a damaged one is renamed with its journals and a fresh one is opened in its
 * place. Setters and deletes go through Impl::Write, one transaction each, and getters through
 * Impl::Read, which compares the stored kind. A null db means the store could not be opened: reads
 * then find nothing and writes return false.
 */
#include "Platform/Preferences/SqlitePreferences.h"

#include "Platform/Log/LogSink.h"

#include <ctime>
#include <functional>
#include <sqlite3.h>
#include <system_error>

namespace Platform {

namespace {

// The stored kind of an entry; a read of another kind gives nothing.
enum class Kind { Int = 0, Float = 1, String = 2 };

}

struct SqlitePreferences::Impl {
    sqlite3* db = nullptr;
    std::string path;

    // The message is that of the latest call on the connection, so this must run before a
    // rollback, a close or another statement.
    void Fail(const std::string& what) const
    {
        LogSink::Write(LogLevel::Error, "Preferences: " + what + " failed in " + path + ": "
                + (db ? sqlite3_errmsg(db) : "no database"));
    }

    bool Exec(const char* sql) const { return db && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    // Prepares, binds, steps to the end. The statement is finalised on every path.
    bool Run(const char* sql, const std::function<void(sqlite3_stmt*)>& bind) const
    {
        sqlite3_stmt* statement = nullptr;
        // A failed prepare leaves the statement null, so there is nothing to finalise on this
        // return.
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
            return false;
        bind(statement);
        int result;
        while ((result = sqlite3_step(statement)) == SQLITE_ROW) { }
        sqlite3_finalize(statement);
        return result == SQLITE_DONE;
    }

    // One write = BEGIN IMMEDIATE, the statement, COMMIT; anything failing rolls the whole write back.
    bool Write(const std::string& what, const char* sql, const std::function<void(sqlite3_stmt*)>& bind)
    {
        if (!db) {
            Fail(what);
            return false;
        }
        // IMMEDIATE takes the write lock at the start, so a file locked by another connection
        // fails here, before the statement has run.
        if (!Exec("BEGIN IMMEDIATE")) {
            Fail(what);
            return false;
        }
        // COMMIT is tried only when the statement ran to its end.
        if (!Run(sql, bind) || !Exec("COMMIT")) {
            Fail(what);
            // A COMMIT that fails because the file is busy leaves the transaction open, and the
            // next BEGIN would then fail too.
            Exec("ROLLBACK");
            return false;
        }
        return true;
    }

    // Writing an existing key replaces its kind along with its value, so an int entry can become a
    // string. The callback has to bind parameter 3; left unbound it would be NULL, which the table
    // refuses.
    bool Upsert(const std::string& key, Kind kind, const std::function<void(sqlite3_stmt*)>& bindValue)
    {
        return Write("writing \"" + key + "\"",
            "INSERT INTO preferences(key, kind, value) VALUES(?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
            [&](sqlite3_stmt* statement) {
                sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
                // The number goes into the file, so renumbering Kind would make existing entries
                // read as another type.
                sqlite3_bind_int(statement, 2, static_cast<int>(kind));
                bindValue(statement);
            });
    }

    // Reads one entry of the given kind; `read` takes the value column.
    bool Read(const std::string& key, std::optional<Kind> kind, const std::function<void(sqlite3_stmt*)>& read) const
    {
        if (!db)
            return false;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT kind, value FROM preferences WHERE key = ?1", -1, &statement, nullptr) != SQLITE_OK) {
            Fail("reading \"" + key + "\"");
            return false;
        }
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        bool found = false;
        // Without a kind, a row of whichever kind matches. A missing key, another kind and a
        // failed step all end as not found.
        if (sqlite3_step(statement) == SQLITE_ROW && (!kind || sqlite3_column_int(statement, 0) == static_cast<int>(*kind))) {
            // Must come before the finalise, which ends the life of the column text; the callback
            // has to copy what it keeps.
            read(statement);
            found = true;
        }
        sqlite3_finalize(statement);
        return found;
    }
};

namespace {

bool IsDamage(int code)
{
    // Extended result codes carry the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) &
    // 0xff is 11, SQLITE_CORRUPT.
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// "preferences.db" -> "preferences.db.damaged-20261227-172700" (UTC), with "-2", "-3"... when taken.
std::filesystem::path AsideName(const std::filesystem::path& file)
{
    std::time_t now = std::time(nullptr);
    std::tm parts {};
    gmtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    std::filesystem::path base = file;
    base += std::string(".damaged-") + stamp;
    std::filesystem::path candidate = base;
    std::error_code ignored;
    // The stamp counts whole seconds, so two files set aside within one second need the number. A
    // check that fails counts as not taken, which ends the loop.
    for (int n = 2; std::filesystem::exists(candidate, ignored); ++n) {
        candidate = base;
        candidate += "-" + std::to_string(n);
    }
    return candidate;
}

}

// Opens the file and checks it can serve: SQLITE_OK, or the result code of the failing step.
int SqlitePreferences::Open()
{
    // Resetting the pointer is what marks the store as closed for IsOpen, Read and Write. SQLite
    // usually hands out a connection even when opening fails, so that path closes it too.
    auto close = [this] {
        sqlite3_close(m_impl->db);
        m_impl->db = nullptr;
    };
    int code = sqlite3_open_v2(m_impl->path.c_str(), &m_impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        m_impl->Fail("opening");
        close();
        return code;
    }
    // Another connection's lock is waited for up to one second before a call gives up as busy.
    sqlite3_busy_timeout(m_impl->db, 1000);
    // A damaged file often opens and even creates the table; the check reads every page of it.
    sqlite3_stmt* check = nullptr;
    // Gives a single row, either "ok" or the first problem found; text other than "ok" is turned
    // into SQLITE_CORRUPT. A step that fails keeps its own code, so a busy file is not taken for a
    // damaged one.
    code = sqlite3_prepare_v2(m_impl->db, "PRAGMA quick_check(1)", -1, &check, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(check);
        if (code == SQLITE_ROW) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            code = text && std::string(text) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
        }
    }
    // Has to precede the close, because sqlite3_close refuses a connection that still has an open
    // statement.
    sqlite3_finalize(check);
    // The value column has no declared type, so SQLite keeps each value as it was bound and does
    // not convert text that looks like a number.
    if (code == SQLITE_OK && !m_impl->Exec("CREATE TABLE IF NOT EXISTS preferences("
                                           "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)"))
        code = sqlite3_errcode(m_impl->db);
    if (code != SQLITE_OK) {
        // Damage is left for the constructor to log, together with what became of the file.
        if (!IsDamage(code))
            m_impl->Fail("opening");
        close();
    }
    return code;
}

SqlitePreferences::SqlitePreferences(const std::filesystem::path& file)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->path = file.string();
    // On failure Open has already closed the connection, so the file is no longer held when it is
    // renamed below.
    int code = Open();
    if (!IsDamage(code))
        return;
    // Kept for recovery rather than deleted; a fresh file takes its place, so that this start and the next ones
    // can store settings again. A busy or unreadable file is never moved: only one SQLite calls damaged.
    std::error_code error;
    std::filesystem::path aside = AsideName(file);
    std::filesystem::rename(file, aside, error);
    if (error) {
        LogSink::Write(LogLevel::Error, "Preferences: " + m_impl->path + " is damaged (" + sqlite3_errstr(code)
                + ") and could not be moved aside: " + error.message() + "; preferences are not kept");
        return;
    }
    // A journal beside it belongs to the damaged file, never to the fresh one.
    for (const char* suffix : { "-journal", "-wal", "-shm" }) {
        std::filesystem::path companion = file;
        companion += suffix;
        if (std::filesystem::exists(companion, error)) {
            // SQLite looks for a journal under the database's name plus the suffix, so the moved
            // "-wal" must follow the new name to stay usable with the moved file.
            std::filesystem::path companionAside = aside;
            companionAside += suffix;
            std::filesystem::rename(companion, companionAside, error);
        }
    }
    LogSink::Write(LogLevel::Error, "Preferences: " + m_impl->path + " is damaged (" + sqlite3_errstr(code)
            + "); kept as " + aside.string() + " and started afresh");
    // The old name is free now, so this creates an empty database. If it fails as well, db stays
    // null and the object works as a closed store.
    Open();
}

SqlitePreferences::~SqlitePreferences()
{
    if (m_impl->db)
        sqlite3_close(m_impl->db);
}

bool SqlitePreferences::IsOpen() const { return m_impl->db != nullptr; }

bool SqlitePreferences::HasKey(const std::string& key) const
{
    // With no kind given, an entry counts whatever its type, as long as its row can be read.
    return m_impl->Read(key, std::nullopt, [](sqlite3_stmt*) { });
}

std::optional<int> SqlitePreferences::GetInt(const std::string& key) const
{
    std::optional<int> value;
    // The callback runs only for a row of the right kind; otherwise value stays empty, and that is
    // the answer.
    m_impl->Read(key, Kind::Int, [&](sqlite3_stmt* statement) { value = sqlite3_column_int(statement, 1); });
    return value;
}

std::optional<float> SqlitePreferences::GetFloat(const std::string& key) const
{
    std::optional<float> value;
    m_impl->Read(key, Kind::Float, [&](sqlite3_stmt* statement) {
        // SQLite stores a double, which holds every float exactly, so the cast gives back the
        // value that was written.
        value = static_cast<float>(sqlite3_column_double(statement, 1));
    });
    return value;
}

std::optional<std::string> SqlitePreferences::GetString(const std::string& key) const
{
    std::optional<std::string> value;
    m_impl->Read(key, Kind::String, [&](sqlite3_stmt* statement) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        // The length comes from SQLite and not from a terminator, so a string with an embedded NUL
        // comes back whole. An empty string is a present entry and not a missing one.
        value = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, 1)));
    });
    return value;
}

bool SqlitePreferences::SetInt(const std::string& key, int value)
{
    return m_impl->Upsert(key, Kind::Int, [&](sqlite3_stmt* statement) { sqlite3_bind_int(statement, 3, value); });
}

bool SqlitePreferences::SetFloat(const std::string& key, float value)
{
    // SQLite turns a NaN into NULL, which the NOT NULL column refuses, so that write returns false
    // and the old value stays.
    return m_impl->Upsert(key, Kind::Float, [&](sqlite3_stmt* statement) { sqlite3_bind_double(statement, 3, value); });
}

bool SqlitePreferences::SetString(const std::string& key, const std::string& value)
{
    return m_impl->Upsert(key, Kind::String, [&](sqlite3_stmt* statement) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not depend on the
        // caller's string.
        sqlite3_bind_text(statement, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool SqlitePreferences::DeleteKey(const std::string& key)
{
    // A DELETE that matches no row still runs to its end, so a missing key counts as success.
    return m_impl->Write("deleting \"" + key + "\"", "DELETE FROM preferences WHERE key = ?1", [&](sqlite3_stmt* statement) {
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    });
}

bool SqlitePreferences::DeleteAll()
{
    // Empties the table but keeps it for later writes. The callback does nothing yet must be
    // given, as Run calls it without testing it.
    return m_impl->Write("deleting every entry", "DELETE FROM preferences", [](sqlite3_stmt*) { });
}

}
