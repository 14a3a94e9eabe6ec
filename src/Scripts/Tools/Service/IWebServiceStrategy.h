#pragma once
// The per-endpoint side of a queued request: launches the HTTP request, reads the shared response at once, handles
// the answer. Every routine lets the queue go on when it ends (WebRequestManager::readyToLaunchRequest), on every
// path: answer handled, failed, unreadable, no launcher, stopped, or an error thrown.
// An operation a strategy does not serve raises std::logic_error("not implemented").

#include "Engine/Core/Routine.h"

#include <string>

namespace Corvane::Scripts::Tools::Service {

class IWebServiceStrategy {
public:
    virtual ~IWebServiceStrategy() = default;

    virtual Engine::Routine GetDataRequest(std::string url) = 0;
    virtual Engine::Routine PostDataRequest(std::string url, std::string body) = 0;
    virtual Engine::Routine PutDataRequest(std::string url, std::string body) = 0;
    virtual Engine::Routine DeleteDataRequest(std::string url) = 0;

    // Held in each routine's frame: its end, however it comes, hands the queue on.
    class ReadyToLaunchOnExit {
    public:
        ReadyToLaunchOnExit() = default;
        ~ReadyToLaunchOnExit();
        ReadyToLaunchOnExit(const ReadyToLaunchOnExit&) = delete;
        ReadyToLaunchOnExit& operator=(const ReadyToLaunchOnExit&) = delete;
    };

protected:
    // For operations a strategy does not serve.
    static Engine::Routine NotImplemented(std::string operation);
};

}
