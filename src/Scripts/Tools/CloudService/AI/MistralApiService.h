#pragma once
// Speaks the Mistral chat-completions protocol for one agent.
// - GetAccessToken(): the key is the member "key" of the agent's key file text; a text that is not a JSON object
//   with a text "key" gives "Error".
// - PostMessage(text, mode): the agent's body with its second message's content "<<<" + text + ">>>" (+ "[/INST]"
//   when "AiTokenControl" is on) and "stream" as asked, POSTed as JSON with the key as bearer token. Whole: the
//   answer's choices[0].message.content, else "Error". Streamed: response() grows frame by frame with the
//   choices[0].delta.content of each server-sent event as it completes; "[DONE]" and events that are not JSON
//   add nothing; at the end a failed transfer gives "Error".
// The key stays in memory; neither it nor the text is logged.

#include "Scripts/Tools/CloudService/AI/Agent.h"
#include "Scripts/Tools/CloudService/AI/IApiService.h"

namespace Corvane::Scripts::Tools::CloudService::AI {

class MistralApiService final : public IApiService {
public:
    explicit MistralApiService(Agent agent);

    Engine::Routine GetAccessToken() override;
    Engine::Routine PostMessage(std::string messageToSend, AnswerMode mode) override;

    Agent agent;

private:
    // The request's JSON text; nothing when the agent has no Mistral body.
    std::optional<std::string> BuildBody(const std::string& messageToSend, AnswerMode mode) const;
};

}
