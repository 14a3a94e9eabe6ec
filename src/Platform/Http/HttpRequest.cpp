/*
 * Builds requests by value. The named constructors go through Make and leave everything else at
 * the struct's defaults, including the time-outs and the redirect policy; the With... methods then
 * change the request in place.
 */
#include "Platform/Http/HttpRequest.h"
#include "Platform/Text/Ascii.h"

#include <algorithm>

namespace Platform {

namespace {

HttpRequest Make(HttpMethod method, std::string url, std::string body = {}, std::string contentType = {})
{
    HttpRequest request;
    request.method = method;
    request.url = std::move(url);
    request.body = std::move(body);
    request.contentType = std::move(contentType);
    return request;
}

}

HttpRequest HttpRequest::Get(std::string url) { return Make(HttpMethod::Get, std::move(url)); }

HttpRequest HttpRequest::Put(std::string url, std::string utf8Body, std::string contentType)
{
    return Make(HttpMethod::Put, std::move(url), std::move(utf8Body), std::move(contentType));
}

HttpRequest HttpRequest::PostForm(std::string url, std::vector<FormField> fields, FormEncoding encoding)
{
    // The body and content type stay empty here, as the fields travel in `form`. With no fields,
    // `form` is empty too and the request is a plain POST without a body.
    HttpRequest request = Make(HttpMethod::Post, std::move(url));
    request.form = std::move(fields);
    request.formEncoding = encoding;
    return request;
}

HttpRequest HttpRequest::PostRaw(std::string url, std::string body, std::string contentType)
{
    return Make(HttpMethod::Post, std::move(url), std::move(body), std::move(contentType));
}

HttpRequest HttpRequest::Delete(std::string url) { return Make(HttpMethod::Delete, std::move(url)); }

HttpRequest HttpRequest::Download(std::string url, std::filesystem::path file)
{
    // The method stays Get; only a non-empty downloadFile marks the request as a download.
    HttpRequest request = Get(std::move(url));
    request.downloadFile = std::move(file);
    return request;
}

HttpRequest& HttpRequest::WithHeader(std::string name, std::string value)
{
    // Appends without looking for the name, so setting a header twice keeps both. The returned
    // reference allows chaining, but on a temporary it is valid only until the end of the full
    // expression, so store the result by value.
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

HttpRequest& HttpRequest::WithTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total)
{
    connectTimeout = connect;
    totalTimeout = total;
    return *this;
}

const char* HttpRequest::MethodName() const
{
    switch (method) {
    case HttpMethod::Get:
        return "GET";
    case HttpMethod::Put:
        return "PUT";
    case HttpMethod::Post:
        return "POST";
    case HttpMethod::Delete:
        return "DELETE";
    }
    // Reached only when `method` holds a value outside the enum.
    return "GET";
}

bool HttpRequest::HasHeader(const std::string& name) const
{
    return std::any_of(headers.begin(), headers.end(), [&](const auto& header) { return SameHeaderName(header.first, name); });
}

bool HttpRequest::SameHeaderName(const std::string& a, const std::string& b)
{
    return Ascii::EqualsIgnoreCase(a, b);
}

}
