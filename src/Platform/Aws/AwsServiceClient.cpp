#include "Platform/Aws/AwsServiceClient.h"

#include "Platform/Aws/AwsCredentialsLoader.h"
#include "Platform/Aws/AwsJsonFields.h"
#include "Platform/Aws/SigV4Signer.h"
#include "Platform/Log/LogSink.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>

namespace Platform::Aws {

namespace {

using AwsJsonFields::Json;

constexpr size_t kMaxAnswerBytes = size_t(64) << 20;
constexpr size_t kMaxLoggedText = 400;

void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The region becomes part of a host name: only lower-case letters, digits and inner hyphens.
bool IsValidRegion(const std::string& region)
{
    if (region.empty() || region.front() == '-' || region.back() == '-')
        return false;
    for (char c : region) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    }
    return true;
}

struct Endpoint {
    std::string scheme;
    std::string host; // with ":port" when one is given
    std::string basePath;
};

std::string UrlPart(CURLU* url, CURLUPart part)
{
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text)
        return {};
    std::string out = text;
    curl_free(text);
    return out;
}

std::optional<Endpoint> ResolveEndpoint(const AwsClientConfig& config, const std::string& signingName)
{
    if (config.endpointUrl.empty()) {
        std::string domain = config.region.rfind("cn-", 0) == 0 ? ".amazonaws.com.cn" : ".amazonaws.com";
        return Endpoint { "https", signingName + "." + config.region + domain, "" };
    }
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    if (!url || curl_url_set(url.get(), CURLUPART_URL, config.endpointUrl.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    Endpoint endpoint { UrlPart(url.get(), CURLUPART_SCHEME), UrlPart(url.get(), CURLUPART_HOST), "" };
    if ((endpoint.scheme != "http" && endpoint.scheme != "https") || endpoint.host.empty()
        || !UrlPart(url.get(), CURLUPART_USER).empty() || !UrlPart(url.get(), CURLUPART_QUERY).empty())
        return std::nullopt;
    std::string port = UrlPart(url.get(), CURLUPART_PORT);
    if (!port.empty())
        endpoint.host += ":" + port;
    endpoint.basePath = UrlPart(url.get(), CURLUPART_PATH);
    while (!endpoint.basePath.empty() && endpoint.basePath.back() == '/')
        endpoint.basePath.pop_back();
    return endpoint;
}

struct Exchange {
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    auto* exchange = static_cast<Exchange*>(user);
    size_t bytes = size * count;
    if (exchange->body.size() + bytes > kMaxAnswerBytes) {
        exchange->tooLarge = true;
        return 0;
    }
    exchange->body.append(data, bytes);
    return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user)
{
    auto* exchange = static_cast<Exchange*>(user);
    size_t bytes = size * count;
    std::string line(data, bytes);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    if (line.rfind("HTTP/", 0) == 0) {
        exchange->headers.clear(); // a new status line (after 100 Continue): only the final headers count
        return bytes;
    }
    size_t colon = line.find(':');
    if (colon == std::string::npos)
        return bytes;
    std::string name = line.substr(0, colon);
    for (auto& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    size_t valueStart = line.find_first_not_of(" \t", colon + 1);
    exchange->headers.emplace_back(name, valueStart == std::string::npos ? "" : line.substr(valueStart));
    return bytes;
}

std::string FirstText(const Json& object, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (auto text = AwsJsonFields::OptionalText(object, name))
            return *text;
    }
    return {};
}

// "com.amazon.coral.validate#ValidationException" and "ValidationException:http://..." both name ValidationException.
std::string BareErrorType(std::string type)
{
    size_t colon = type.find(':');
    if (colon != std::string::npos)
        type.resize(colon);
    size_t hash = type.rfind('#');
    if (hash != std::string::npos)
        type.erase(0, hash + 1);
    return type;
}

AwsError ServiceError(long status, const Exchange& exchange)
{
    Json body = Json::parse(exchange.body, nullptr, false);
    AwsError error { AwsErrorKind::Service, "", "", status };
    for (const auto& [name, value] : exchange.headers) {
        if (name == "x-amzn-errortype")
            error.type = BareErrorType(value);
    }
    if (error.type.empty())
        error.type = BareErrorType(FirstText(body, { "__type", "code", "Code" }));
    error.message = FirstText(body, { "message", "Message", "errorMessage" });
    if (error.type.empty())
        error.type = "HTTP " + std::to_string(status);
    return error;
}

std::string Shorten(std::string text)
{
    if (text.size() > kMaxLoggedText) {
        text.resize(kMaxLoggedText);
        text += "...";
    }
    return text;
}

}

AwsServiceClient::AwsServiceClient(AwsClientConfig config, std::string signingName, std::string displayName)
    : m_config(std::move(config))
    , m_signingName(std::move(signingName))
    , m_displayName(std::move(displayName))
{
}

AwsError AwsServiceClient::Fail(const std::string& operation, AwsError error) const
{
    std::string line = m_displayName + " " + operation + " failed: " + Shorten(error.Describe());
    if (error.httpStatus != 0)
        line += " (HTTP " + std::to_string(error.httpStatus) + ")";
    bool setUp = error.kind == AwsErrorKind::NoCredentials || error.kind == AwsErrorKind::Configuration;
    LogSink::Write(setUp ? LogLevel::Error : LogLevel::Warning, line);
    return error;
}

AwsResult<AwsResponse> AwsServiceClient::SendJson(const std::string& operation, const std::string& target,
    std::string body) const
{
    SigV4Request request { "POST", "/", {}, {}, std::move(body) };
    request.headers = { { "Content-Type", "application/x-amz-json-1.1" }, { "X-Amz-Target", target } };
    return Send(operation, std::move(request));
}

AwsResult<AwsResponse> AwsServiceClient::Send(const std::string& operation, SigV4Request request) const
{
    if (!IsValidRegion(m_config.region))
        return Fail(operation,
            { AwsErrorKind::Configuration, "Configuration",
                "the Amazon region \"" + Shorten(m_config.region) + "\" is not a region name" });
    auto endpoint = ResolveEndpoint(m_config, m_signingName);
    if (!endpoint)
        return Fail(operation,
            { AwsErrorKind::Configuration, "Configuration",
                "the Amazon endpoint \"" + Shorten(m_config.endpointUrl)
                    + "\" is not an http or https address without user or query" });

    auto credentials = m_config.credentials ? m_config.credentials() : AwsCredentialsLoader::Resolve();
    if (!credentials || !credentials->IsComplete())
        return Fail(operation,
            { AwsErrorKind::NoCredentials, "NoCredentials",
                "no Amazon credentials; set AWS_ACCESS_KEY_ID and AWS_SECRET_ACCESS_KEY (with AWS_SESSION_TOKEN for "
                "temporary keys) or provide a credentials file readable by its owner alone. Nothing was sent" });

    request.path = endpoint->basePath + (request.path.empty() ? "/" : request.path);
    request.SetHeader("Host", endpoint->host);
    SigV4Signer signer(m_config.region, m_signingName);
    signer.Sign(request, *credentials, m_config.clock ? m_config.clock() : std::chrono::system_clock::now());

    std::string url = endpoint->scheme + "://" + endpoint->host + SigV4Signer::CanonicalUri(request.path);
    std::string query = SigV4Signer::CanonicalQuery(request);
    if (!query.empty())
        url += "?" + query;

    InitCurlOnce();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return Fail(operation, { AwsErrorKind::Connection, "Connection", "the HTTP library could not start a request" });
    curl_slist* rawHeaders = nullptr;
    for (const auto& [name, value] : request.headers)
        rawHeaders = curl_slist_append(rawHeaders, (name + ": " + value).c_str());
    rawHeaders = curl_slist_append(rawHeaders, "Expect:"); // the body goes at once, not after a 100 Continue
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(rawHeaders, curl_slist_free_all);

    Exchange exchange;
    char curlMessage[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, long(m_config.connectTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, long(m_config.totalTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, curlMessage);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &exchange);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &exchange);
    if (request.method == "GET") {
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    } else {
        if (request.method != "POST")
            curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    }

    CURLcode code = curl_easy_perform(handle);
    if (code == CURLE_OPERATION_TIMEDOUT)
        return Fail(operation,
            { AwsErrorKind::Timeout, "Timeout",
                "no answer within " + std::to_string(m_config.totalTimeout.count()) + " ms (connect limit "
                    + std::to_string(m_config.connectTimeout.count()) + " ms)" });
    if (code == CURLE_WRITE_ERROR && exchange.tooLarge)
        return Fail(operation, { AwsErrorKind::BadAnswer, "BadAnswer", "the answer is larger than 64 MiB" });
    if (code != CURLE_OK) {
        std::string detail = curlMessage[0] ? curlMessage : curl_easy_strerror(code);
        return Fail(operation, { AwsErrorKind::Connection, "Connection", detail });
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299)
        return Fail(operation, ServiceError(status, exchange));
    return AwsResponse { status, std::move(exchange.headers), std::move(exchange.body) };
}

}
