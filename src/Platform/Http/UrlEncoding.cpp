/*
 * Escapes text byte by byte, so a UTF-8 character of two bytes becomes two escapes.
 */
#include "Platform/Http/UrlEncoding.h"

#include <cctype>

namespace Platform {

std::string UrlEncoding::Escape(std::string_view text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Unsigned, because isalnum and the table index need non-negative values; a space, 0x20,
        // gives "%20".
        auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(hex[byte >> 4]);
            out.push_back(hex[byte & 0x0F]);
        }
    }
    return out;
}

}
