#pragma once
// One HTTP request as the app describes it. Build it with the named constructors:
//
//   auto request = HttpRequest::Put(url, payloadJson);           // UTF-8 body, application/json
//   auto request = HttpRequest::Get(url).WithHeader("Authorization", "Bearer " + token);
//   auto request = HttpRequest::Download(url, cacheFolder / "speech.mp3");

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

enum class HttpMethod { Get, Put, Post, Delete };

enum class FormEncoding { UrlEncoded, Multipart };

// FollowHttps: up to 10 redirects, to https addresses only. Refuse: a 3xx answer is the response, as it came.
enum class RedirectPolicy { FollowHttps, Refuse };

// One form field; a multipart field with a file name is sent as a file part.
struct FormField {
    std::string name;
    std::string value;
    std::string fileName;
    std::string contentType;
};

struct HttpRequest {
    static constexpr std::chrono::milliseconds kDefaultConnectTimeout { 15000 };
    static constexpr std::chrono::milliseconds kDefaultTotalTimeout { 60000 };

    static HttpRequest Get(std::string url);
    static HttpRequest Put(std::string url, std::string utf8Body, std::string contentType = "application/json");
    static HttpRequest PostForm(std::string url, std::vector<FormField> fields, FormEncoding encoding);
    static HttpRequest PostRaw(std::string url, std::string body, std::string contentType);
    static HttpRequest Delete(std::string url);
    // A GET whose body goes to `file`: the file appears whole on success and not at all otherwise.
    static HttpRequest Download(std::string url, std::filesystem::path file);

    HttpRequest& WithHeader(std::string name, std::string value);
    HttpRequest& WithTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);

    const char* MethodName() const;
    bool HasHeader(const std::string& name) const;
    // Header names compare without regard to letter case.
    static bool SameHeaderName(const std::string& a, const std::string& b);

    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    // Sent as is for PUT and raw POST; `contentType` names it (empty: no Content-Type header).
    std::string body;
    std::string contentType;
    // A form POST when not empty.
    std::vector<FormField> form;
    FormEncoding formEncoding = FormEncoding::UrlEncoded;
    std::filesystem::path downloadFile;
    // Time to connect, and for the whole exchange; a request never waits without end.
    std::chrono::milliseconds connectTimeout = kDefaultConnectTimeout;
    std::chrono::milliseconds totalTimeout = kDefaultTotalTimeout;
    RedirectPolicy redirects = RedirectPolicy::FollowHttps;
    // The most body bytes taken in; a longer answer is broken off (`bodyTooLarge`). 0: no limit.
    size_t maxBodyBytes = 0;
};

}
