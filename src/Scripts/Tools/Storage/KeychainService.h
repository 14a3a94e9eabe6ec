#pragma once
// Thin wrapper over the platform's secure store. A failed write raises, so that the caller's guard logs it.

#include <optional>
#include <string>

namespace Corvane::Scripts::Tools::Storage {

class KeychainService {
public:
    std::optional<std::string> GetValue(const std::string& key) const;
    void SetValue(const std::string& key, const std::string& value);
    // A value exists and is not empty.
    bool DataExists(const std::string& key) const;
    // False when the platform's store refused to open; it is then neither read nor written.
    bool IsUsable() const;
};

}
