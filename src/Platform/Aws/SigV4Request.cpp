/*
 * Finds and replaces a request's headers, with names compared without case as HTTP treats them.
 */
#include "Platform/Aws/SigV4Request.h"
#include "Platform/Text/Ascii.h"

#include <algorithm>

namespace Platform::Aws {

namespace {

bool SameName(const std::string& a, const std::string& b) { return Ascii::EqualsIgnoreCase(a, b); }

}

std::string SigV4Request::Header(const std::string& name) const
{
    for (const auto& [key, value] : headers) {
        if (SameName(key, name))
            return value;
    }
    return {};
}

void SigV4Request::SetHeader(const std::string& name, const std::string& value)
{
    // Erasing first leaves a single entry, now last in the list; otherwise signing again would
    // join the old and new values.
    std::erase_if(headers, [&](const auto& header) { return SameName(header.first, name); });
    headers.emplace_back(name, value);
}

}
