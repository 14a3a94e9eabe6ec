/*
 * Swaps blanks and ideographic spaces through one shared replace routine that builds a new string
 * and leaves its input as it was.
 */
#include "Scripts/Tools/Translation/JapaneseTextAdjuster.h"

#include <string_view>

namespace Corvane::Scripts::Tools::Translation {

namespace {

// Each search resumes behind the last match in the source, so inserted text is not searched again.
// The pattern must not be empty, as the position would then stop advancing and the loop would not
// end.
std::string ReplaceEvery(const std::string& text, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out.append(to);
        start = at + from.size();
    }
    out.append(text, start, std::string::npos);
    return out;
}

}

std::string JapaneseTextAdjuster::ApplyFullWidthSpace(const std::string& text) { return ReplaceEvery(text, " ", FullWidthSpace); }

std::string JapaneseTextAdjuster::RemoveFullWidthSpace(const std::string& text) { return ReplaceEvery(text, FullWidthSpace, " "); }

}
