#include "ServiceServer.h"

#include "ContentHost.h"
#include "ExtractionService.h"
#include "SettingsService.h"
#include "SettingsStore.h"
#include "TextRecognizer.h"

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <thread>

namespace QuilboServices {

namespace {

constexpr const char* kExtractionPath = R"(/services/extract-content/from:file)";
constexpr const char* kSettingsGetPath = R"(/mobile-app/config-storage/(.+)/([^/]+))";
constexpr const char* kSettingsPutPath = R"(/mobile-app/config-storage/?)";
constexpr const char* kFontsPath = R"(/Quilbo/fonts/NotoSans_Vesk6/(.*))";

void Write(httplib::Response& response, HttpAnswer answer)
{
    response.status = answer.status;
    response.set_content(std::move(answer.body), answer.contentType.c_str());
}

// Reads the body whatever its declared type: the library would refuse a form-encoded body over 8 KB, and a
// client that sets no type of its own may send JSON under that one. Nothing when it is over `limit` bytes.
std::optional<std::string> ReadBody(const httplib::ContentReader& reader, std::size_t limit)
{
    std::string body;
    bool tooLarge = false;
    bool complete = reader([&](const char* data, std::size_t length) {
        if (body.size() + length > limit) {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    });
    if (!complete || tooLarge)
        return std::nullopt;
    return body;
}

}

struct ServiceServer::Impl {
    ServiceOptions options;
    SettingsStore store;
    SettingsService settings { store };
    TextRecognizer recognizer;
    ExtractionService extraction { recognizer };
    ContentHost content;
    httplib::Server server;
    std::thread thread;
    std::atomic<bool> listenEnded { false };
    int port = -1;

    HttpAnswer TooLarge() const
    {
        return HttpAnswer::Error(
            413, "The body is larger than " + std::to_string(options.maxBodyBytes / (1024 * 1024)) + " MB");
    }

    // The rest of a refused body is still on the connection, so it is not reused.
    void RefuseBody(httplib::Response& response) const
    {
        Write(response, TooLarge());
        response.set_header("Connection", "close");
    }

    explicit Impl(ServiceOptions serviceOptions)
        : options(std::move(serviceOptions))
        , recognizer(options.languageDataFolder)
        , content(options.contentFolder)
    {
    }

    void Route()
    {
        server.set_payload_max_length(options.maxBodyBytes);
        auto seconds = std::chrono::duration_cast<std::chrono::seconds>(options.timeLimit).count();
        server.set_read_timeout(static_cast<time_t>(seconds), 0);
        server.set_write_timeout(static_cast<time_t>(seconds), 0);

        server.Put(kExtractionPath,
            [this](const httplib::Request&, httplib::Response& response, const httplib::ContentReader& reader) {
                Deadline deadline(options.clock, options.timeLimit);
                auto body = ReadBody(reader, options.maxBodyBytes);
                if (!body)
                    return RefuseBody(response);
                Write(response, extraction.Extract(*body, deadline));
            });
        server.Get(kSettingsGetPath, [this](const httplib::Request& request, httplib::Response& response) {
            Write(response, settings.Get(request.matches[1].str()));
        });
        server.Put(kSettingsPutPath,
            [this](const httplib::Request&, httplib::Response& response, const httplib::ContentReader& reader) {
                auto body = ReadBody(reader, options.maxBodyBytes);
                if (!body)
                    return RefuseBody(response);
                Write(response, settings.Put(*body));
            });
        server.Get(kFontsPath, [this](const httplib::Request& request, httplib::Response& response) {
            Write(response, content.Serve(request.matches[1].str()));
        });

        server.set_error_handler(httplib::Server::HandlerWithResponse(
            [this](const httplib::Request&, httplib::Response& response) {
                if (!response.body.empty())
                    return httplib::Server::HandlerResponse::Unhandled;
                HttpAnswer answer = response.status == 413 ? TooLarge()
                    : response.status == 404              ? HttpAnswer::Error(404, "Not found")
                                                          : HttpAnswer::Error(response.status, "Bad request");
                response.set_content(answer.body, answer.contentType.c_str());
                return httplib::Server::HandlerResponse::Handled;
            }));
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
    Stop();
}

bool ServiceServer::Start(std::string& error)
{
    namespace fs = std::filesystem;
    const ServiceOptions& options = impl->options;
    std::error_code fsError;
    fs::create_directories(options.dataFolder, fsError);
    fs::create_directories(options.contentFolder, fsError);
    if (!impl->store.Open((fs::path(options.dataFolder) / "settings.sqlite").string(), error))
        return false;

    impl->Route();
    impl->port = options.port == 0 ? impl->server.bind_to_any_port(options.host.c_str())
        : impl->server.bind_to_port(options.host.c_str(), options.port) ? options.port
                                                                           : -1;
    if (impl->port < 0) {
        error = "could not listen on " + options.host + " port " + std::to_string(options.port);
        return false;
    }
    impl->thread = std::thread([this] {
        impl->server.listen_after_bind();
        impl->listenEnded = true;
    });
    return true;
}

void ServiceServer::Stop()
{
    if (!impl->thread.joinable())
        return;
    // A stop that comes before the accept loop runs would be lost, and the join would wait for ever.
    while (!impl->server.is_running() && !impl->listenEnded)
        std::this_thread::yield();
    impl->server.stop();
    impl->thread.join();
}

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

void ServiceServer::Preload()
{
    impl->recognizer.Preload();
}

}
