/*
 * Keeps entries in a vector for their order and a map from code to vector position for lookup;
 * both must change together.
 */
#include "Scripts/Tools/Language/WordLanguageTally.h"

#include "Engine/Core/Debug.h"

#include <limits>

namespace Corvane::Scripts::Tools::Language {

void WordLanguageTally::Add(const std::string& code, int count)
{
    constexpr int maxCount = std::numeric_limits<int>::max();
    if (count <= 0)
        return;
    if (auto found = m_index.find(code); found != m_index.end()) {
        int& total = m_entries[found->second].second;
        // Comparing against maxCount - count avoids overflow: a total of maxCount - 1 plus 5
        // becomes maxCount.
        total = total > maxCount - count ? maxCount : total + count;
        return;
    }
    if (m_entries.size() >= kMaxCodes) {
        if (!m_droppedLogged)
            Engine::Debug::LogWarning("Word languages: more than {0} language codes, the further ones are dropped", kMaxCodes);
        m_droppedLogged = true;
        return;
    }
    // The size is read before the append, when it equals the new entry's position.
    m_index.emplace(code, m_entries.size());
    m_entries.emplace_back(code, count);
}

void WordLanguageTally::Clear()
{
    m_entries.clear();
    m_index.clear();
    m_droppedLogged = false;
}

int WordLanguageTally::CountOf(const std::string& code) const
{
    auto found = m_index.find(code);
    return found == m_index.end() ? 0 : m_entries[found->second].second;
}

}
