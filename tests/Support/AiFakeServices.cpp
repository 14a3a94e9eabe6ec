/*
 * Answers the app's AI requests from one loopback server, with the routes registered in the
 * constructor. Each handler passes through Answer, which returns a scripted reply for the path if
 * there is one and otherwise runs the handler's own code: check the credentials, then build the
 * reply. Environment and InstallSettings turn the server's base address and the fake keys into the
 * app's settings, so Start comes before them. Both chat handlers strip the frame from the user's
 * text and answer with simplify of it.
 */
#include "Support/AiFakeServices.h"

#include "App/PlatformSetup.h"
#include "Platform/Base64/Base64.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Configuration/Secrets.h"
#include "Platform/Environment/Environment.h"
#include "Platform/Services/PlatformServices.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace Tests {

namespace {

using Json = nlohmann::ordered_json;

// Drives both the body file routes and the key variables, so an agent added here gets both.
const char* const kAgents[] = { "DEV01", "COG01", "COG02", "COG03" };

// The reason travels as JSON, for example {"message":"Unauthorized"}.
ScriptedResponse Refused(int status, const std::string& why) { return { status, Json { { "message", why } }.dump() }; }

std::optional<Json> Parsed(const std::string& text)
{
    // The false turns parse exceptions off; bad text then gives a discarded value, which becomes
    // nullopt for the handler to refuse.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded())
        return std::nullopt;
    return json;
}

}

AiFakeServices::AiFakeServices()
{
    // The handlers capture this, so the object must stay at its address for as long as the server
    // can call them.
    server.On("GET", kKeyPath, [this](const RecordedRequest& request) { return FileServer(request); });
    for (const char* agent : kAgents)
        server.On("GET", std::string("/files/") + agent + ".json", [this](const RecordedRequest& request) { return FileServer(request); });
    server.On("POST", kMistralPath, [this](const RecordedRequest& request) { return Mistral(request); });
    server.On("GET", kDevanaTokenPath, [this](const RecordedRequest& request) { return DevanaToken(request); });
    server.On("POST", kDevanaMessagePath, [this](const RecordedRequest& request) { return DevanaMessage(request); });
}

void AiFakeServices::Start() { server.Start(); }

std::map<std::string, std::string> AiFakeServices::Environment(double boundSeconds) const
{
    // The addresses are prefixes of the routes: "/mistral" is followed by "/v1/chat/completions"
    // in the request. The bound is written as a decimal text, so 600 becomes "600.000000".
    const std::string base = server.BaseUrl();
    std::map<std::string, std::string> table { { "QUILBO_AI_FILE_SERVER_URL", base + "/files/" },
        { "QUILBO_MISTRAL_API_URL", base + "/mistral" }, { "QUILBO_DEVANA_API_URL", base + "/devana/" },
        { "QUILBO_AI_REQUEST_TIMEOUT_SECONDS", std::to_string(boundSeconds) }, { "QUILBO_AI_FILE_SERVER_USER", kUser },
        { "QUILBO_AI_FILE_SERVER_PASSWORD", kPassword } };
    for (const char* agent : kAgents)
        table[std::string("QUILBO_DEVANA_KEY_") + agent] = kDevanaKey;
    return table;
}

void AiFakeServices::InstallSettings(double boundSeconds, const std::map<std::string, std::string>& changes) const
{
    auto table = Environment(boundSeconds);
    // A change replaces the entry of the same name or adds a new one. It is applied before the
    // table is used, so it reaches the configuration and the secrets alike.
    for (const auto& [name, value] : changes)
        table[name] = value;
    const auto environment = Platform::Environment::FromTable(table);
    Platform::PlatformServices::SetConfig(std::make_unique<Platform::Configuration>(Platform::Configuration::Load(
        std::filesystem::path(QUILBO_SOURCE_DIR) / "Resources" / "config.json", App::Identity(), environment)));
    Platform::PlatformServices::SetBuildSecrets(std::make_unique<Platform::Secrets>(App::Identity(), environment));
}

void AiFakeServices::InstallNoSecrets()
{
    Platform::PlatformServices::SetBuildSecrets(std::make_unique<Platform::Secrets>(App::Identity(), Platform::Environment::FromTable({})));
}

std::string AiFakeServices::Unframed(const std::string& content)
{
    // The closing mark is cut first because it stands after the frame and would hide the ">>>".
    // "<<<Le chat dort.>>>[/INST]" loses 7 characters, then 3 at each end, leaving "Le chat
    // dort.". Text without a frame comes back unchanged.
    std::string text = content;
    if (text.ends_with("[/INST]"))
        text.resize(text.size() - 7);
    if (text.starts_with("<<<") && text.ends_with(">>>") && text.size() >= 6)
        text = text.substr(3, text.size() - 6);
    return text;
}

std::vector<std::string> AiFakeServices::MistralEvents(const std::vector<std::string>& pieces)
{
    std::vector<std::string> events;
    for (const std::string& piece : pieces) {
        Json chunk { { "id", "cmpl-1" }, { "object", "chat.completion.chunk" },
            { "choices", Json::array({ Json { { "index", 0 }, { "delta", Json { { "content", piece } } } } }) } };
        // The blank line ends a server-sent event; without it the reader would join this event to
        // the next.
        events.push_back("data: " + chunk.dump() + "\n\n");
    }
    events.push_back("data: [DONE]\n\n");
    return events;
}

std::vector<std::string> AiFakeServices::MistralStream(const std::string& answer)
{
    std::vector<std::string> words;
    // Each piece keeps its trailing space, so the pieces joined give the answer back exactly. In
    // "Le chat dort." the first space is at 2, so the piece is "Le " and the next starts at 3;
    // then come "chat " and "dort.". An empty answer gives no pieces, only the final "[DONE]".
    for (size_t start = 0; start < answer.size();) {
        const size_t space = answer.find(' ', start);
        const size_t end = space == std::string::npos ? answer.size() : space + 1;
        words.push_back(answer.substr(start, end - start));
        start = end;
    }
    return MistralEvents(words);
}

ScriptedResponse AiFakeServices::Answer(const std::string& path, const std::function<ScriptedResponse()>& own) const
{
    // A scripted reply is returned without calling own, so the credential check is skipped too.
    auto found = answersInstead.find(path);
    return found != answersInstead.end() ? found->second : own();
}

ScriptedResponse AiFakeServices::FileServer(const RecordedRequest& request) const
{
    return Answer(request.path, [&] {
        if (request.Header("Authorization") != "Basic " + Platform::Base64::Encode(std::string(kUser) + ":" + kPassword))
            return Refused(401, "Unauthorized");
        if (request.path == kKeyPath)
            return ScriptedResponse { 200, Json { { "key", kMistralKey } }.dump() };
        // Cuts the agent out of the path: 7 characters of "/files/" in front and 5 of ".json"
        // behind. "/files/DEV01.json" has 17, leaving 17 - 7 - 5 = 5, "DEV01".
        const std::string agent = request.path.substr(7, request.path.size() - 7 - 5);
        // The user message is left empty at index 1, the same place where Mistral reads the text
        // to simplify.
        Json body { { "model", "mistral-small-latest" },
            { "messages", Json::array({ Json { { "role", "system" }, { "content", "Simplify as " + agent + "." } },
                              Json { { "role", "user" }, { "content", "" } } }) },
            { "temperature", 0.3 }, { "top_p", 1 }, { "max_tokens", 4000 }, { "stream", false }, { "safe_prompt", false } };
        return ScriptedResponse { 200, body.dump() };
    });
}

ScriptedResponse AiFakeServices::Mistral(const RecordedRequest& request) const
{
    return Answer(request.path, [&] {
        if (request.Header("Authorization") != std::string("Bearer ") + kMistralKey)
            return Refused(401, "Unauthorized");
        auto body = Parsed(request.body);
        // The size is checked before index 1 is read below. Credentials were checked first, so a
        // wrong key gives 401 even with a bad body.
        if (!body || !body->contains("messages") || (*body)["messages"].size() < 2)
            return Refused(422, "messages are required");
        const std::string answer = simplify(Unframed((*body)["messages"][1]["content"].get<std::string>()));
        // A request without "stream" gets the whole answer in one JSON body.
        if (!body->value("stream", false)) {
            Json whole { { "id", "cmpl-1" }, { "object", "chat.completion" },
                { "choices", Json::array({ Json { { "index", 0 }, { "message", Json { { "role", "assistant" }, { "content", answer } } } } }) } };
            return ScriptedResponse { 200, whole.dump() };
        }
        ScriptedResponse streamed { 200, "", "text/event-stream" };
        streamed.chunks = MistralStream(answer);
        // The flag is read when the request arrives; changing holdStreams later doesn't affect
        // this answer.
        streamed.holdChunks = holdStreams;
        return streamed;
    });
}

ScriptedResponse AiFakeServices::DevanaToken(const RecordedRequest& request) const
{
    return Answer(request.path, [&] {
        if (request.Header("Authorization") != std::string("Bearer ") + kDevanaKey)
            return Refused(401, "Unauthorized");
        return ScriptedResponse { 200, Json { { "token", kDevanaToken } }.dump() };
    });
}

ScriptedResponse AiFakeServices::DevanaMessage(const RecordedRequest& request) const
{
    return Answer(request.path, [&] {
        auto body = Parsed(request.body);
        // Both the agent's key and the token handed out by DevanaToken are required. The test for
        // a missing body must stand before the read of client_token, which would otherwise use an
        // empty optional. A body that isn't JSON is therefore refused with 401 as well.
        if (request.Header("Authorization") != std::string("Bearer ") + kDevanaKey || !body || body->value("client_token", "") != kDevanaToken)
            return Refused(401, "Unauthorized");
        // The text is in the first message here, while Mistral takes it from the second.
        const std::string answer = simplify(Unframed((*body)["messages"][0]["content"].get<std::string>()));
        ScriptedResponse raw { 200, answer, "text/plain" };
        // The raw answer goes out as a single chunk, not word by word.
        raw.chunks = { answer };
        raw.holdChunks = holdStreams;
        return raw;
    });
}

}
