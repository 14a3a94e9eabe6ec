#pragma once
// Local key-value preferences with typed entries (int, float, string).
//
// A read gives nothing when the key is missing or holds another type (an int entry is not a string).
// Each write is one transaction: it returns false when it failed, and then the old value stays.

#include <optional>
#include <string>

namespace Platform {

class IPreferences {
public:
    virtual ~IPreferences() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual std::optional<int> GetInt(const std::string& key) const = 0;
    virtual std::optional<float> GetFloat(const std::string& key) const = 0;
    virtual std::optional<std::string> GetString(const std::string& key) const = 0;

    virtual bool SetInt(const std::string& key, int value) = 0;
    virtual bool SetFloat(const std::string& key, float value) = 0;
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    // Deleting a missing key succeeds.
    virtual bool DeleteKey(const std::string& key) = 0;
    virtual bool DeleteAll() = 0;
};

}
