#pragma once
// Word counts per language code, in the order codes were first added, with a hashed lookup: an answer may name
// thousands of codes, each added in constant time. At most kMaxCodes codes are kept; counts saturate at the int
// range. Main thread only.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvane::Scripts::Tools::Language {

class WordLanguageTally {
public:
    using Entry = std::pair<std::string, int>;

    // Far more codes than the language tables know: only a broken answer names more, and its later new codes are
    // dropped (logged once until the next Clear) instead of growing every list built from the tally.
    static constexpr std::size_t kMaxCodes = 256;

    // Adds `count` to the code's entry in one step; nothing for 0 or less.
    void Add(const std::string& code, int count);
    void Clear();

    // 0 for a code not kept.
    int CountOf(const std::string& code) const;
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, std::size_t> m_index;
    bool m_droppedLogged = false;
};

}
