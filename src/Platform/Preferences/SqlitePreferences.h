#pragma once
// Preferences in an SQLite file (one table, one row per key). Reads go to the file; each write runs in its own
// transaction and is rolled back whole when any step fails. A file that cannot be opened leaves every read empty
// and every write failing, logged once.
//
// A file SQLite reports damaged (not a database, or failing its quick check) is moved aside, kept for recovery as
// "<file>.damaged-<UTC date>-<time>", and a fresh file takes its place; logged once. A file that is only busy or
// unreadable is never moved.

#include "Platform/Preferences/IPreferences.h"

#include <filesystem>
#include <memory>

namespace Platform {

class SqlitePreferences final : public IPreferences {
public:
    explicit SqlitePreferences(const std::filesystem::path& file);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    bool IsOpen() const;

    bool HasKey(const std::string& key) const override;
    std::optional<int> GetInt(const std::string& key) const override;
    std::optional<float> GetFloat(const std::string& key) const override;
    std::optional<std::string> GetString(const std::string& key) const override;

    bool SetInt(const std::string& key, int value) override;
    bool SetFloat(const std::string& key, float value) override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;

private:
    int Open();

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}
