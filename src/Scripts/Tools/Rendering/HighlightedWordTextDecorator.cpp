/*
 * Reads the reading marks out of a text and, in the same pass, builds the text without them.
 * Positions are counted in that stripped text, in code points, while the search itself works on
 * bytes.
 */
#include "Scripts/Tools/Rendering/HighlightedWordTextDecorator.h"

#include "Scripts/Tools/Rendering/HtmlColor.h"

namespace Corvane::Scripts::Tools::Rendering {

namespace {

int CodePoints(std::string_view text)
{
    int count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é" adds one.
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

}

std::vector<HighlightedWordTextDecorator::MarkedWord> HighlightedWordTextDecorator::IdentifyMarkedWords(std::string_view text, std::string* stripped) const
{
    static constexpr Engine::Color fallback { 1, 235 / 255.0f, 4 / 255.0f, 1 };
    const std::string opening = std::string("<style=").append(STYLE_IDENTIFIER());
    std::vector<MarkedWord> words;
    if (stripped) {
        stripped->clear();
        stripped->reserve(text.size());
    }
    int length = 0;     // code points of the running copy
    size_t copied = 0;  // bytes of text accounted for
    for (size_t at = text.find(opening); at != std::string_view::npos; at = text.find(opening, copied)) {
        const size_t tagEnd = text.find('>', at);
        // An unfinished mark ends the search; what follows the last whole mark is kept as it
        // stands.
        if (tagEnd == std::string_view::npos)
            break;
        const size_t close = text.find(ClosingTag, tagEnd);
        if (close == std::string_view::npos)
            break;
        std::string_view before = text.substr(copied, at - copied);
        std::string_view word = text.substr(tagEnd + 1, close - tagEnd - 1);
        length += CodePoints(before);
        std::string_view colorText = text.substr(at + opening.size(), tagEnd - at - opening.size());
        // In "a <style=readingWord:#FFFD54>bob</style> c" the word gets position 2, and the
        // stripped text is "a bob c".
        words.push_back({ std::string(word), length, HtmlColor::TryParse(colorText).value_or(fallback) });
        length += CodePoints(word);
        if (stripped) {
            stripped->append(before);
            stripped->append(word);
        }
        copied = close + ClosingTag.size();
    }
    if (stripped)
        stripped->append(text.substr(copied));
    return words;
}

}
