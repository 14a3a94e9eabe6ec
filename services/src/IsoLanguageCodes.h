#pragma once
// The language codes the app's ISO table knows (its `Code` column), and the mapping from the language
// detector's codes onto them.

#include <optional>
#include <string>
#include <string_view>

namespace QuilboServices {

class IsoLanguageCodes {
public:
    static bool IsKnown(std::string_view code);
    // The table's code for a detector code, nothing when the table has no such language.
    static std::optional<std::string> FromDetectorCode(std::string_view detectorCode);
};

}
