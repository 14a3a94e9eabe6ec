/*
 * Runs the two steps of a Devana exchange as coroutines that report only through the response,
 * token and done flag of the base class. The first trades the agent's key for a conversation
 * token, and the second puts that token in the message body while the key goes in the header
 * again. Only the second raises the done flag, after the final response is set, so a watcher that
 * sees it can read the response as final. A failed first step shows only in the response.
 */
#include "Scripts/Tools/CloudService/AI/DevanaApiService.h"

#include "Engine/Core/Debug.h"
#include "Platform/Json/JsonParse.h"
#include "Scripts/Tools/CloudService/AI/AiRequest.h"
#include "Scripts/Tools/CloudService/AI/AiServiceConfig.h"
#include "Scripts/Tools/CloudService/AI/DevanaConfig.h"

namespace Corvane::Scripts::Tools::CloudService::AI {

namespace {

using Json = nlohmann::ordered_json;

}

DevanaApiService::DevanaApiService(Agent agentToUse)
    : agent(std::move(agentToUse))
{
}

Engine::Routine DevanaApiService::GetAccessToken()
{
    const std::string url = DevanaConfig::GetUrlFor(DevanaConfig::Method::AUTH);
    if (!AiServiceConfig::IsUsableAddress(url)) {
        Engine::Debug::LogError("Devana: \"devanaApiUrl\" is not an https address; nothing is sent");
        SetResponse(kError);
        co_return;
    }
    auto get = Platform::HttpRequest::Get(url);
    get.WithHeader("Authorization", "Bearer " + agent.ApiKey);
    AiRequest request(std::move(get));
    // The lambda may capture by reference because the request lives in the coroutine frame, which
    // outlasts the wait.
    Engine::WaitUntil answered([&request] { return request.IsDone(); });
    co_await answered;
    if (!request.Response().Succeeded()) {
        Engine::Debug::LogError("Devana: the token request failed ({0})", request.FailureText());
        SetResponse(kError);
        co_return;
    }
    // The token pointer below points into this object, so it must stay alive until the token is
    // copied out. The member is tested first because reading an absent key of a const JSON object
    // is undefined.
    const auto answer = Platform::JsonParse::TryParseObject(request.Response().body, "Devana token answer");
    const Json* token = answer && answer->contains("token") ? &(*answer)["token"] : nullptr;
    if (!token || !token->is_string() || token->get<std::string>().empty()) {
        Engine::Debug::LogError("Devana: the token answer is not a JSON object with a \"token\"");
        SetResponse(kError);
        co_return;
    }
    SetAccessToken(token->get<std::string>());
}

Engine::Routine DevanaApiService::PostMessage(std::string messageToSend, AnswerMode mode)
{
    const std::string url = DevanaConfig::GetUrlFor(DevanaConfig::Method::POST);
    // Without a token the dereference below would be invalid, so calling this before the token
    // step has succeeded ends at once as an error.
    if (!accessToken() || !AiServiceConfig::IsUsableAddress(url)) {
        Engine::Debug::LogError("Devana: nothing sent: {0}", accessToken() ? "\"devanaApiUrl\" is not an https address" : "no token");
        SetResponse(kError);
        SetIsDoneReceiving(true);
        co_return;
    }
    Json body = Json::object();
    body["client_token"] = *accessToken();
    body["messages"] = Json::array({ Json { { "role", "user" }, { "content", "<<<" + messageToSend + ">>>" } } });
    body["stream"] = true;
    body["custom"] = Json::array({ Json { { "disableAutomaticIdentity", true } } });
    // The replace handler turns invalid UTF-8 into replacement characters; the default handler
    // would throw out of the routine.
    auto post = Platform::HttpRequest::PostRaw(url, body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
    post.WithHeader("Authorization", "Bearer " + agent.ApiKey);
    AiRequest request(std::move(post));

    while (!request.IsDone()) {
        // In whole mode the response keeps its earlier value until the transfer ends.
        if (mode == AnswerMode::Streamed)
            SetResponse(request.ReceivedSoFar());
        co_await Engine::NextFrame {};
    }
    if (!request.Response().Succeeded()) {
        Engine::Debug::LogError("Devana: the message request failed ({0})", request.FailureText());
        // This also replaces any part of a streamed answer that was already shown.
        SetResponse(kError);
    } else {
        SetResponse(request.Response().body);
        // As the whole answer: done in the frame after it is set.
        if (mode == AnswerMode::Whole)
            co_await Engine::NextFrame {};
    }
    SetIsDoneReceiving(true);
}

}
