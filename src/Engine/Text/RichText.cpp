#include "Engine/Text/RichText.h"

#include "Engine/Text/Utf8.h"

#include <charconv>
#include <optional>

namespace Engine {

namespace {

// Longer "tags" are text: nothing the app writes comes near it, and a stray "<" must not make the parser look far.
constexpr size_t MaxTagLength = 256;

// Swaps one code point for one, in plain markup too, so shown characters and source indexes stay
// in step.
char32_t Shown(char32_t c)
{
    if (c == RichText::EscapedLessThan)
        return U'<';
    if (c == 0)
        return Utf8::ReplacementCharacter;
    return c;
}

// Only the text is folded to lower case, so lowerAscii must already be lower case or nothing
// matches.
bool EqualsAscii(std::u32string_view text, std::string_view lowerAscii)
{
    if (text.size() != lowerAscii.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= U'A' && c <= U'Z')
            c = c - U'A' + U'a';
        if (c != static_cast<unsigned char>(lowerAscii[i]))
            return false;
    }
    return true;
}

// Takes off one pair of quotes, and only when both ends carry the same one: "12" in quotes gives
// 12, while a value with a single quote mark stays as it is.
std::u32string_view Unquoted(std::u32string_view value)
{
    if (value.size() >= 2 && (value.front() == U'"' || value.front() == U'\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Accepts digits and dots, plus a sign where allowed. Checking each character first keeps out
// forms from_chars would take, such as "inf", "nan" or "1e5", and makes the cast to char lossless.
std::optional<float> ParseNumber(std::u32string_view text, bool allowSign)
{
    std::string ascii;
    for (char32_t c : text) {
        bool digit = c >= U'0' && c <= U'9';
        bool sign = allowSign && ascii.empty() && (c == U'-' || c == U'+');
        if (!digit && c != U'.' && !sign)
            return std::nullopt;
        // A plus sign is dropped because from_chars does not accept one; "+3" is read as "3".
        if (c != U'+')
            ascii.push_back(static_cast<char>(c));
    }
    if (ascii.empty() || ascii == "-")
        return std::nullopt;
    float value = 0;
    auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // The whole text must be used up: "1.2.3" stops at the second dot and is refused.
    if (error != std::errc() || end != ascii.data() + ascii.size())
        return std::nullopt;
    return value;
}

int HexDigit(char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f')
        return static_cast<int>(c - U'a') + 10;
    if (c >= U'A' && c <= U'F')
        return static_cast<int>(c - U'A') + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA", either letter case.
std::optional<Color> ParseHexColor(std::u32string_view text)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != U'#')
        return std::nullopt;
    // Alpha starts at 1 and is overwritten only by the nine-character form. "#FF8000" gives 1, 128
    // / 255 (about 0.502), 0 and 1.
    float channels[4] = { 0, 0, 0, 1 };
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int high = HexDigit(text[i]);
        int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color { channels[0], channels[1], channels[2], channels[3] };
}

bool EndsWithAscii(std::u32string_view text, std::string_view lowerAscii)
{
    return text.size() >= lowerAscii.size() && EqualsAscii(text.substr(text.size() - lowerAscii.size()), lowerAscii);
}

// State of one pass over one source. It keeps a view of the source and a reference to the result,
// so both must outlive it. Fonts, sizes, colours and offsets are stacks whose top is in force;
// bold and underline need only a nesting depth.
class Parser {
public:
    Parser(std::u32string_view source, ParsedText& out)
        : m_source(source)
        , m_out(out)
    {
    }

    // When TryTag refuses a "<", only that one character is shown and parsing goes on right behind
    // it. In "<5 <b>x" the first "<" and "5 " are shown, and the later tag still makes x bold.
    void Run(TextMarkup markup)
    {
        for (size_t i = 0; i < m_source.size();) {
            if (markup == TextMarkup::Rich && m_source[i] == U'<') {
                if (size_t length = TryTag(i)) {
                    i += length;
                    continue;
                }
            }
            Emit(Shown(m_source[i]), static_cast<int>(i));
            ++i;
        }
        // A link still open at the end of the source reaches to the last shown character; without
        // this its length would stay 0.
        CloseLink();
    }

private:
    struct Size {
        float value;
        SizeUnit unit;
    };
    struct Offset {
        float value;
        OffsetUnit unit;
    };

    // Appends one character and lengthens the last span, which keeps the spans consecutive and
    // complete. The style is worked out only after a tag, and equal styles share a span:
    // "a<b></b>c" gives one span of two characters, "a<b>c" gives two spans of one.
    void Emit(char32_t c, int sourceIndex)
    {
        if (m_styleChanged) {
            m_styleChanged = false;
            TextSpanStyle style = CurrentStyle();
            if (m_out.spans.empty() || m_out.spans.back().style != style)
                m_out.spans.push_back({ static_cast<int>(m_out.characters.size()), 0, std::move(style) });
        }
        if (m_out.spans.empty())
            m_out.spans.push_back({ 0, 0, CurrentStyle() });
        m_out.characters.push_back(c);
        m_out.sourceIndexes.push_back(sourceIndex);
        ++m_out.spans.back().characterCount;
    }

    // The innermost open tag of each kind wins. A kind with nothing open leaves the field at its
    // TextSpanStyle default.
    TextSpanStyle CurrentStyle() const
    {
        TextSpanStyle style;
        if (!m_fonts.empty())
            style.fontName = m_fonts.back();
        if (!m_sizes.empty()) {
            style.size = m_sizes.back().value;
            style.sizeUnit = m_sizes.back().unit;
        }
        if (!m_offsets.empty()) {
            style.verticalOffset = m_offsets.back().value;
            style.verticalOffsetUnit = m_offsets.back().unit;
        }
        style.bold = m_boldDepth > 0;
        style.underline = m_underlineDepth > 0;
        if (!m_colors.empty())
            style.color = m_colors.back();
        return style;
    }

    // The length is the number of characters shown since the link opened, so it is known only
    // here. Does nothing when no link is open.
    void CloseLink()
    {
        if (m_openLink < 0)
            return;
        auto& link = m_out.links[static_cast<size_t>(m_openLink)];
        link.length = static_cast<int>(m_out.characters.size()) - link.firstCharacterIndex;
        m_openLink = -1;
    }

    // True even for an empty stack: a closing tag with nothing open is still a tag, so it is
    // swallowed and not shown.
    template <typename T>
    bool Pop(std::vector<T>& stack)
    {
        if (!stack.empty())
            stack.pop_back();
        return true;
    }

    // Length of the tag that starts at start, 0 when none does; a tag found takes effect here.
    size_t TryTag(size_t start)
    {
        size_t end = start + 1;
        // The closing ">" has to lie within MaxTagLength code points counted from the "<", both
        // included.
        size_t limit = std::min(m_source.size(), start + MaxTagLength);
        while (end < limit && m_source[end] != U'>') {
            // A second "<" before any ">" means the first one was text; the second gets its own
            // try when Run reaches it.
            if (m_source[end] == U'<')
                return 0;
            ++end;
        }
        if (end >= limit || m_source[end] != U'>')
            return 0;
        std::u32string_view content = m_source.substr(start + 1, end - start - 1);
        if (!Apply(content, static_cast<int>(start)))
            return 0;
        // Only a flag is set here, so several tags in a row cost one style comparison at the next
        // character, and tags with no text between them leave no empty span.
        m_styleChanged = true;
        return end - start + 1;
    }

    // True when content is a known tag with a usable value. Each branch validates before it
    // pushes, since a false return makes the whole tag visible text and must leave the state as it
    // was.
    bool Apply(std::u32string_view content, int sourceIndex)
    {
        if (content.empty())
            return false;
        if (content.front() == U'/')
            return ApplyClosing(content.substr(1));
        size_t equals = content.find(U'=');
        // Without an equals sign find gives npos, and the name is then the whole content. Tags
        // with and without a value are kept apart, so "<font>" and "<b=1>" are both text.
        std::u32string_view name = content.substr(0, equals);
        if (equals == std::u32string_view::npos) {
            if (EqualsAscii(name, "b"))
                return ++m_boldDepth, true;
            if (EqualsAscii(name, "u"))
                return ++m_underlineDepth, true;
            if (EqualsAscii(name, "br")) {
                // The line break is a shown character in the style in force, and its source index
                // is that of the tag's "<".
                Emit(U'\n', sourceIndex);
                return true;
            }
            return false;
        }
        std::u32string_view value = Unquoted(content.substr(equals + 1));
        if (EqualsAscii(name, "font")) {
            if (value.empty())
                return false;
            m_fonts.push_back(Utf8::Encode(value));
            return true;
        }
        if (EqualsAscii(name, "size")) {
            // "50%" gives 50 with unit Percent, "50" gives 50 with unit Units. Signs, zero and an
            // empty value are refused.
            bool percent = !value.empty() && value.back() == U'%';
            auto number = ParseNumber(percent ? value.substr(0, value.size() - 1) : value, false);
            if (!number || *number <= 0)
                return false;
            m_sizes.push_back({ *number, percent ? SizeUnit::Percent : SizeUnit::Units });
            return true;
        }
        if (EqualsAscii(name, "color")) {
            auto color = ParseHexColor(value);
            if (!color)
                return false;
            m_colors.push_back(*color);
            return true;
        }
        if (EqualsAscii(name, "voffset")) {
            // "0.5em" gives 0.5 with unit Em; "-4px" and "-4" both give -4 with unit Units.
            OffsetUnit unit = OffsetUnit::Units;
            if (EndsWithAscii(value, "em")) {
                unit = OffsetUnit::Em;
                value.remove_suffix(2);
            } else if (EndsWithAscii(value, "px")) {
                value.remove_suffix(2);
            }
            auto number = ParseNumber(value, true);
            if (!number)
                return false;
            m_offsets.push_back({ *number, unit });
            return true;
        }
        if (EqualsAscii(name, "link")) {
            // Links do not nest: opening one ends the one before it, at the character where the
            // new one starts. The length 0 is filled in by CloseLink.
            CloseLink();
            m_openLink = static_cast<int>(m_out.links.size());
            m_out.links.push_back({ Utf8::Encode(value), static_cast<int>(m_out.characters.size()), 0 });
            return true;
        }
        // Accepted without touching any state, so the tag disappears from the shown text and does
        // not split a span.
        if (EqualsAscii(name, "style"))
            return !value.empty();
        return false;
    }

    bool ApplyClosing(std::u32string_view name)
    {
        if (EqualsAscii(name, "b"))
            return m_boldDepth = std::max(0, m_boldDepth - 1), true;
        if (EqualsAscii(name, "u"))
            return m_underlineDepth = std::max(0, m_underlineDepth - 1), true;
        if (EqualsAscii(name, "font"))
            return Pop(m_fonts);
        if (EqualsAscii(name, "size"))
            return Pop(m_sizes);
        if (EqualsAscii(name, "color"))
            return Pop(m_colors);
        if (EqualsAscii(name, "voffset"))
            return Pop(m_offsets);
        if (EqualsAscii(name, "link"))
            return CloseLink(), true;
        if (EqualsAscii(name, "style"))
            return true;
        return false;
    }

    std::u32string_view m_source;
    ParsedText& m_out;
    std::vector<std::string> m_fonts;
    std::vector<Size> m_sizes;
    std::vector<Color> m_colors;
    std::vector<Offset> m_offsets;
    int m_boldDepth = 0;
    int m_underlineDepth = 0;
    // Index into the result's links, or -1 when none is open. An index stays valid when the vector
    // grows, which a pointer would not.
    int m_openLink = -1;
    bool m_styleChanged = true;
};

}

ParsedText RichText::Parse(std::string_view source, TextMarkup markup)
{
    std::u32string codePoints = Utf8::Decode(source);
    ParsedText out;
    // Each source code point yields at most one shown character, so neither array has to grow
    // while parsing.
    out.characters.reserve(codePoints.size());
    out.sourceIndexes.reserve(codePoints.size());
    Parser(codePoints, out).Run(markup);
    return out;
}

// Working on bytes is enough, because in UTF-8 the byte of "<" does not occur inside a longer
// sequence. The replacement takes three bytes, so byte offsets move although code point positions
// do not.
std::string RichText::Escape(std::string_view outside)
{
    std::string out;
    out.reserve(outside.size());
    for (char c : outside) {
        if (c == '<')
            Utf8::Append(out, EscapedLessThan);
        else
            out.push_back(c);
    }
    return out;
}

std::string RichText::Unescape(std::string_view escaped)
{
    std::string marker;
    Utf8::Append(marker, EscapedLessThan);
    std::string out;
    out.reserve(escaped.size());
    // The marker is compared as a whole at each byte. It begins with a lead byte, so in valid
    // UTF-8 it cannot match from the middle of another character.
    for (size_t i = 0; i < escaped.size();) {
        if (escaped.compare(i, marker.size(), marker) == 0) {
            out.push_back('<');
            i += marker.size();
        } else {
            out.push_back(escaped[i++]);
        }
    }
    return out;
}

std::string RichText::ShownText(std::string_view source, TextMarkup markup)
{
    return Utf8::Encode(Parse(source, markup).characters);
}

}
