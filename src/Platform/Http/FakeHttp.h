#pragma once
// Test double: records every request and answers from a handler, delivering the answer at the next Poll() as the
// real client does. Without a handler every request ends as a connection error with status "0".

#include "Platform/Http/IHttp.h"

#include <map>
#include <mutex>
#include <vector>

namespace Platform {

class FakeHttp final : public IHttp {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    void SetHandler(Handler handler);
    // While held, requests stay running (ReceivedSoFar gives the partial body) until released.
    void HoldAnswers(bool hold);
    void SetPartialBody(HttpHandle handle, std::string body);

    std::vector<HttpRequest> Requests() const;

    HttpHandle Send(HttpRequest request, Completion done) override;
    void Cancel(HttpHandle handle) override;
    void Poll() override;
    bool IsRunning(HttpHandle handle) const override;
    std::string ReceivedSoFar(HttpHandle handle) const override;
    HttpResponse SendBlocking(const HttpRequest& request) override;

    static HttpResponse Answer(int status, std::string body);

private:
    struct Pending {
        HttpRequest request;
        Completion done;
        std::string partial;
    };

    HttpResponse Respond(const HttpRequest& request);

    mutable std::mutex m_mutex; // SendBlocking may come from worker threads
    Handler m_handler;
    std::vector<HttpRequest> m_requests;
    std::map<uint64_t, Pending> m_pending;
    uint64_t m_nextId = 1;
    bool m_hold = false;
};

}
