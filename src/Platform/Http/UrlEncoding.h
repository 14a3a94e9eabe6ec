#pragma once
// Percent-encoding (RFC 3986): every byte but the unreserved letters, digits and "-._~" becomes %XX, so the text
// fits in one path segment or one form value whatever it holds ("/", "+", "=", spaces).

#include <string>
#include <string_view>

namespace Platform {

class UrlEncoding {
public:
    static std::string Escape(std::string_view text);
};

}
