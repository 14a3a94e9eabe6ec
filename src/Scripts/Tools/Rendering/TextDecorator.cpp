/*
 * Removes one kind of style mark by copying the text around each match.
 */
#include "Scripts/Tools/Rendering/TextDecorator.h"

std::string TextDecorator::STYLE_IDENTIFICATION_PATTERN() const
{
    return std::string("<style=").append(STYLE_IDENTIFIER()).append("#([0-9A-Fa-f]{6})>(.*?)<\\/style>");
}

std::string TextDecorator::RemoveAssociatedStyle(std::string_view text) const
{
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    ForEachMatch(text, [&](const Match& match) {
        // copied is where the last match ended, so this adds the untouched text before the present
        // one.
        out.append(text, copied, match.begin - copied);
        out.append(match.content);
        copied = match.end;
    });
    out.append(text, copied);
    return out;
}
