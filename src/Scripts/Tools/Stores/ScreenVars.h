#pragma once
// The state of one result page. The result page fills in the rest of its fields.

#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::Stores {

class ScreenVars {
public:
    std::string detectedText;
    std::string translatedText;
    std::string baseText;
    std::string sourceLanguage;
    std::string targetLanguage;
    // The shown text split at every single space, numbered from 0.
    std::vector<std::string> words;
    bool speechGenerated = false;
};

}
