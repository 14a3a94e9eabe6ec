#pragma once
// The build's settings that are not secret, read in this order, each over the one before:
//   1. the packaged file (Resources/config.json), a JSON object of key -> value;
//   2. the JSON file named by <prefix>CONFIG, when set;
//   3. for every key either file holds, the environment variable <prefix> + the key in upper snake case
//      ("settingsServiceUrl" -> <prefix>SETTINGS_SERVICE_URL),
// with the environment prefix of the app's identity.
// Values are kept as text (numbers and booleans as their JSON text). A file that is missing or not a JSON object
// is logged and skipped. Secrets never live here: see Secrets.

#include "Platform/Environment/AppIdentity.h"
#include "Platform/Environment/Environment.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

class Configuration {
public:
    static Configuration Load(const std::filesystem::path& packagedFile, const AppIdentity& identity,
        const EnvironmentLookup& environment = Environment::Process());

    bool Has(const std::string& key) const;
    // The value, or `fallback` when the key is unknown.
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    // Keys in the order the files declare them.
    std::vector<std::string> Keys() const;
    void Set(const std::string& key, const std::string& value);

private:
    // Reads one file's members over the current values; false when it could not be used.
    bool ReadFile(const std::filesystem::path& file);

    std::vector<std::pair<std::string, std::string>> m_values;
};

}
