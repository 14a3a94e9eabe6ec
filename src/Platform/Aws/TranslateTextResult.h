#pragma once

#include <string>

namespace Platform::Aws {

struct TranslateTextResult {
    std::string translatedText;
    std::string sourceLanguageCode; // as the service reports it (the detected one when "auto" was sent)
    std::string targetLanguageCode;
};

}
