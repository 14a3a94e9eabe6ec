/*
 * Pairs a language's name with its code, both empty by default.
 */
#pragma once

#include <string>

namespace Corvane::Scripts::Tools::Language {

class AWSAvailableLanguage {
public:
    std::string languageName;
    std::string languageCode;
};

}
