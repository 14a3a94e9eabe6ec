#pragma once
// Builds the agent a stored index names. With "AiUsingMistral" on: the key file, then the agent's body file, from
// the AI file server (MistralFileDownloader); off: the agent's entry of DevanaAgentDictionnary.
//
//   auto making = AgentFactory::GetAgentFromIndex(2);
//   Agent agent = co_await making;   // throws: AiServiceNotConfigured, or std::runtime_error for an index of no
//                                    // agent or a body file that is not a Mistral request body
//
// Main thread only; the task resumes there.

#include "Engine/Core/Task.h"
#include "Scripts/Tools/CloudService/AI/Agent.h"

namespace Corvane::Scripts::Tools::CloudService::AI {

class AgentFactory {
public:
    static Engine::Task<Agent> GetAgentFromIndex(int agentIndex);
};

}
