#pragma once

#include <string>
#include <vector>

namespace Platform::Aws {

struct PollyVoice {
    std::string id; // sent with a synthesis ("Joanna")
    std::string name;
    std::string gender; // "Female", "Male"
    std::string languageCode; // "en-GB"
    std::string languageName;
    std::vector<std::string> additionalLanguageCodes;
    std::vector<std::string> supportedEngines; // "standard", "neural", ...
};

}
