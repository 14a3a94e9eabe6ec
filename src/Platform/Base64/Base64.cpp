/*
 * Converts between bytes and base64 text by packing three bytes into a 24-bit group and cutting it
 * into four 6-bit values, or the reverse. Encode and Decode share one alphabet, from which the
 * decode table is built at compile time, and EncodeUrl rewrites the output of Encode.
 */
#include "Platform/Base64/Base64.h"

#include <array>

namespace Platform {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> MakeDecodeTable()
{
    std::array<int, 256> table {};
    // -1 marks bytes outside the alphabet; 0 would not do, as it is the value of "A".
    for (auto& entry : table)
        entry = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}

constexpr auto kDecode = MakeDecodeTable();

}

std::string Base64::Encode(std::string_view bytes)
{
    std::string out;
    // Integer division rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // "Man" packs to 0x4D616E, which splits into 19, 22, 5 and 46, giving "TWFu". The casts to
        // unsigned char stop bytes from 0x80 up from spreading sign bits over the group.
        uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16
            | static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8
            | static_cast<unsigned char>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6)
            out.push_back(kAlphabet[(group >> shift) & 0x3F]);
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left; the missing ones count as zero bits. "M" gives "TQ==" and
        // "Ma" gives "TWE=".
        uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2)
            group |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out.push_back(kAlphabet[(group >> 18) & 0x3F]);
        out.push_back(kAlphabet[(group >> 12) & 0x3F]);
        out.push_back(rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=');
        out.push_back('=');
    }
    return out;
}

// Decode does not accept this form in general: "M" becomes "TQ", whose length is not a multiple of
// 4.
std::string Base64::EncodeUrl(std::string_view bytes)
{
    std::string text = Encode(bytes);
    for (char& c : text)
        c = c == '+' ? '-' : c == '/' ? '_' : c;
    while (!text.empty() && text.back() == '=')
        text.pop_back();
    return text;
}

// Empty text is valid and gives an empty string, which is not the same as nothing.
std::optional<std::string> Base64::Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int padding = 0;
        uint32_t group = 0;
        for (size_t j = 0; j < 4; ++j) {
            char c = text[i + j];
            int value = 0;
            if (c == '=') {
                // Padding only in the last group's last one or two places.
                if (!last || j < 2)
                    return std::nullopt;
                ++padding;
            } else {
                // A character after "=" within the group, as in "TQ=A", is refused.
                if (padding > 0)
                    return std::nullopt;
                value = kDecode[static_cast<unsigned char>(c)];
                if (value < 0)
                    return std::nullopt;
            }
            group = group << 6 | static_cast<uint32_t>(value);
        }
        // Padding added zero bits to the group, and each "=" means one byte less: "TWE=" gives
        // 0x4D6100, of which only "Ma" is written.
        out.push_back(static_cast<char>(group >> 16));
        if (padding < 2)
            out.push_back(static_cast<char>(group >> 8));
        if (padding < 1)
            out.push_back(static_cast<char>(group));
    }
    return out;
}

}
