#pragma once
// A small secure key-value store for a few settings. Values are text.

#include <optional>
#include <string>

namespace Platform {

class ISecureStore {
public:
    virtual ~ISecureStore() = default;

    // Nothing when the key has no value (or the store could not be read).
    virtual std::optional<std::string> Get(const std::string& key) const = 0;
    // False when the value could not be stored; the old value then stays.
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    virtual bool Exists(const std::string& key) const = 0;
    // Deleting a missing key succeeds.
    virtual bool Delete(const std::string& key) = 0;
    // False when the store refused to open (its key was refused): reads give nothing and writes fail, so callers
    // skip it rather than treat its values as missing.
    virtual bool IsUsable() const { return true; }
};

}
