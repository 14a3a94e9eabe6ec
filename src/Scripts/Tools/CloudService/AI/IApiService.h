#pragma once
// The service that speaks to one agent, as frame-stepped routines the caller starts on its own component (so
// they stop with it). The caller starts GetAccessToken(), waits until accessToken() is set or response() is
// "Error", starts PostMessage(text, mode), then watches response() and isDoneReceiving():
//
//   response()  none before an answer; "Error" after a failed request (kError); otherwise the answer text,
//               complete once isDoneReceiving() and, while a streamed answer arrives, the part received so far.
//
// Every request is bounded in time (AiServiceConfig::RequestBound) and ends as "Error" when the bound passes.
// Stopping a routine cancels its request; the routines use the service, so they are stopped before it goes.
// Main thread only.

#include "Engine/Core/Routine.h"

#include <optional>
#include <string>

namespace Corvane::Scripts::Tools::CloudService::AI {

// Whether the answer is asked for as a stream, shown as it arrives.
enum class AnswerMode { Whole, Streamed };

class IApiService {
public:
    static constexpr const char* kError = "Error";

    virtual ~IApiService() = default;

    virtual Engine::Routine GetAccessToken() = 0;
    virtual Engine::Routine PostMessage(std::string messageToSend, AnswerMode mode) = 0;

    const std::optional<std::string>& accessToken() const { return m_accessToken; }
    void SetAccessToken(std::optional<std::string> token) { m_accessToken = std::move(token); }
    bool isDoneReceiving() const { return m_isDoneReceiving; }
    void SetIsDoneReceiving(bool done) { m_isDoneReceiving = done; }
    const std::optional<std::string>& response() const { return m_response; }
    void SetResponse(std::optional<std::string> text) { m_response = std::move(text); }

    bool HasFailed() const { return m_response == kError; }

private:
    // The token (or key) that lets the service send: memory only.
    std::optional<std::string> m_accessToken;
    bool m_isDoneReceiving = false;
    std::optional<std::string> m_response;
};

}
