#pragma once
// The long texts the app ships per UI language (the terms of use, the privacy policy): the file
// Resources/<folder>/<French|English|Japanese>.txt, rich text with link tags. Another language name reads the
// English file, so no outside name reaches the path.
//
//     auto terms = PackagedText::Read("Terms", LanguageManager::instance->currentLanguage);

#include <optional>
#include <string>
#include <vector>

namespace Corvane::Scripts::Screens {

class PackagedText {
public:
    // The file of `languageName`, relative to the resources folder.
    static std::string PathOf(const std::string& folder, const std::string& languageName);
    // The file's text; nothing (logged with the path) when it is missing, unreadable or empty.
    static std::optional<std::string> Read(const std::string& folder, const std::string& languageName);
    // The text cut at each line that holds only "%%" (the lines themselves dropped); a text without one is one part.
    static std::vector<std::string> Parts(const std::string& text);
};

}
