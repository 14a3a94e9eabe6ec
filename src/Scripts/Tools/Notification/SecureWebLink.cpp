/*
 * Tests a link by cutting it down to its host: scheme first, then path, user info and port.
 */
#include "Scripts/Tools/Notification/SecureWebLink.h"

#include "Platform/Links/LinkScheme.h"

#include <algorithm>
#include <cctype>

namespace Corvane::Scripts::Tools::Notification {

bool SecureWebLink::IsSecureWebLink(std::string_view link)
{
    constexpr std::string_view kScheme = "https://";
    // The platform's reading refuses control characters and tells web links from the rest; only https is secure.
    if (Platform::SchemeOf(link) != Platform::LinkScheme::Web)
        return false;
    if (link.size() <= kScheme.size()
        || !std::equal(kScheme.begin(), kScheme.end(), link.begin(),
            [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); }))
        return false;
    std::string_view authority = link.substr(kScheme.size());
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // In "user@host:8443" everything up to the last '@' is user info; what follows it names the
    // host.
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    std::string_view host = authority;
    // A bracketed IPv6 host contains colons itself, so it ends at ']'. Without the closing bracket
    // the host becomes empty and is refused.
    if (!host.empty() && host.front() == '[')
        host = host.substr(0, host.find(']') == std::string_view::npos ? 0 : host.find(']') + 1);
    else
        host = host.substr(0, host.find(':'));
    return !host.empty() && host.find(' ') == std::string_view::npos;
}

}
