/*
 * Keeps each entry in a map as a variant of int, float or string. The typed getters and setters
 * all go through Get and Set, which hold the type check and the failure switch; the two deletes
 * test that switch themselves.
 */
#pragma once
// Test double: preferences held in memory. A write can be made to fail to exercise the callers' error paths.

#include "Platform/Preferences/IPreferences.h"

#include <map>
#include <variant>

namespace Platform {

class MemoryPreferences final : public IPreferences {
public:
    // While set, every write fails and changes nothing.
    void SetFailWrites(bool fail) { m_failWrites = fail; }
    size_t Count() const { return m_entries.size(); }

    // True for an entry of whichever type, so a key can exist while two of the three getters give
    // nothing.
    bool HasKey(const std::string& key) const override { return m_entries.count(key) != 0; }
    std::optional<int> GetInt(const std::string& key) const override { return Get<int>(key); }
    std::optional<float> GetFloat(const std::string& key) const override { return Get<float>(key); }
    std::optional<std::string> GetString(const std::string& key) const override { return Get<std::string>(key); }

    bool SetInt(const std::string& key, int value) override { return Set(key, value); }
    bool SetFloat(const std::string& key, float value) override { return Set(key, value); }
    bool SetString(const std::string& key, const std::string& value) override { return Set(key, value); }
    bool DeleteKey(const std::string& key) override
    {
        if (m_failWrites)
            return false;
        // Erasing a missing key does nothing and still counts as success.
        m_entries.erase(key);
        return true;
    }
    bool DeleteAll() override
    {
        if (m_failWrites)
            return false;
        m_entries.clear();
        return true;
    }

private:
    using Value = std::variant<int, float, std::string>;

    template <typename T>
    std::optional<T> Get(const std::string& key) const
    {
        auto found = m_entries.find(key);
        // No conversion between types: after SetFloat("a", 2), GetInt("a") gives nothing.
        if (found == m_entries.end() || !std::holds_alternative<T>(found->second))
            return std::nullopt;
        return std::get<T>(found->second);
    }
    bool Set(const std::string& key, Value value)
    {
        if (m_failWrites)
            return false;
        // Replaces the old value together with its type, so after SetInt("a", 1) and
        // SetString("a", "x") only GetString finds the entry.
        m_entries[key] = std::move(value);
        return true;
    }

    std::map<std::string, Value> m_entries;
    bool m_failWrites = false;
};

}
