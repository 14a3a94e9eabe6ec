/*
 * Adds the default headers to a copy of the request, then hands it to the IHttp it was given,
 * which must outlive the client.
 */
#include "Platform/Http/HttpClient.h"

namespace Platform {

HttpClient::HttpClient(IHttp& http)
    : m_http(http)
{
}

void HttpClient::ClearDefaultHeaders() { m_headers.clear(); }

void HttpClient::AddDefaultHeader(std::string name, std::string value) { m_headers.emplace_back(std::move(name), std::move(value)); }

HttpHandle HttpClient::Send(HttpRequest request, IHttp::Completion done)
{
    return m_http.Send(WithDefaults(std::move(request)), std::move(done));
}

HttpResponse HttpClient::SendBlocking(HttpRequest request) { return m_http.SendBlocking(WithDefaults(std::move(request))); }

HttpRequest HttpClient::WithDefaults(HttpRequest request) const
{
    // HasHeader also sees defaults already added, so of two with the same name only the first goes
    // out.
    for (const auto& [name, value] : m_headers) {
        if (!request.HasHeader(name))
            request.headers.emplace_back(name, value);
    }
    return request;
}

}
