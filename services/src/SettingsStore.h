#pragma once
// The settings stored per device, one JSON object each, in an SQLite file.
//
// Thread-safe. A merge reads, merges and writes in one transaction, so a failed write leaves the stored object
// as it was.

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace QuilboServices {

class SettingsStore {
public:
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Opens (and creates) the database file; false with a message when it cannot.
    bool Open(const std::string& path, std::string& error);

    // The device's object, an empty one when nothing was stored; nothing when the database fails.
    std::optional<nlohmann::ordered_json> Load(const std::string& deviceId);

    // Sets each member of `members` in the device's object (replacing one of the same name, else adding it).
    // Returns the merged object; nothing when the database fails.
    std::optional<nlohmann::ordered_json> Merge(const std::string& deviceId, const nlohmann::ordered_json& members);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}
