/*
 * Keeps values in a map that lives as long as the object. One switch makes Set and Delete return
 * false before they touch the map, so the old values stay readable.
 */
#pragma once
// Test double: the secure store in memory. Writes can be made to fail.

#include "Platform/SecureStore/ISecureStore.h"

#include <map>

namespace Platform {

class MemorySecureStore final : public ISecureStore {
public:
    // Reads go on working while this is on, and IsUsable keeps the base's answer of true: it
    // models a failing write, not a refused store.
    void SetFailWrites(bool fail) { m_failWrites = fail; }

    std::optional<std::string> Get(const std::string& key) const override
    {
        auto found = m_values.find(key);
        if (found == m_values.end())
            return std::nullopt;
        return found->second;
    }
    bool Set(const std::string& key, const std::string& value) override
    {
        if (m_failWrites)
            return false;
        m_values[key] = value;
        return true;
    }
    bool Exists(const std::string& key) const override { return m_values.count(key) != 0; }
    bool Delete(const std::string& key) override
    {
        if (m_failWrites)
            return false;
        m_values.erase(key);
        return true;
    }

private:
    std::map<std::string, std::string> m_values;
    bool m_failWrites = false;
};

}
