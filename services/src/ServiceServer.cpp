/*
 * Joins the extraction, settings, font and Amazon services behind one HTTP server and runs its
 * accept loop on a thread of its own. A route handler hands the body or path to a service, which
 * returns an HttpAnswer for Write to copy into the library's response. Routes with a body go
 * through WithBody, which counts the bytes and answers 413 or 408 itself before a service sees
 * them. Start opens the database, reads the Amazon keys, sets the routes, binds and then starts
 * the thread. Stop ends the loop and joins it. Handlers share Impl, so what they change there is
 * atomic or locked.
 */
#include "ServiceServer.h"

#include "AwsKeyFile.h"
#include "AwsStandIns.h"
#include "ContentHost.h"
#include "ExtractionService.h"
#include "GuardedHttpServer.h"
#include "RecognitionSlots.h"
#include "SettingsService.h"
#include "SettingsStore.h"
#include "TextRecognizer.h"

#include <httplib.h>

#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>
#include <filesystem>
#include <thread>

namespace QuilboServices {

namespace {

constexpr const char* kExtractionPath = R"(/services/extract-content/from:file)";
// The first group is greedy and takes all but the last segment, so a device identifier may itself
// hold slashes: ".../config-storage/a/b/c" gives "a/b". The last segment must be there for the
// route to match, but its value is not used.
constexpr const char* kSettingsGetPath = R"(/mobile-app/config-storage/(.+)/([^/]+))";
constexpr const char* kSettingsPutPath = R"(/mobile-app/config-storage/?)";
// The group may be empty, so a request for the bare folder also reaches the content host.
constexpr const char* kFontsPath = R"(/Quilbo/fonts/NotoSans_Vesk6/(.*))";
constexpr const char* kPollyVoicesPath = "/v1/voices";
constexpr const char* kPollySpeechPath = "/v1/speech";
// JSON 1.1 calls share this one path; what tells them apart is the X-Amz-Target header, which
// LogAmazon therefore records.
constexpr const char* kAwsJsonPath = "/";

// Takes the answer by value so that its body, which may be large, can be moved into the response
// instead of copied.
void Write(httplib::Response& response, HttpAnswer answer)
{
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers)
        response.set_header(name, value);
    response.set_content(std::move(answer.body), answer.contentType.c_str());
}

// Copies what a signature covers out of the library's request. The body comes as a separate
// argument because these routes read it through a content reader. Repeated headers stay separate
// pairs here; SignatureV4Check::CanonicalRequest joins them.
SignedRequest SignedRequestOf(const httplib::Request& request, std::string body)
{
    SignedRequest signedRequest { request.method, request.path, {}, {}, std::move(body) };
    for (const auto& [name, value] : request.params)
        signedRequest.query.emplace_back(name, value);
    for (const auto& [name, value] : request.headers)
        signedRequest.headers.emplace_back(name, value);
    return signedRequest;
}

enum class BodyRead { Complete, TooLarge, Incomplete };

// Reads the body whatever its declared type: the library would refuse a form-encoded body over 8 KB, and a
// client that sets no type of its own may send JSON under that one. A chunked body is counted as it comes.
BodyRead ReadBody(const httplib::ContentReader& reader, std::size_t limit, std::string& body)
{
    bool tooLarge = false;
    bool complete = reader([&](const char* data, std::size_t length) {
        // Tested before the append, so the buffer never grows past the limit. A body of exactly
        // the limit passes: with a limit of 100 and 90 bytes held, a piece of 10 is taken and one
        // of 11 is refused.
        if (body.size() + length > limit) {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    });
    // Returning false from the callback also makes the reader report failure, so tooLarge must be
    // tested first; otherwise an oversized body would be answered as one that did not arrive.
    return tooLarge ? BodyRead::TooLarge : complete ? BodyRead::Complete : BodyRead::Incomplete;
}

ConnectionLimits LimitsOf(const ServiceOptions& options)
{
    ConnectionLimits limits;
    limits.workers = options.connectionWorkers;
    limits.readLimit = options.requestReadLimit;
    limits.maxBodyBytes = options.maxBodyBytes;
    return limits;
}

}

// Member order matters here, because members are built from top to bottom. The options come first
// since the recogniser, the slots, the content host and the server's limits are built from them,
// and the extraction service follows the two members it is given.
struct ServiceServer::Impl {
    ServiceOptions options;
    SettingsStore store;
    SettingsService settings { store };
    TextRecognizer recognizer;
    RecognitionSlots recognitionSlots;
    ExtractionService extraction { recognizer, recognitionSlots };
    ContentHost content;
    // Null until Start has read the key file. The Amazon routes dereference it without a test, so
    // it must be set before the server listens.
    std::unique_ptr<AwsStandIns> aws;
    // Guards amazonLog, which handlers append to on the server's threads while AmazonRequests
    // copies it on the caller's.
    mutable std::mutex amazonLogMutex;
    std::deque<AmazonRequest> amazonLog;

    void LogAmazon(const httplib::Request& request, const std::string& body)
    {
        std::lock_guard lock(amazonLogMutex);
        amazonLog.push_back({ request.path, request.get_header_value("X-Amz-Target"), body });
        // Drops the oldest entry once the new one is in: with 256 held, the next makes 257 and the
        // front one goes.
        if (amazonLog.size() > kAmazonLogLength)
            amazonLog.pop_front();
    }
    GuardedHttpServer server { LimitsOf(options) };
    std::thread thread;
    // Set when the accept loop has returned, for whatever reason. Stop needs it so as not to wait
    // for a server that will not run again.
    std::atomic<bool> listenEnded { false };
    std::atomic<int> extractionRequests { 0 };
    // Negative until Start has bound. Written before the serving thread starts, so it needs no
    // lock.
    int port = -1;

    HttpAnswer TooLarge() const
    {
        // The limit is given in whole megabytes: the default of 26,214,400 bytes divided by
        // 1,048,576 reads as "25 MB".
        return HttpAnswer::Error(
            413, "The body is larger than " + std::to_string(options.maxBodyBytes / (1024 * 1024)) + " MB");
    }

    // The rest of a refused body is still on the connection, so it is not reused.
    void RefuseBody(BodyRead read, httplib::Response& response) const
    {
        if (read == BodyRead::TooLarge) {
            Write(response, TooLarge());
        } else {
            std::fprintf(stderr, "quilbo-services: a request body was cut short or did not arrive within %lld ms\n",
                static_cast<long long>(options.requestReadLimit.count()));
            Write(response, HttpAnswer::Error(408, "The body did not arrive in time"));
        }
        response.set_header("Connection", "close");
    }

    // Reads the body and answers the handler's answer to it, or the refusal.
    template <typename Handle>
    void WithBody(const httplib::ContentReader& reader, httplib::Response& response, Handle handle)
    {
        // The body lives in this call and is passed on as a modifiable string, so a handler may
        // move it away; nothing reads it after the handler returns.
        std::string body;
        BodyRead read = ReadBody(reader, options.maxBodyBytes, body);
        if (read != BodyRead::Complete)
            return RefuseBody(read, response);
        Write(response, handle(body));
    }

    explicit Impl(ServiceOptions serviceOptions)
        : options(std::move(serviceOptions))
        , recognizer(options.languageDataFolder)
        , recognitionSlots(options.maxRecognitions)
        , content(options.contentFolder)
    {
    }

    void Route()
    {
        // Gives a body that the server itself finds too large the same 413 and closed connection
        // as one that ReadBody counts past the limit.
        server.SetTooLargeAnswer([this](httplib::Response& response) { RefuseBody(BodyRead::TooLarge, response); });
        server.Put(kExtractionPath,
            [this](const httplib::Request&, httplib::Response& response, const httplib::ContentReader& reader) {
                // Counted before the body is read, so requests refused for their body are
                // included.
                ++extractionRequests;
                Deadline deadline(options.clock, options.timeLimit);
                WithBody(reader, response, [&](const std::string& body) { return extraction.Extract(body, deadline); });
            });
        server.Get(kSettingsGetPath, [this](const httplib::Request& request, httplib::Response& response) {
            Write(response, settings.Get(request.matches[1].str()));
        });
        server.Put(kSettingsPutPath,
            [this](const httplib::Request&, httplib::Response& response, const httplib::ContentReader& reader) {
                WithBody(reader, response, [&](const std::string& body) { return settings.Put(body); });
            });
        server.Get(kFontsPath, [this](const httplib::Request& request, httplib::Response& response) {
            Write(response, content.Serve(request.matches[1].str()));
        });
        server.Get(kPollyVoicesPath, [this](const httplib::Request& request, httplib::Response& response) {
            Write(response, aws->Polly(SignedRequestOf(request, {}), AwsStandIns::PollyOperation::DescribeVoices));
        });
        server.Post(kPollySpeechPath,
            [this](const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader) {
                WithBody(reader, response, [&](std::string& body) {
                    // Must come before the next statement, which moves the body into the signed
                    // request and would leave nothing to log.
                    LogAmazon(request, body);
                    return aws->Polly(SignedRequestOf(request, std::move(body)),
                        AwsStandIns::PollyOperation::SynthesizeSpeech);
                });
            });
        server.Post(kAwsJsonPath,
            [this](const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader) {
                WithBody(reader, response, [&](std::string& body) {
                    LogAmazon(request, body);
                    return aws->Json11(SignedRequestOf(request, std::move(body)));
                });
            });

        server.set_error_handler(httplib::Server::HandlerWithResponse(
            [this](const httplib::Request&, httplib::Response& response) {
                // An answer that already has a body was written by a handler and keeps its own
                // message. Only bare error statuses, such as the 404 for a path without a route,
                // are given one below.
                if (!response.body.empty())
                    return httplib::Server::HandlerResponse::Unhandled;
                HttpAnswer answer = response.status == 413 ? TooLarge()
                    : response.status == 404              ? HttpAnswer::Error(404, "Not found")
                                                          : HttpAnswer::Error(response.status, "Bad request");
                response.set_content(answer.body, answer.contentType.c_str());
                return httplib::Server::HandlerResponse::Handled;
            }));
        // Answers an exception that leaves a handler with a fixed text, so its details do not
        // reach the client.
        server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
            Write(response, HttpAnswer::Error(500, "The request failed"));
        });
    }
};

ServiceServer::ServiceServer(ServiceOptions options)
    : impl(std::make_unique<Impl>(std::move(options)))
{
}

ServiceServer::~ServiceServer()
{
    // Must run before impl is destroyed: the thread uses the members of Impl, and destroying a
    // std::thread that is still joinable ends the program.
    Stop();
}

bool ServiceServer::Start(std::string& error)
{
    namespace fs = std::filesystem;
    const ServiceOptions& options = impl->options;
    std::error_code fsError;
    // The error code keeps this from throwing. A data folder that could not be made shows up as a
    // failure to open the database in it.
    fs::create_directories(options.dataFolder, fsError);
    fs::create_directories(options.contentFolder, fsError);
    if (!impl->store.Open((fs::path(options.dataFolder) / "settings.sqlite").string(), error))
        return false;
    // Stays empty when no file is named, which is not an error: the server still starts. A file
    // that is named but cannot be loaded stops the start.
    std::optional<AwsKeyPair> keys;
    if (!options.awsCredentialsFile.empty()) {
        keys = AwsKeyFile::Load(options.awsCredentialsFile, error);
        if (!keys)
            return false;
    }
    impl->aws = std::make_unique<AwsStandIns>(std::move(keys), options.apertiumProgram, options.translationTimeLimit);

    impl->Route();
    impl->port = impl->server.Bind(options.host, options.port);
    if (impl->port < 0) {
        error = "could not listen on " + options.host + " port " + std::to_string(options.port);
        return false;
    }
    // Started last, when the port is bound and the routes are set, so that connections can be made
    // as soon as Start returns.
    impl->thread = std::thread([this] {
        impl->server.listen_after_bind();
        impl->listenEnded = true;
    });
    return true;
}

void ServiceServer::Stop()
{
    // True both before a successful Start and after an earlier Stop, so the destructor may call
    // this again.
    if (!impl->thread.joinable())
        return;
    // A stop that comes before the accept loop runs would be lost, and the join would wait for ever.
    while (!impl->server.is_running() && !impl->listenEnded)
        std::this_thread::yield();
    impl->server.stop();
    impl->thread.join();
}

int ServiceServer::ExtractionRequests() const { return impl->extractionRequests; }

int ServiceServer::Port() const
{
    return impl->port;
}

std::string ServiceServer::BaseUrl() const
{
    std::string host = impl->options.host.find(':') != std::string::npos ? "[" + impl->options.host + "]"
                                                                          : impl->options.host;
    return "http://" + host + ":" + std::to_string(impl->port);
}

std::vector<AmazonRequest> ServiceServer::AmazonRequests() const
{
    // The copy is made under the lock, so the caller gets a snapshot that later requests do not
    // change.
    std::lock_guard lock(impl->amazonLogMutex);
    return { impl->amazonLog.begin(), impl->amazonLog.end() };
}

void ServiceServer::Preload()
{
    impl->recognizer.Preload();
}

}
