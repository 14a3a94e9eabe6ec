#pragma once
// An HTTP client with default headers: every request it sends carries them, unless the request sets a header of
// the same name itself.
//
//   HttpClient client(http);
//   client.ClearDefaultHeaders();
//   client.AddDefaultHeader("Authorization", "Basic " + Base64::Encode(user + ":" + password));
//   client.Send(HttpRequest::Get(url), done);

#include "Platform/Http/IHttp.h"

namespace Platform {

class HttpClient {
public:
    explicit HttpClient(IHttp& http);

    void ClearDefaultHeaders();
    void AddDefaultHeader(std::string name, std::string value);
    const std::vector<std::pair<std::string, std::string>>& DefaultHeaders() const { return m_headers; }

    HttpHandle Send(HttpRequest request, IHttp::Completion done);
    HttpResponse SendBlocking(HttpRequest request);
    IHttp& Http() { return m_http; }

private:
    HttpRequest WithDefaults(HttpRequest request) const;

    IHttp& m_http;
    std::vector<std::pair<std::string, std::string>> m_headers;
};

}
