#pragma once
// One kind of style mark of the adapted text: "<style=" + STYLE_IDENTIFIER + "#RRGGBB>" + content + "</style>".
// Style marks are annotations for the highlight mesh, never styling; a subclass names one identifier.
// A match is what the pattern STYLE_IDENTIFICATION_PATTERN finds: the opening tag with six hex digits, then the
// content up to the first "</style>" after it (line breaks included).

#include "Engine/Render/Color.h"

#include <optional>
#include <string>
#include <string_view>

class TextDecorator {
public:
    virtual ~TextDecorator() = default;

    virtual std::string STYLE_IDENTIFIER() const { return "text:"; }

    // The text with the tags of this identifier taken out, their content kept.
    std::string RemoveAssociatedStyle(std::string_view text) const;

    struct Match {
        size_t begin = 0;          // bytes: the opening tag's "<"
        size_t end = 0;            // just after "</style>"
        std::string_view hex;      // the six digits
        std::string_view content;
    };
    // Calls visit(match) for every match, left to right.
    template<typename Visit>
    void ForEachMatch(std::string_view text, Visit visit) const;

    static constexpr std::string_view ClosingTag = "</style>";

    // Used when a mark's colour cannot be read; none for the base decorator.
    std::optional<Engine::Color> defaultHighlightColor;

protected:
    virtual std::string STYLE_IDENTIFICATION_PATTERN() const;
};

template<typename Visit>
void TextDecorator::ForEachMatch(std::string_view text, Visit visit) const
{
    const std::string opening = std::string("<style=").append(STYLE_IDENTIFIER()).append("#");
    auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
    for (size_t at = text.find(opening); at != std::string_view::npos; at = text.find(opening, at)) {
        const size_t hex = at + opening.size();
        bool opens = hex + 7 <= text.size() && text[hex + 6] == '>';
        for (size_t i = 0; opens && i < 6; ++i)
            opens = isHex(text[hex + i]);
        if (!opens) {
            ++at;
            continue;
        }
        const size_t content = hex + 7;
        const size_t close = text.find(ClosingTag, content);
        // No closing tag after this one: none after any later opening either.
        if (close == std::string_view::npos)
            return;
        visit(Match { at, close + ClosingTag.size(), text.substr(hex, 6), text.substr(content, close - content) });
        at = close + ClosingTag.size();
    }
}
