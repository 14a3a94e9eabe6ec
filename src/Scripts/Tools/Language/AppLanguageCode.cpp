/*
 * Replaces the code "auto" in a translation's target or source with a concrete one supplied by the
 * caller. The match is exact, so other spellings pass through unchanged.
 */
#include "Scripts/Tools/Language/AppLanguageCode.h"

namespace Corvane::Scripts::Tools::Language {

std::string AppLanguageCode::DetectTargetLanguageCode(const std::string& targetLangCode, const std::string& systemLanguage)
{
    return targetLangCode == "auto" ? systemLanguage : targetLangCode;
}

std::string AppLanguageCode::DetectSourceLanguageCode(const std::optional<std::string>& sourceLangCode, const std::string& textLangCode)
{
    if (!sourceLangCode || *sourceLangCode == "auto")
        return textLangCode;
    return *sourceLangCode;
}

}
