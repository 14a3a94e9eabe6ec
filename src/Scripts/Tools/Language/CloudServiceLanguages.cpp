#include "Scripts/Tools/Language/CloudServiceLanguages.h"

namespace Corvane::Scripts::Tools::Language {

namespace {

// Codes are ASCII: folding them with the user's locale would turn "I" into a dotless i under Turkish.
bool EqualsIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y)
            return false;
    }
    return true;
}

}

std::optional<ISOLanguage> CloudServiceLanguages::FindLanguageFromAvailablesWithCode(const std::string& code) const
{
    for (const ISOLanguage& language : availableLanguages) {
        if (EqualsIgnoringAsciiCase(language.Code, code))
            return language;
    }
    return std::nullopt;
}

std::string CloudServiceLanguages::GetLanguageNameAvailableFromCode(const std::string& code, LanguageCodeRole) const
{
    std::optional<ISOLanguage> found = FindLanguageFromAvailablesWithCode(code);
    return found ? found->Name : "Not found";
}

}
