/*
 * Rewrites a language code character by character, with everything after the first separator taken
 * as the region.
 */
#include "AmazonLanguageCode.h"

#include <cctype>

namespace QuilboServices {

std::string AmazonLanguageCode::Normalise(const std::string& code)
{
    std::string out;
    bool region = false;
    for (char c : code) {
        if (c == '-' || c == '_') {
            region = true;
            out.push_back('-');
            continue;
        }
        auto u = static_cast<unsigned char>(c);
        out.push_back(static_cast<char>(region ? std::toupper(u) : std::tolower(u)));
    }
    // Runs after the case and separator changes, so "IW_il" has become "iw-IL" here and leaves as
    // "he-IL".
    if (out == "iw" || out.starts_with("iw-"))
        out.replace(0, 2, "he");
    return out;
}

std::string AmazonLanguageCode::Language(const std::string& code)
{
    std::string normal = Normalise(code);
    return normal.substr(0, normal.find('-'));
}

}
