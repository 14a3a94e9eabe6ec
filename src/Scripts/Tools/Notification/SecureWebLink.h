#pragma once
// Whether a text from outside (a push message) may be opened as a web page: an absolute URL whose scheme is https
// and that names a host, without control characters. "intent://...https", "file:///...https",
// "javascript:...https" and "http://..." are not.

#include <string_view>

namespace Corvane::Scripts::Tools::Notification {

class SecureWebLink {
public:
    static bool IsSecureWebLink(std::string_view link);
};

}
