#include "Scripts/Tools/Language/GoogleVisionLanguages.h"

#include <algorithm>

namespace Corvane::Scripts::Tools::Language {

void GoogleVisionLanguages::Reset()
{
    languageOccurences.clear();
}

void GoogleVisionLanguages::StoreWordLanguage(const std::string& wordLanguage)
{
    for (auto& [code, count] : languageOccurences) {
        if (code == wordLanguage) {
            ++count;
            return;
        }
    }
    languageOccurences.emplace_back(wordLanguage, 1);
}

std::vector<std::string> GoogleVisionLanguages::GetContentLanguages()
{
    auto ordered = languageOccurences;
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::string> codes;
    codes.reserve(ordered.size());
    for (const auto& entry : ordered)
        codes.push_back(entry.first);
    return codes;
}

}
