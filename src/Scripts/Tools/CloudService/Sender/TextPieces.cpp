#include "Scripts/Tools/CloudService/Sender/TextPieces.h"

#include "Engine/Text/Utf8.h"

namespace Corvane::Scripts::Tools::CloudService::Sender {

namespace {

constexpr size_t npos = std::string_view::npos;

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSpace(char c) { return TextPieces::kWhiteSpace.find(c) != npos; }

// ".", "!" and "?" end a sentence only before a space ("3.5", "www.x.org" do not); these marks end one alone.
constexpr std::string_view kSpacedEnds = ".!?";
constexpr std::string_view kUnspacedEnds[] = { "\u3002", "\uFF01", "\uFF1F", "\u061F", "\u0964" };

// Each returns where the piece that starts `rest` may end within its first `limit` bytes, 0 when nowhere at or
// after `least`. `rest` is longer than `limit`, so the byte after a piece always exists.
size_t AfterLastLineBreak(std::string_view rest, size_t limit, size_t least)
{
    size_t at = rest.substr(0, limit).rfind('\n');
    return at != npos && at + 1 >= least ? at + 1 : 0;
}

size_t AfterLastSentenceEnd(std::string_view rest, size_t limit, size_t least)
{
    for (size_t end = limit; end > 0 && end >= least; --end) {
        if (kSpacedEnds.find(rest[end - 1]) != npos && IsSpace(rest[end]))
            return end;
        for (std::string_view mark : kUnspacedEnds) {
            if (rest.substr(0, end).ends_with(mark))
                return end;
        }
    }
    return 0;
}

size_t AfterLastBlank(std::string_view rest, size_t limit, size_t least)
{
    for (size_t end = limit; end > 0 && end >= least; --end) {
        if (IsBlank(rest[end - 1]))
            return end;
    }
    return 0;
}

size_t AtCodePointBoundary(std::string_view rest, size_t limit)
{
    size_t end = limit;
    while (end > 0 && IsContinuation(rest[end]))
        --end;
    if (end > 0)
        return end;
    // A limit below one code point: the piece is that code point.
    end = 1;
    while (end < rest.size() && IsContinuation(rest[end]))
        ++end;
    return end;
}

}

std::vector<std::string_view> TextPieces::Split(std::string_view text, size_t maxBytes)
{
    std::vector<std::string_view> pieces;
    const size_t limit = maxBytes > 0 ? maxBytes : 1;
    const size_t least = (limit + 1) / 2;
    std::string_view rest = text;
    while (rest.size() > limit) {
        size_t end = AfterLastLineBreak(rest, limit, least);
        if (end == 0)
            end = AfterLastSentenceEnd(rest, limit, least);
        if (end == 0)
            end = AfterLastBlank(rest, limit, least);
        if (end == 0)
            end = AtCodePointBoundary(rest, limit);
        pieces.push_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    if (!rest.empty())
        pieces.push_back(rest);
    return pieces;
}

std::string TextPieces::Head(std::string_view text, size_t codePoints)
{
    std::u32string decoded = Engine::Utf8::Decode(text);
    if (decoded.size() > codePoints)
        decoded.resize(codePoints);
    return Engine::Utf8::Encode(decoded);
}

std::string TextPieces::Normalised(std::string_view text) { return Engine::Utf8::Encode(Engine::Utf8::Decode(text)); }

}
