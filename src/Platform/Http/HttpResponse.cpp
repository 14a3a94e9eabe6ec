/*
 * Scans headers in stored order; an absent header and an empty value look alike.
 */
#include "Platform/Http/HttpResponse.h"

#include "Platform/Http/HttpRequest.h"

namespace Platform {

std::string HttpResponse::Header(const std::string& name) const
{
    for (const auto& [key, value] : headers) {
        if (HttpRequest::SameHeaderName(key, name))
            return value;
    }
    return {};
}

}
