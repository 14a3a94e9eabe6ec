/*
 * Builds an HTTP request from a URL, payload text and method text, or gives nothing when it
 * refuses the address or the method. The address is checked first, so a bad one gives nothing
 * whatever the method.
 */
#include "Scripts/Tools/Service/WebRequestFactory.h"
#include "Platform/Text/Ascii.h"


namespace Corvane::Scripts::Tools::Service {

namespace {

// The host of an http(s) URL, without port; empty when the authority holds user information or is malformed.
std::string HostOf(const std::string& url, size_t authorityStart)
{
    // The authority runs up to the first slash, question mark or hash: "host:8443/x" is cut to
    // "host:8443", and the port is dropped at the end.
    size_t end = url.find_first_of("/?#", authorityStart);
    std::string authority = url.substr(authorityStart, end == std::string::npos ? std::string::npos : end - authorityStart);
    if (authority.empty() || authority.find('@') != std::string::npos)
        return {};
    // An IPv6 host has colons of its own, so it is cut after its bracket: "[::1]:80" gives
    // "[::1]".
    if (authority.front() == '[') {
        size_t close = authority.find(']');
        return close == std::string::npos ? std::string() : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

}

bool WebRequestFactory::IsAllowedAddress(const std::string& url)
{
    // Lowered for the comparisons only; the request is built from the URL as given.
    const std::string lower = Platform::Ascii::ToLower(url);
    if (lower.starts_with("https://"))
        return !HostOf(lower, 8).empty();
    if (lower.starts_with("http://")) {
        const std::string host = HostOf(lower, 7);
        return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
    }
    return false;
}

std::optional<Platform::HttpRequest> WebRequestFactory::CreateWebRequest(const std::string& url, const std::string& payload, const std::string& method)
{
    if (!IsAllowedAddress(url))
        return std::nullopt;
    std::optional<Platform::HttpRequest> request;
    if (method == "GET")
        request = Platform::HttpRequest::Get(url);
    else if (method == "PUT")
        request = Platform::HttpRequest::Put(url, payload);
    else if (method == "POST")
        request = Platform::HttpRequest::PostRaw(url, payload, "application/x-www-form-urlencoded");
    else if (method == "DELETE")
        request = Platform::HttpRequest::Delete(url);
    // Still empty here when the method matched none of the four.
    if (request)
        request->WithTimeouts(connectTimeout, totalTimeout);
    return request;
}

}
