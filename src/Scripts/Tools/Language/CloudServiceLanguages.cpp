#include "Scripts/Tools/Language/CloudServiceLanguages.h"
#include "Platform/Text/Ascii.h"

namespace Corvane::Scripts::Tools::Language {

namespace {

// Codes are ASCII: folding them with the user's locale would turn "I" into a dotless i under Turkish.

}

std::optional<ISOLanguage> CloudServiceLanguages::FindLanguageFromAvailablesWithCode(const std::string& code) const
{
    for (const ISOLanguage& language : availableLanguages) {
        if (Platform::Ascii::EqualsIgnoreCase(language.Code, code))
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
