#pragma once
// Reading environment variables through a lookup function, so that tests can hand in a table instead of the
// process environment.

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Platform {

// Gives the value of a variable, or nothing when it is unset. An empty value counts as set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

class Environment {
public:
    // The process environment (getenv).
    static EnvironmentLookup Process();
    // A fixed table; variables not in it are unset.
    static EnvironmentLookup FromTable(std::map<std::string, std::string> table);

    // "settingsServiceUrl" -> "SETTINGS_SERVICE_URL": a capital letter starts a new word.
    static std::string UpperSnake(const std::string& camelCase);
};

}
