#pragma once
// One language the app knows: its codes and names.

#include <string>

namespace Corvane::Scripts::Tools::Language {

class ISOLanguage {
public:
    // The short code used throughout the app, as a rule ISO 639-1 ("fr"), with a few exceptions ("iw", "pt-PT").
    std::string Code;
    std::string CodeAlpha3;
    // Shared by the variants of one language ("English").
    std::string Name;
    // Unique ("English (GB)").
    std::string CompleteName;
    // The language's name for itself; set for the UI languages and their regional variants, and Haitian Creole.
    std::string TargetName;
    // Language-region code, the speech language.
    std::string CodeISO;
    // In the cloud services' default language list.
    bool IsDefault = false;
};

}
