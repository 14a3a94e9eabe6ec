#pragma once
// Thin wrapper over the platform's local preferences. A failed write raises, so that the caller's guard logs it.

#include <optional>
#include <string>

namespace Corvane::Scripts::Tools::Storage {

class PlayerPrefService {
public:
    bool HasKey(const std::string& key) const;
    std::optional<std::string> GetString(const std::string& key) const;
    std::optional<int> GetInt(const std::string& key) const;
    std::optional<float> GetFloat(const std::string& key) const;
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void DeleteKey(const std::string& key);
};

}
