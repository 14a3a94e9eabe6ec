/*
 * Keeps one JSON object per device as text in a single SQLite table, over one connection guarded
 * by one mutex. Open must succeed before Load and Merge return anything. Both take the mutex and
 * then use Read, which prepares a statement, parses the row and frees the statement on return.
 * Merge does its read and write inside one transaction and returns the object only once that is
 * committed.
 */
#include "SettingsStore.h"

#include "JsonText.h"

#include <sqlite3.h>

#include <cstdio>
#include <mutex>

namespace QuilboServices {

namespace {

// Frees a statement on every way out of a function. sqlite3_close refuses to close a connection
// that still has statements.
struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

}

struct SettingsStore::Impl {
    // Null before Open and again after an open that failed; Load and Merge test it.
    sqlite3* db = nullptr;
    // Taken by Open, Load and Merge, not by the helpers below, which expect it to be held. It is
    // not recursive, so a helper that locked it would hang.
    std::mutex mutex;

    ~Impl()
    {
        if (db)
            sqlite3_close(db);
    }

    void LogFailure(const char* what) const
    {
        std::fprintf(stderr, "quilbo-services: settings database: %s: %s\n", what, sqlite3_errmsg(db));
    }

    bool Execute(const char* sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            std::fprintf(stderr, "quilbo-services: settings database: %s\n", message ? message : sql);
            // SQLite allocates the message, so it must be freed with SQLite's own function, which
            // accepts null.
            sqlite3_free(message);
            return false;
        }
        return true;
    }

    Statement Prepare(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            LogFailure("prepare");
            return nullptr;
        }
        return Statement(statement);
    }

    // Empty object when the device has no row; nothing on a database failure or a stored text that is not an
    // object (kept as it is rather than overwritten).
    std::optional<nlohmann::ordered_json> Read(const std::string& deviceId)
    {
        Statement select = Prepare("SELECT config FROM device_settings WHERE device_id = ?1");
        if (!select)
            return std::nullopt;
        // Parameters count from 1. The length is passed, so the text need not end in a zero, and
        // SQLITE_TRANSIENT makes SQLite take its own copy.
        sqlite3_bind_text(select.get(), 1, deviceId.data(), static_cast<int>(deviceId.size()), SQLITE_TRANSIENT);
        int step = sqlite3_step(select.get());
        // The device is the primary key, so there is at most one row and a single step tells
        // whether it exists.
        if (step == SQLITE_DONE)
            return nlohmann::ordered_json::object();
        if (step != SQLITE_ROW) {
            LogFailure("read");
            return std::nullopt;
        }
        // The text belongs to the statement and must be parsed while select is alive.
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        nlohmann::ordered_json stored = JsonText::Parse(text ? text : "").value;
        if (!stored.is_object()) {
            std::fprintf(stderr, "quilbo-services: settings database: the stored settings of a device are not an "
                                 "object; left unchanged\n");
            return std::nullopt;
        }
        return stored;
    }
};

SettingsStore::SettingsStore()
    : impl(std::make_unique<Impl>())
{
}

SettingsStore::~SettingsStore() = default;

bool SettingsStore::Open(const std::string& path, std::string& error)
{
    std::lock_guard lock(impl->mutex);
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &impl->db, flags, nullptr) != SQLITE_OK) {
        // A failed open normally still leaves a handle, which holds the reason and has to be
        // closed. The message is read first because closing frees it.
        error = "could not open the settings database " + path + ": " + sqlite3_errmsg(impl->db);
        sqlite3_close(impl->db);
        impl->db = nullptr;
        return false;
    }
    // Waits up to five seconds for a lock held by another connection, such as a second process,
    // before a call fails as busy.
    sqlite3_busy_timeout(impl->db, 5000);
    if (!impl->Execute("PRAGMA journal_mode=WAL")
        || !impl->Execute("CREATE TABLE IF NOT EXISTS device_settings ("
                          "device_id TEXT PRIMARY KEY NOT NULL, config TEXT NOT NULL)")) {
        error = "could not prepare the settings database " + path;
        return false;
    }
    return true;
}

std::optional<nlohmann::ordered_json> SettingsStore::Load(const std::string& deviceId)
{
    std::lock_guard lock(impl->mutex);
    if (!impl->db)
        return std::nullopt;
    return impl->Read(deviceId);
}

std::optional<nlohmann::ordered_json> SettingsStore::Merge(
    const std::string& deviceId, const nlohmann::ordered_json& members)
{
    std::lock_guard lock(impl->mutex);
    // IMMEDIATE takes the write lock before the read, so no other connection can change the row
    // between Read and the upsert and have its change overwritten.
    if (!impl->db || !impl->Execute("BEGIN IMMEDIATE"))
        return std::nullopt;
    auto merged = impl->Read(deviceId);
    if (merged) {
        // Merges the top level only. A nested object is replaced whole: {"a":{"x":1}} with
        // {"a":{"y":2}} gives {"a":{"y":2}}. A null is stored as null and does not remove the
        // member.
        for (const auto& [name, value] : members.items())
            (*merged)[name] = value;
        Statement upsert = impl->Prepare("INSERT INTO device_settings (device_id, config) VALUES (?1, ?2) "
                                         "ON CONFLICT(device_id) DO UPDATE SET config = excluded.config");
        std::string text = merged->dump();
        bool written = false;
        if (upsert) {
            sqlite3_bind_text(upsert.get(), 1, deviceId.data(), static_cast<int>(deviceId.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(upsert.get(), 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            written = sqlite3_step(upsert.get()) == SQLITE_DONE;
            if (!written)
                impl->LogFailure("write");
        }
        if (written && impl->Execute("COMMIT"))
            return merged;
    }
    // Reached when the read, the write or the commit failed. It ends the transaction, so that the
    // next BEGIN on this connection can succeed.
    impl->Execute("ROLLBACK");
    return std::nullopt;
}

}
