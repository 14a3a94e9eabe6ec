#pragma once
// HTTP requests polled once a frame.
//
// Threads: Send, Cancel, Poll, IsRunning and ReceivedSoFar belong to one thread (the main loop's); completions run
// inside Poll() on that thread, never inside Send(). SendBlocking may be called from any thread (worker requests)
// and shares nothing with the polled requests.
//
//   HttpHandle handle = http.Send(HttpRequest::Get(url), [](const HttpResponse& response) { ... });
//   ... every frame: http.Poll();
//   http.Cancel(handle);  // the completion will not run

#include "Platform/Http/HttpRequest.h"
#include "Platform/Http/HttpResponse.h"

#include <cstdint>
#include <functional>

namespace Platform {

struct HttpHandle {
    uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    friend bool operator==(HttpHandle, HttpHandle) = default;
};

class IHttp {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    virtual ~IHttp() = default;

    virtual HttpHandle Send(HttpRequest request, Completion done) = 0;
    // Stops the request; its completion never runs. Finished or unknown handles are ignored.
    virtual void Cancel(HttpHandle handle) = 0;
    // Moves every running request on and delivers the completions of those that ended.
    virtual void Poll() = 0;
    virtual bool IsRunning(HttpHandle handle) const = 0;
    // The body received so far by a running request, for answers read while they stream in.
    virtual std::string ReceivedSoFar(HttpHandle handle) const = 0;

    // Sends and waits for the end on the calling thread, with the same rules as Send.
    virtual HttpResponse SendBlocking(const HttpRequest& request) = 0;
};

}
