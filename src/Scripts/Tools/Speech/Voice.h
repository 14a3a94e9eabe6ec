#pragma once
// One voice of the speech service, as its voice list gives it.

#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::Speech {

struct Voice {
    // Sent with a synthesis ("Joanna").
    std::string Id;
    std::string Name;
    // "Female", "Male".
    std::string Gender;
    // Language and region ("en-GB").
    std::string LanguageCode;
    // "standard", "neural", ...
    std::vector<std::string> SupportedEngines;

    bool operator==(const Voice&) const = default;
};

}
