#pragma once
// The languages one cloud service offers, and lookups in them by code.

#include "Scripts/Tools/Language/ISOLanguage.h"

#include <optional>
#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::Language {

// Whether a code names the source or the target of a request; both are looked up alike.
enum class LanguageCodeRole { Source, Target };

class CloudServiceLanguages {
public:
    virtual ~CloudServiceLanguages() = default;

    // The first language whose Code equals code, letter case aside (ASCII only); none when no language has it.
    std::optional<ISOLanguage> FindLanguageFromAvailablesWithCode(const std::string& code) const;
    // Name of that language, or "Not found".
    std::string GetLanguageNameAvailableFromCode(const std::string& code, LanguageCodeRole role) const;

    std::vector<ISOLanguage> availableLanguages;

protected:
    CloudServiceLanguages() = default;
};

}
