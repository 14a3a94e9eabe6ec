#pragma once
// ASCII-only text helpers for protocol names, codes and configuration lines. They never consult the C locale, so a
// byte above 0x7F (part of a UTF-8 character) is always left as it is. Prefix and suffix tests are the standard
// library's starts_with / ends_with.

#include <string>
#include <string_view>

namespace Platform::Ascii {

inline constexpr std::string_view kSpaces = " \t\r\n";

constexpr bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string ToLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = ToLower(c);
    return out;
}

inline std::string ToUpper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = ToUpper(c);
    return out;
}

constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (ToLower(a[k]) != ToLower(b[k]))
            return false;
    }
    return true;
}

// Without spaces, tabs and line ends at either end.
constexpr std::string_view Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

}
