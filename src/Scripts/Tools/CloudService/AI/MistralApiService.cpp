/*
 * Turns an agent's key file text and stored body into one chat request and its answer into plain
 * text. The key step only parses text the agent already holds, but it must succeed before a
 * message can be posted. Posting then follows one of two paths: a whole answer is parsed once at
 * the end, while a streamed one passes through the event parser, and its text pieces are appended
 * to a growing response. Each path sets the final response before raising the done flag.
 */
#include "Scripts/Tools/CloudService/AI/MistralApiService.h"

#include "Engine/Core/Debug.h"
#include "Platform/Json/JsonParse.h"
#include "Scripts/Tools/CloudService/AI/AiRequest.h"
#include "Scripts/Tools/CloudService/AI/AiServiceConfig.h"
#include "Scripts/Tools/CloudService/AI/MistralConfig.h"
#include "Scripts/Tools/CloudService/AI/MistralRequestBody.h"
#include "Scripts/Tools/CloudService/AI/ServerSentEventParser.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"

namespace Corvane::Scripts::Tools::CloudService::AI {

namespace {

using Json = nlohmann::ordered_json;

// choices[0].<part>.content of an answer or chunk, when it is text.
std::optional<std::string> ContentOf(const std::string& text, const char* part)
{
    // With part "delta", {"choices":[{"delta":{"content":"Hi"}}]} gives "Hi", while a chunk whose
    // delta holds only a role gives nothing. Each level is type-checked before it is entered, so
    // an unexpected shape gives nothing instead of a JSON exception.
    auto json = Platform::JsonParse::TryParseObject(text, "Mistral answer");
    if (!json)
        return std::nullopt;
    auto choices = json->find("choices");
    if (choices == json->end() || !choices->is_array() || choices->empty() || !(*choices)[0].is_object())
        return std::nullopt;
    const Json& choice = (*choices)[0];
    auto holder = choice.find(part);
    if (holder == choice.end() || !holder->is_object())
        return std::nullopt;
    auto content = holder->find("content");
    if (content == holder->end() || !content->is_string())
        return std::nullopt;
    return content->get<std::string>();
}

void AppendDeltas(const std::vector<std::string>& events, std::string& text)
{
    for (const std::string& data : events) {
        // The end marker is not JSON, so it is skipped before it reaches the JSON parser.
        if (data == "[DONE]")
            continue;
        if (auto delta = ContentOf(data, "delta"))
            text += *delta;
    }
}

}

MistralApiService::MistralApiService(Agent agentToUse)
    : agent(std::move(agentToUse))
{
}

Engine::Routine MistralApiService::GetAccessToken()
{
    // ApiKey holds the whole key file text here, not the bare key, so it must be parsed before it
    // can serve as a bearer token.
    const auto keyFile = Platform::JsonParse::TryParseObject(agent.ApiKey, "Mistral key file");
    const Json* key = keyFile && keyFile->contains("key") ? &(*keyFile)["key"] : nullptr;
    if (!key || !key->is_string() || key->get<std::string>().empty()) {
        Engine::Debug::LogError("Mistral: the key file is not a JSON object with a \"key\"; nothing is sent");
        SetResponse(kError);
        co_return;
    }
    SetAccessToken(key->get<std::string>());
}

std::optional<std::string> MistralApiService::BuildBody(const std::string& messageToSend, AnswerMode mode) const
{
    // The cast gives null both for an agent without a body and for one with another service's
    // body. The size test protects the index used below, since the body's fields are public and
    // need not come from the checked parser.
    const auto* stored = dynamic_cast<const MistralRequestBody*>(agent.RequestBody.get());
    if (!stored || stored->messages.size() <= MistralRequestBody::kTextMessage)
        return std::nullopt;
    // Work on a copy: the agent's stored body keeps its original second message, and each request
    // starts from it.
    MistralRequestBody body = *stored;
    std::string& content = body.messages[MistralRequestBody::kTextMessage].content;
    content = "<<<" + messageToSend + ">>>";
    if (Storage::SettingsAccess::TryGetBool("AiTokenControl"))
        content += "[/INST]";
    // The caller's mode overrides whatever the body file says about streaming.
    body.stream = mode == AnswerMode::Streamed;
    return body.ToJsonText();
}

Engine::Routine MistralApiService::PostMessage(std::string messageToSend, AnswerMode mode)
{
    const std::string url = MistralConfig::GetUrlFor(MistralConfig::Method::POST, AgentType::Undefined);
    const auto body = BuildBody(messageToSend, mode);
    // The message below names the first missing item in the order body, key, address.
    if (!body || !accessToken() || !AiServiceConfig::IsUsableAddress(url)) {
        Engine::Debug::LogError("Mistral: nothing sent: {0}", !body ? "the agent has no request body" : !accessToken() ? "no key" : "\"mistralApiUrl\" is not an https address");
        SetResponse(kError);
        SetIsDoneReceiving(true);
        co_return;
    }
    auto post = Platform::HttpRequest::PostRaw(url, *body, "application/json");
    post.WithHeader("Authorization", "Bearer " + *accessToken());
    AiRequest request(std::move(post));

    if (mode == AnswerMode::Whole) {
        Engine::WaitUntil answered([&request] { return request.IsDone(); });
        co_await answered;
        std::optional<std::string> content;
        if (request.Response().Succeeded())
            content = ContentOf(request.Response().body, "message");
        if (!request.Response().Succeeded())
            Engine::Debug::LogError("Mistral: the request failed ({0})", request.FailureText());
        else if (!content)
            Engine::Debug::LogError("Mistral: the answer holds no choices[0].message.content");
        // An answer whose content is an empty string still counts as an answer; only absent
        // content becomes the error text.
        SetResponse(content ? *content : std::string(kError));
        SetIsDoneReceiving(true);
        co_return;
    }

    // An empty text replaces none, or an earlier result, before the first piece arrives.
    SetResponse(std::string());
    ServerSentEventParser events;
    std::string text;
    size_t read = 0;
    while (!request.IsDone()) {
        const std::string received = request.ReceivedSoFar();
        // The received text is cumulative, so read counts the bytes already parsed. If it grows
        // from 10 to 25 bytes, only bytes 10 to 24 are fed; feeding all of it would repeat text.
        if (received.size() > read) {
            AppendDeltas(events.Feed(std::string_view(received).substr(read)), text);
            read = received.size();
            SetResponse(text);
        }
        co_await Engine::NextFrame {};
    }
    if (!request.Response().Succeeded()) {
        Engine::Debug::LogError("Mistral: the streamed request failed ({0})", request.FailureText());
        SetResponse(kError);
    } else {
        // Bytes that arrive between the last poll and completion are seen only here. With 25 bytes
        // read and a body of 40, the last 15 are still to be fed.
        const std::string& whole = request.Response().body;
        if (whole.size() > read)
            AppendDeltas(events.Feed(std::string_view(whole).substr(read)), text);
        // This must follow the remaining bytes, because it closes an event that the stream left
        // without its blank line.
        AppendDeltas(events.Finish(), text);
        SetResponse(text);
    }
    SetIsDoneReceiving(true);
}

}
