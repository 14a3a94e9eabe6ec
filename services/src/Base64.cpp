/*
 * Turns bytes into base64 text and back over one alphabet: encoding indexes it directly, while
 * decoding looks characters up in a reverse table built from it at compile time.
 */
#include "Base64.h"

#include <array>

namespace QuilboServices {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> MakeTable()
{
    std::array<int, 256> table {};
    // -1 marks a byte outside the alphabet. Zero could not do that, as it is the value of 'A'.
    table.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    return table;
}

constexpr std::array<int, 256> kTable = MakeTable();

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

}

std::string EncodeBase64(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    // Bytes past the end read as zero, so a short last group is built like a full one: "M" gives
    // 0x4D0000, digits 19 and 16, hence "TQ==".
    auto at = [&](std::size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u; };
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        unsigned int group = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(group >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
    }
    return out;
}

std::optional<std::string> DecodeBase64(std::string_view text)
{
    std::string out;
    out.reserve(text.size() / 4 * 3);
    unsigned int bits = 0;
    int bitCount = 0;
    int symbols = 0;
    int padding = 0;
    for (char c : text) {
        if (IsSpace(c))
            continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding > 0)
            return std::nullopt;  // data after padding
        int value = kTable[static_cast<unsigned char>(c)];
        if (value < 0)
            return std::nullopt;
        // Bits already written out stay above the lowest bitCount bits and are masked off below;
        // at most 4 bits wait between symbols.
        bits = (bits << 6) | static_cast<unsigned int>(value);
        bitCount += 6;
        ++symbols;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<char>((bits >> bitCount) & 0xFF));
        }
    }
    // One symbol left over carries 6 bits, too few for a byte. Two or three left over give one or
    // two bytes.
    int remainder = symbols % 4;
    if (remainder == 1 || padding > 2)
        return std::nullopt;
    // Padding may be left out altogether, but when present it must fill the last group: "TQ" and
    // "TQ==" decode, "TQ=" does not.
    if (padding > 0 && (symbols + padding) % 4 != 0)
        return std::nullopt;
    return out;
}

}
