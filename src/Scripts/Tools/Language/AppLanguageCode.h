#pragma once
// Resolution of the "auto" language codes of a translation.

#include <optional>
#include <string>

namespace Corvane::Scripts::Tools::Language {

class AppLanguageCode {
public:
    // systemLanguage when the target is "auto", else the target.
    static std::string DetectTargetLanguageCode(const std::string& targetLangCode, const std::string& systemLanguage);
    // textLangCode when the source is absent or "auto", else the source.
    static std::string DetectSourceLanguageCode(const std::optional<std::string>& sourceLangCode, const std::string& textLangCode);
};

}
