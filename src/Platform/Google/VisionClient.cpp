/*
 * Turns an image or one PDF page into a tree of pages, blocks, paragraphs, words and symbols by
 * way of two HTTP exchanges. Both public methods run their steps inside Guarded: check the service
 * address, get a token through AccessToken, post the request through Exchange, then read the JSON
 * with the Read functions. A step that fails throws Failure, and Guarded turns it into the error
 * text of the result, so the helpers need no error codes. Between calls nothing is kept but the
 * configuration and one shared CurlHttp.
 */
#include "Platform/Google/VisionClient.h"

#include "Platform/Aws/AwsJsonFields.h"
#include "Platform/Base64/Base64.h"
#include "Platform/Crypto/RsaSha256.h"
#include "Platform/Files/OwnerOnlyFile.h"
#include "Platform/Http/CurlHttp.h"
#include "Platform/Log/LogSink.h"

#include <optional>
#include <stdexcept>

namespace Platform::Google {

namespace {

using namespace Platform::Aws::AwsJsonFields;

constexpr size_t kMaxKeyFileBytes = 64 * 1024;
// CurlHttp breaks a transfer off once more than this has arrived, and Exchange then reports the
// answer as too large. Exactly 67108864 bytes still pass.
constexpr size_t kMaxAnswerBytes = 64 * 1024 * 1024;
// Added to the issue time to give the assertion's expiry: issued at 1700000000, it expires at
// 1700003600. Google accepts no longer span than this hour.
constexpr long kTokenLifetimeSeconds = 3600;

// A failed step: its message names what failed and why, never a secret.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool IsWebAddress(const std::string& url) { return url.starts_with("https://") || url.starts_with("http://"); }

// As ReadKey returns it, clientEmail and privateKey are not empty and tokenUri is an http or https
// address. privateKeyId may be empty.
struct ServiceAccountKey {
    std::string clientEmail;
    std::string privateKey;
    std::string privateKeyId;
    std::string tokenUri;
};

ServiceAccountKey ReadKey(const std::filesystem::path& file)
{
    OwnerOnlyRead read = OwnerOnlyFile::Read(file, kMaxKeyFileBytes);
    if (!read.content)
        throw Failure("the service-account key " + file.string() + " cannot be used: " + read.problem);
    auto parsed = JsonParse::TryParseObject(*read.content, "service-account key");
    if (!parsed || Text(*parsed, "type") != "service_account")
        throw Failure("the file " + file.string() + " is not a service-account key");
    // The braces fill the struct in declaration order, so its members cannot be reordered without
    // changing this line. A key without token_uri falls back to Google's public token address.
    ServiceAccountKey key { Text(*parsed, "client_email"), Text(*parsed, "private_key"), Text(*parsed, "private_key_id"),
        OptionalText(*parsed, "token_uri").value_or("https://oauth2.googleapis.com/token") };
    if (key.clientEmail.empty() || key.privateKey.empty())
        throw Failure("the service-account key " + file.string() + " lacks its client_email or private_key");
    // The signed assertion is posted to this address, so its scheme is checked before anything is
    // sent.
    if (!IsWebAddress(key.tokenUri))
        throw Failure("the service-account key " + file.string() + " names a token address that is not http or https");
    return key;
}

// Both exchanges pass through here. Time-outs, redirect policy and size limit are set last, so
// they override whatever the request came with.
HttpResponse Send(const VisionClientConfig& config, HttpRequest request)
{
    request.WithTimeouts(config.connectTimeout, config.totalTimeout);
    // The request carries a signed assertion or a bearer token. With redirects refused, CurlHttp
    // does not take it on to another address but hands back the 3xx answer, which Exchange
    // rejects.
    request.redirects = RedirectPolicy::Refuse;
    request.maxBodyBytes = kMaxAnswerBytes;
    if (config.send)
        return config.send(request);
    // Created on first use, which C++ guards against racing threads, then shared. SendBlocking
    // keeps its transfer in a local variable and leaves the polled requests alone, so threads can
    // use this one object at the same time.
    static CurlHttp http;
    return http.SendBlocking(request);
}

// The service's own words for an HTTP error: Google's {"error": {"message", "status"}} or OAuth's
// {"error", "error_description"}.
std::string ServiceReason(const HttpResponse& answer)
{
    std::string reason = "HTTP " + answer.status;
    // A body that is no JSON object, such as a proxy's HTML page, leaves just "HTTP 502". A Google
    // error gives for example "HTTP 403 PERMISSION_DENIED: " and the message, an OAuth one "HTTP
    // 400 invalid_grant: " and the description.
    if (auto parsed = JsonParse::TryParseObject(answer.body, "error answer")) {
        if (const Json* error = Member(*parsed, "error")) {
            if (error->is_object())
                reason += " " + Text(*error, "status") + ": " + Text(*error, "message");
            else if (error->is_string())
                reason += " " + error->get<std::string>() + ": " + Text(*parsed, "error_description");
        }
    }
    return reason;
}

Json Exchange(const VisionClientConfig& config, HttpRequest request, const std::string& what)
{
    HttpResponse answer = Send(config, std::move(request));
    // An HTTP error such as 403 has to get past this test, because its body holds the explanation
    // that ServiceReason reads below.
    if (answer.outcome == HttpOutcome::ConnectionError)
        throw Failure(what + ": " + (answer.timedOut ? "no answer in time" : answer.bodyTooLarge ? "the answer is too large" : "no connection (" + answer.error + ")"));
    // CurlHttp reports an unfollowed 302 as a success, so the test is for 200 itself and not for
    // the outcome.
    if (answer.status != "200")
        throw Failure(what + ": " + ServiceReason(answer));
    auto parsed = JsonParse::TryParseObject(answer.body, "Cloud Vision answer");
    if (!parsed)
        throw Failure(what + ": the answer is not a JSON object");
    return std::move(*parsed);
}

// Reads the key file and fetches a new token on each call, so a replaced key file takes effect
// with the next annotation.
std::string AccessToken(const VisionClientConfig& config)
{
    const ServiceAccountKey key = ReadKey(config.credentialsFile);
    const auto now = config.clock ? config.clock() : std::chrono::system_clock::now();
    const long issued = long(std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count());
    Json header = { { "alg", "RS256" }, { "typ", "JWT" } };
    // Names the signing key to the token service. An empty id is left out instead of being sent as
    // an empty string.
    if (!key.privateKeyId.empty())
        header["kid"] = key.privateKeyId;
    // The audience must be the address the form is posted to, since the token service checks that
    // the assertion was made for it. Both therefore come from key.tokenUri.
    const Json claims = {
        { "iss", key.clientEmail },
        { "scope", VisionClient::kScope },
        { "aud", key.tokenUri },
        { "iat", issued },
        { "exp", issued + kTokenLifetimeSeconds },
    };
    // The signature covers these exact bytes, so the same string is signed and then placed at the
    // front of the assertion. Dumping the JSON a second time with any difference would break the
    // signature. The finished assertion is header.claims.signature, each part in URL-safe Base64.
    const std::string signingInput = Base64::EncodeUrl(Dump(header)) + "." + Base64::EncodeUrl(Dump(claims));
    auto signature = RsaSha256::Sign(key.privateKey, signingInput);
    if (!signature)
        throw Failure("the private key of " + config.credentialsFile.string() + " cannot sign");
    HttpRequest request = HttpRequest::PostForm(key.tokenUri,
        { { "grant_type", "urn:ietf:params:oauth:grant-type:jwt-bearer" },
            { "assertion", signingInput + "." + Base64::EncodeUrl(*signature) } },
        FormEncoding::UrlEncoded);
    Json answer = Exchange(config, std::move(request), "the access token");
    std::string token = Text(answer, "access_token");
    // Stops here so that the annotation is not requested with an empty bearer token.
    if (token.empty())
        throw Failure("the access token: the answer carries none");
    return token;
}

// An owner without a boundingBox gives a box with two empty lists. The lists are filled
// independently, so code that uses a box must check which one has corners.
VisionBoundingPoly ReadBox(const Json& owner)
{
    VisionBoundingPoly box;
    const Json* poly = Member(owner, "boundingBox");
    if (!poly)
        return box;
    if (const Json* vertices = Array(*poly, "vertices"))
        for (const Json& vertex : *vertices)
            box.vertices.push_back({ int(Number(vertex, "x")), int(Number(vertex, "y")) });
    if (const Json* vertices = Array(*poly, "normalizedVertices"))
        for (const Json& vertex : *vertices)
            box.normalizedVertices.push_back({ float(Number(vertex, "x")), float(Number(vertex, "y")) });
    return box;
}

// No value means that no break follows the symbol; Unknown means that one was detected but its
// type is missing or not recognised.
std::optional<VisionBreakType> ReadBreak(const Json& symbol)
{
    const Json* property = Member(symbol, "property");
    const Json* detected = property ? Member(*property, "detectedBreak") : nullptr;
    if (!detected)
        return std::nullopt;
    const Json* type = Member(*detected, "type");
    // Accepts the enum's number as well as its name: 3 becomes EolSureSpace directly. The bounds
    // must match VisionBreakType. A number outside them, such as 9, is no string either, so it
    // falls through as "UNKNOWN".
    if (type && type->is_number_integer() && type->get<int>() >= 0 && type->get<int>() <= 5)
        return VisionBreakType(type->get<int>());
    const std::string name = type && type->is_string() ? type->get<std::string>() : "UNKNOWN";
    if (name == "SPACE")
        return VisionBreakType::Space;
    if (name == "SURE_SPACE")
        return VisionBreakType::SureSpace;
    if (name == "EOL_SURE_SPACE")
        return VisionBreakType::EolSureSpace;
    if (name == "HYPHEN")
        return VisionBreakType::Hyphen;
    if (name == "LINE_BREAK")
        return VisionBreakType::LineBreak;
    return VisionBreakType::Unknown;
}

// Walks the tree from the top down, finishing each child before it is moved into its parent, and
// keeps the service's order at every level.
VisionPage ReadPage(const Json& item)
{
    VisionPage page { int(Number(item, "width")), int(Number(item, "height")), {} };
    const Json* blocks = Array(item, "blocks");
    // With no such member the loop runs over an empty array. The conditional yields a temporary,
    // which the range-for keeps alive until the loop ends; the loops below rely on the same.
    for (const Json& blockItem : blocks ? *blocks : Json::array()) {
        // The empty braces in the middle stand for the paragraphs, filled below. The order follows
        // the members of VisionBlock.
        VisionBlock block { ReadBox(blockItem), {}, float(Number(blockItem, "confidence")) };
        const Json* paragraphs = Array(blockItem, "paragraphs");
        for (const Json& paragraphItem : paragraphs ? *paragraphs : Json::array()) {
            VisionParagraph paragraph { ReadBox(paragraphItem), {} };
            const Json* words = Array(paragraphItem, "words");
            for (const Json& wordItem : words ? *words : Json::array()) {
                VisionWord word { ReadBox(wordItem), {}, {} };
                const Json* property = Member(wordItem, "property");
                const Json* languages = property ? Array(*property, "detectedLanguages") : nullptr;
                for (const Json& language : languages ? *languages : Json::array())
                    word.detectedLanguages.push_back(Text(language, "languageCode"));
                const Json* symbols = Array(wordItem, "symbols");
                for (const Json& symbol : symbols ? *symbols : Json::array())
                    word.symbols.push_back({ Text(symbol, "text"), ReadBreak(symbol) });
                paragraph.words.push_back(std::move(word));
            }
            block.paragraphs.push_back(std::move(paragraph));
        }
        page.blocks.push_back(std::move(block));
    }
    return page;
}

// One image answer: its error fails the whole request; without a full-text annotation the image has no text.
std::optional<VisionTextAnnotation> ReadImageAnswer(const Json& response, const std::string& what)
{
    if (const Json* error = Member(response, "error"); error && error->is_object())
        throw Failure(what + ": the service could not read the image (" + Text(*error, "message") + ")");
    const Json* full = Member(response, "fullTextAnnotation");
    // No value lets the callers differ: AnnotateImage turns it into an empty annotation,
    // AnnotateFile skips the image.
    if (!full || !full->is_object())
        return std::nullopt;
    VisionTextAnnotation annotation;
    annotation.text = Text(*full, "text");
    const Json* pages = Array(*full, "pages");
    for (const Json& page : pages ? *pages : Json::array())
        annotation.pages.push_back(ReadPage(page));
    return annotation;
}

// Both methods send a single request, so the first response is the one that matters. The returned
// reference points into the answer, which the caller must keep alive while using it.
const Json& FirstResponse(const Json& answer, const std::string& what)
{
    const Json* responses = Array(answer, "responses");
    if (!responses || responses->empty() || !(*responses)[0].is_object())
        throw Failure(what + ": the answer carries no responses");
    return (*responses)[0];
}

Json ImageContext(const std::vector<std::string>& languageHints)
{
    // Starts as an object because a default Json is null: without hints the request then carries
    // {} and not null.
    Json context = Json::object();
    if (!languageHints.empty())
        context["languageHints"] = languageHints;
    return context;
}

std::string Endpoint(const VisionClientConfig& config)
{
    std::string url = config.endpointUrl.empty() ? VisionClientConfig::kDefaultEndpoint : config.endpointUrl;
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

// Runs one operation and returns either its annotation with an empty error, or no annotation with
// the message that was also logged. Only Failure is caught, so a step that wants its error
// reported this way must throw that type.
template <typename Call>
VisionResult Guarded(const char* operation, Call call)
{
    try {
        return { call(), {} };
    } catch (const Failure& failure) {
        std::string message = std::string("Cloud Vision ") + operation + " failed: " + failure.what();
        LogSink::Write(LogLevel::Error, message);
        return { std::nullopt, message };
    }
}

}

VisionClient::VisionClient(VisionClientConfig config)
    : m_config(std::move(config))
{
}

VisionResult VisionClient::AnnotateImage(const std::string& imageBytes, const std::vector<std::string>& languageHints) const
{
    return Guarded("images:annotate", [&] {
        // Checked before AccessToken, so a wrong address costs neither a key read nor a token
        // exchange.
        if (!IsWebAddress(Endpoint(m_config)))
            throw Failure("the service address is not http or https");
        const std::string token = AccessToken(m_config);
        // Json::array is spelled out because the JSON library reads a brace list made of
        // string-led pairs as an object.
        const Json body = { { "requests",
            Json::array({ {
                { "image", { { "content", Base64::Encode(imageBytes) } } },
                { "features", Json::array({ { { "type", "DOCUMENT_TEXT_DETECTION" } } }) },
                { "imageContext", ImageContext(languageHints) },
            } }) } };
        HttpRequest request = HttpRequest::PostRaw(Endpoint(m_config) + "/v1/images:annotate", Dump(body), "application/json");
        request.WithHeader("Authorization", "Bearer " + token);
        const Json answer = Exchange(m_config, std::move(request), "the annotation");
        return ReadImageAnswer(FirstResponse(answer, "the annotation"), "the annotation").value_or(VisionTextAnnotation {});
    });
}

VisionResult VisionClient::AnnotateFile(const std::string& pdfBytes, int page, const std::vector<std::string>& languageHints) const
{
    return Guarded("files:annotate", [&] {
        if (!IsWebAddress(Endpoint(m_config)))
            throw Failure("the service address is not http or https");
        // Refused before the network is used. There is no upper check here, since the page count
        // of the PDF is not known.
        if (page < 1)
            throw Failure("page " + std::to_string(page) + " does not exist (pages count from 1)");
        const std::string token = AccessToken(m_config);
        const Json body = { { "requests",
            Json::array({ {
                { "inputConfig", { { "content", Base64::Encode(pdfBytes) }, { "mimeType", "application/pdf" } } },
                { "features", Json::array({ { { "type", "DOCUMENT_TEXT_DETECTION" } } }) },
                { "pages", Json::array({ page }) },
                { "imageContext", ImageContext(languageHints) },
            } }) } };
        HttpRequest request = HttpRequest::PostRaw(Endpoint(m_config) + "/v1/files:annotate", Dump(body), "application/json");
        request.WithHeader("Authorization", "Bearer " + token);
        const Json answer = Exchange(m_config, std::move(request), "the annotation");
        const Json& file = FirstResponse(answer, "the annotation");
        // This error concerns the whole file. Errors of single images sit one level deeper, and
        // ReadImageAnswer handles those.
        if (const Json* error = Member(file, "error"); error && error->is_object())
            throw Failure("the annotation: the service could not read the file (" + Text(*error, "message") + ")");
        // The first page of each image answer that has text.
        VisionTextAnnotation annotation;
        // The answer nests two lists of the same name: the outer holds one entry per file, this
        // inner one an entry per image.
        const Json* images = Array(file, "responses");
        for (const Json& image : images ? *images : Json::array()) {
            // An image with an error throws out of the loop, so pages gathered before it are
            // dropped and the whole call fails.
            if (auto read = ReadImageAnswer(image, "the annotation"); read && !read->pages.empty()) {
                annotation.pages.push_back(std::move(read->pages.front()));
                annotation.text += read->text;
            }
        }
        return annotation;
    });
}

}
