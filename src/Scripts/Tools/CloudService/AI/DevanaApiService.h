#pragma once
// Speaks the Devana conversation protocol for one agent, with the agent's API key as bearer token.
// - GetAccessToken(): GET the token endpoint; accessToken() = the member "token" of the answer. A failed request,
//   or an answer that is not a JSON object with a text "token", gives "Error". The token is never logged.
// - PostMessage(text, mode): POST {"client_token", "messages": [{"role": "user", "content": "<<<" + text + ">>>"}],
//   "stream": true, "custom": [{"disableAutomaticIdentity": true}]}. response() is the answer text as received:
//   whole (done a frame after it came), or streamed, growing frame by frame; a failed request gives "Error".

#include "Scripts/Tools/CloudService/AI/Agent.h"
#include "Scripts/Tools/CloudService/AI/IApiService.h"

namespace Corvane::Scripts::Tools::CloudService::AI {

class DevanaApiService final : public IApiService {
public:
    explicit DevanaApiService(Agent agent);

    Engine::Routine GetAccessToken() override;
    Engine::Routine PostMessage(std::string messageToSend, AnswerMode mode) override;

    Agent agent;
};

}
