/*
 * Collects the colour of each short confusion group marked in a text, for looking up shown letters
 * later.
 */
#include "Scripts/Tools/Rendering/ConfusionTextDecorator.h"

#include "Engine/Text/Utf8.h"
#include "Scripts/Tools/Rendering/HtmlColor.h"

namespace Corvane::Scripts::Tools::Rendering {

ConfusionTextDecorator::ConfusionTextDecorator() { defaultHighlightColor = Engine::Color { 1, 235 / 255.0f, 4 / 255.0f, 1 }; }

std::unordered_map<std::u32string, Engine::Color> ConfusionTextDecorator::GetConfusionColorDictionnary(std::string_view text) const
{
    std::unordered_map<std::u32string, Engine::Color> colors;
    ForEachMatch(text, [&](const Match& match) {
        std::u32string key = Engine::Utf8::Decode(match.content);
        // Two is the limit because MarkHighlighter looks up single letters and pairs. A colour
        // that does not parse as bare hex digits becomes the default highlight.
        if (key.empty() || key.size() > 2 || colors.contains(key))
            return;
        colors.emplace(std::move(key), HtmlColor::TryParseDigits(match.hex).value_or(*defaultHighlightColor));
    });
    return colors;
}

}
