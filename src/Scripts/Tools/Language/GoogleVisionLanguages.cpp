/*
 * Counts one occurrence per stored word under its language code, then ranks the codes by that
 * count.
 */
#include "Scripts/Tools/Language/GoogleVisionLanguages.h"

#include <algorithm>

namespace Corvane::Scripts::Tools::Language {

void GoogleVisionLanguages::Reset()
{
    languageOccurences.Clear();
}

void GoogleVisionLanguages::StoreWordLanguage(const std::string& wordLanguage)
{
    languageOccurences.Add(wordLanguage, 1);
}

std::vector<std::string> GoogleVisionLanguages::GetContentLanguages()
{
    auto ordered = languageOccurences.Entries();
    // Stable, so ties keep their stored order: fr 3, en 5, de 3 comes out as en, fr, de.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::string> codes;
    codes.reserve(ordered.size());
    for (const auto& entry : ordered)
        codes.push_back(entry.first);
    return codes;
}

}
