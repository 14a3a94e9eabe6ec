#pragma once
// A scripted HTTP server on 127.0.0.1 and a free port, for protocol tests.
//
// Contract: Start() binds and returns once the server accepts; every request is recorded (method, path, query,
// headers, body) in arrival order; answers come from handlers matched by method and path, else from the scripted
// queue, else 404. A scripted answer may be delayed or never sent (the connection is held until Stop()), or sent
// in chunks (chunked transfer), each held until the test releases it, so that a client reads them one by one.
// Stop() (also the destructor) unblocks held connections and joins the server thread.
//
//   LoopbackServer server;
//   server.Script({200, R"({"ok":true})"});
//   server.Start();  // server.BaseUrl() == "http://127.0.0.1:PORT"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace Tests {

struct RecordedRequest {
    std::string method;
    std::string path;
    std::string query;
    std::multimap<std::string, std::string> headers;
    std::string body;
    std::string Header(const std::string& name) const;
};

struct ScriptedResponse {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::chrono::milliseconds delay { 0 };
    bool neverAnswer = false;
    std::multimap<std::string, std::string> headers;
    // When not empty, the body is these pieces in order (the body above is not sent).
    std::vector<std::string> chunks;
    // Each chunk waits for ReleaseChunks() before it goes.
    bool holdChunks = false;
};

class LoopbackServer {
public:
    using Handler = std::function<ScriptedResponse(const RecordedRequest&)>;

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void Start();
    void Stop();

    int Port() const { return m_port; }
    std::string BaseUrl() const;

    // Answers for requests no handler takes, in order; the last one repeats when the queue runs dry.
    void Script(ScriptedResponse response);
    // A handler for one method and exact path (without the query).
    void On(const std::string& method, const std::string& path, Handler handler);

    // Lets `count` more held chunks go, over all requests.
    void ReleaseChunks(size_t count = 1);
    // The chunks written so far, over all requests.
    size_t ChunksSent() const;

    std::vector<RecordedRequest> Requests() const;
    size_t RequestCount() const;
    // Waits (real time, bounded) until at least n requests arrived; for tests whose client runs on its own thread.
    bool WaitForRequests(size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

private:
    void Serve(const httplib::Request& request, httplib::Response& response);

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<RecordedRequest> m_requests;
    std::deque<ScriptedResponse> m_script;
    std::optional<ScriptedResponse> m_lastScripted;
    std::map<std::pair<std::string, std::string>, Handler> m_handlers;
    bool m_stopping = false;
    size_t m_chunksReleased = 0;
    size_t m_chunksHeldSent = 0;
    size_t m_chunksSent = 0;
};

}
