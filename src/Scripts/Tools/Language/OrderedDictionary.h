#pragma once
// A small map that keeps insertion order: the language tables are read back in the order they are written, and
// lookups stay plain reads over a few dozen rows.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvane::Scripts::Tools::Language {

template<typename Value>
class OrderedDictionary {
public:
    using Entry = std::pair<std::string, Value>;

    // A key given twice keeps its first position and takes the new value.
    void Add(std::string key, Value value)
    {
        auto found = m_index.find(key);
        if (found != m_index.end()) {
            m_entries[found->second].second = std::move(value);
            return;
        }
        m_index.emplace(key, m_entries.size());
        m_entries.emplace_back(std::move(key), std::move(value));
    }

    // Null when the key is absent.
    const Value* Find(const std::string& key) const
    {
        auto found = m_index.find(key);
        return found == m_index.end() ? nullptr : &m_entries[found->second].second;
    }

    // Throws std::out_of_range naming the key when it is absent.
    const Value& At(const std::string& key) const
    {
        if (const Value* value = Find(key))
            return *value;
        throw std::out_of_range("The given key '" + key + "' was not present in the dictionary.");
    }

    bool Contains(const std::string& key) const { return m_index.count(key) != 0; }
    size_t Count() const { return m_entries.size(); }

    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, size_t> m_index;
};

}
