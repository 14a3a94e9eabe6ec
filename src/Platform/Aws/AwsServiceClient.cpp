/*
 * Carries one request from the caller to an AwsResult. Send checks region, endpoint, method and
 * credentials, signs the request, builds the URL from the same path and query, sends it and sorts
 * the outcome; SendJson only prepares a request for it. Failures leave through Fail, which logs
 * them and hands the error back. The methods are const and keep nothing between calls, so
 * overlapping calls share just the config, with its callbacks, and the default HTTP client.
 */
#include "Platform/Aws/AwsServiceClient.h"

#include "Platform/Aws/AwsCredentialsLoader.h"
#include "Platform/Aws/AwsJsonFields.h"
#include "Platform/Aws/SigV4Signer.h"
#include "Platform/Http/CurlHttp.h"
#include "Platform/Log/LogSink.h"
#include "Platform/Text/Ascii.h"

#include <curl/curl.h>

#include <charconv>
#include <memory>

namespace Platform::Aws {

namespace {

using AwsJsonFields::Json;

// 64 * 1,048,576 = 67,108,864 bytes. The failure text in Send spells out "64 MiB" by hand, so
// change both together.
constexpr size_t kMaxAnswerBytes = size_t(64) << 20;
constexpr size_t kMaxLoggedText = 400;

// The region becomes part of a host name: only lower-case letters, digits and inner hyphens.
bool IsValidRegion(const std::string& region)
{
    // A dot, slash or colon in the region could turn the built address into another host, so
    // "eu-central-1" passes while "EU" and "eu.central" fail. The emptiness test must come first,
    // as front() and back() need a character.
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
    // Never ends in a slash, so a request path that begins with one can be appended directly.
    std::string basePath;
};

// Empty when the part is absent or cannot be read. curl allocates the text, so it is copied and
// then released with curl_free.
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
        std::string domain = config.region.starts_with("cn-") ? ".amazonaws.com.cn" : ".amazonaws.com";
        return Endpoint { "https", signingName + "." + config.region + domain, "" };
    }
    // The unique_ptr frees the handle on every return below; curl_url gives null when memory runs
    // out, hence the test that follows.
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    if (!url || curl_url_set(url.get(), CURLUPART_URL, config.endpointUrl.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    Endpoint endpoint { UrlPart(url.get(), CURLUPART_SCHEME), UrlPart(url.get(), CURLUPART_HOST), "" };
    // Endpoint has no place for a user or a query, so an address with either is refused instead of
    // losing that part silently.
    if ((endpoint.scheme != "http" && endpoint.scheme != "https") || endpoint.host.empty()
        || !UrlPart(url.get(), CURLUPART_USER).empty() || !UrlPart(url.get(), CURLUPART_QUERY).empty())
        return std::nullopt;
    std::string port = UrlPart(url.get(), CURLUPART_PORT);
    if (!port.empty())
        endpoint.host += ":" + port;
    endpoint.basePath = UrlPart(url.get(), CURLUPART_PATH);
    // curl reports "/" for an address without a path. Stripping it to empty keeps the joined path
    // from starting with "//".
    while (!endpoint.basePath.empty() && endpoint.basePath.back() == '/')
        endpoint.basePath.pop_back();
    return endpoint;
}

using Headers = std::vector<std::pair<std::string, std::string>>;

Headers LowerCaseNames(Headers headers)
{
    for (auto& [name, value] : headers)
        name = Ascii::ToLower(name);
    return headers;
}

// Names are matched exactly, so "get" is refused like an unknown method.
std::optional<HttpMethod> MethodOf(const std::string& name)
{
    if (name == "GET")
        return HttpMethod::Get;
    if (name == "POST")
        return HttpMethod::Post;
    if (name == "PUT")
        return HttpMethod::Put;
    if (name == "DELETE")
        return HttpMethod::Delete;
    return std::nullopt;
}

// The whole text must be a number: "200" gives 200, while "" and "200 OK" give 0, which Send
// counts as a failure because it lies outside 200 to 299.
long StatusOf(const std::string& text)
{
    long status = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), status);
    return error == std::errc() && end == text.data() + text.size() ? status : 0;
}

HttpResponse SendOverCurl(const HttpRequest& request)
{
    // Blocking sends share nothing with each other, so one client serves every thread.
    static CurlHttp http;
    return http.SendBlocking(request);
}

// The first name that holds a string wins, even if that string is empty; members of another type
// are passed over.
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
    // The colon is cut first because the address behind it may contain a '#' of its own, which
    // rfind would then take for the end of the namespace.
    size_t colon = type.find(':');
    if (colon != std::string::npos)
        type.resize(colon);
    size_t hash = type.rfind('#');
    if (hash != std::string::npos)
        type.erase(0, hash + 1);
    return type;
}

// Expects header names in lower case. The error type header wins over the body, and an unreadable
// body becomes a JSON null in which every lookup comes back empty. With no type in either place, a
// 503 is named "HTTP 503".
AwsError ServiceError(long status, const Headers& headers, const std::string& answer)
{
    const Json body = AwsJsonFields::ParseObject(answer).value_or(Json());
    AwsError error { AwsErrorKind::Service, "", "", status };
    for (const auto& [name, value] : headers) {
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

// Only the log line is shortened; the returned error keeps its full message. Missing credentials
// and bad configuration are logged as errors, since repeating the call does not cure them, and the
// rest as warnings.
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

// Takes the request by value because it completes the path and headers before signing. The setup
// checks come first, so a call that fails one of them never reaches the network.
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
    auto method = MethodOf(request.method);
    if (!method)
        return Fail(operation,
            { AwsErrorKind::Configuration, "Configuration",
                "the HTTP method \"" + Shorten(request.method) + "\" is not one the client sends" });

    // A configured source replaces the loader entirely: if it yields nothing, the environment and
    // the file are not tried.
    auto credentials = m_config.credentials ? m_config.credentials() : AwsCredentialsLoader::Resolve();
    if (!credentials || !credentials->IsComplete())
        return Fail(operation,
            { AwsErrorKind::NoCredentials, "NoCredentials",
                "no Amazon credentials; set AWS_ACCESS_KEY_ID and AWS_SECRET_ACCESS_KEY (with AWS_SESSION_TOKEN for "
                "temporary keys) or provide a credentials file readable by its owner alone. Nothing was sent" });

    // Path and Host must be final before Sign, because the signature covers both. "/base" and
    // "/v1/voices" join to "/base/v1/voices".
    request.path = endpoint->basePath + (request.path.empty() ? "/" : request.path);
    request.SetHeader("Host", endpoint->host);
    SigV4Signer signer(m_config.region, m_signingName);
    signer.Sign(request, *credentials, m_config.clock ? m_config.clock() : std::chrono::system_clock::now());

    // The URL takes path and query in the signer's own encoding, so what is sent matches what was
    // signed. Encoding them differently here would make the service reject the signature.
    std::string url = endpoint->scheme + "://" + endpoint->host + SigV4Signer::CanonicalUri(request.path);
    std::string query = SigV4Signer::CanonicalQuery(request);
    if (!query.empty())
        url += "?" + query;

    HttpRequest http;
    http.method = *method;
    http.url = std::move(url);
    // Moved only now, since signing and building the query still needed the whole request.
    http.headers = std::move(request.headers);
    http.body = std::move(request.body);
    http.WithTimeouts(m_config.connectTimeout, m_config.totalTimeout);
    // A redirect would carry the signed request to an address it was not signed for.
    http.redirects = RedirectPolicy::Refuse;
    http.maxBodyBytes = kMaxAnswerBytes;

    HttpResponse answer = m_config.send ? m_config.send(http) : SendOverCurl(http);
    // The specific reasons are tested before the general connection error, so that it cannot hide
    // them.
    if (answer.timedOut)
        return Fail(operation,
            { AwsErrorKind::Timeout, "Timeout",
                "no answer within " + std::to_string(m_config.totalTimeout.count()) + " ms (connect limit "
                    + std::to_string(m_config.connectTimeout.count()) + " ms)" });
    if (answer.bodyTooLarge)
        return Fail(operation, { AwsErrorKind::BadAnswer, "BadAnswer", "the answer is larger than 64 MiB" });
    if (answer.outcome == HttpOutcome::ConnectionError)
        return Fail(operation,
            { AwsErrorKind::Connection, "Connection", answer.error.empty() ? "no answer" : answer.error });
    long status = StatusOf(answer.status);
    // ServiceError and AwsResponse::Header compare names exactly, so "Content-Type" has to become
    // "content-type" first.
    Headers headers = LowerCaseNames(std::move(answer.headers));
    // Anything outside 2xx fails, a 302 included.
    if (status < 200 || status > 299)
        return Fail(operation, ServiceError(status, headers, answer.body));
    return AwsResponse { status, std::move(headers), std::move(answer.body) };
}

}
