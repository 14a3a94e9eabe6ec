#pragma once
// Loopback fakes of the three AI services on one LoopbackServer: the maker's AI file server (under "/files/":
// "key.json" and one body file per agent, behind basic credentials), the Mistral chat-completions API (under
// "/mistral": bearer key, a whole answer or server-sent events) and the Devana conversation API (under "/devana/":
// a token for the agent's key, then the answer as raw text). What an agent answers is `simplify` of the text it
// got; a streamed answer goes out one event per word, each event its own chunk. Any endpoint can be made to
// answer otherwise (`answersInstead`), and the streamed chunks can be held and released one by one.
//
//   Tests::AiFakeServices ai;
//   ai.Start();
//   ai.InstallSettings(600);          // configuration and secrets pointing the app at the fakes
//   ... the app simplifies "Le chat dort." -> "Simple: Le chat dort."

#include "Support/LoopbackServer.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Tests {

class AiFakeServices {
public:
    static constexpr const char* kUser = "quilbo-ai1";
    static constexpr const char* kPassword = "fake-file-server-pass1";
    static constexpr const char* kMistralKey = "mistral-key-for-tests";
    static constexpr const char* kDevanaKey = "0f8fad5b-d9cb-469f-a165-70867728950e";
    static constexpr const char* kDevanaToken = "devana-client-token";
    static constexpr const char* kKeyPath = "/files/key.json";
    static constexpr const char* kMistralPath = "/mistral/v1/chat/completions";
    static constexpr const char* kDevanaTokenPath = "/devana/v1/chat/conversation/public/message/token";
    static constexpr const char* kDevanaMessagePath = "/devana/v1/chat/conversation/public/message/";

    AiFakeServices();

    void Start();
    void Stop() { server.Stop(); }

    // The QUILBO_ variables that point the app at the fakes: addresses, credentials, every Devana key, the bound.
    std::map<std::string, std::string> Environment(double boundSeconds) const;
    // The platform's configuration (the packaged file under Environment(), then `changes`) and secrets, for tests
    // without main().
    void InstallSettings(double boundSeconds, const std::map<std::string, std::string>& changes = {}) const;
    // Secrets of the build without any.
    static void InstallNoSecrets();

    // The text of an agent's user message, without its "<<<" ">>>" frame (and "[/INST]").
    static std::string Unframed(const std::string& content);
    // The server-sent events of a streamed Mistral answer, one chunk each, "[DONE]" last.
    static std::vector<std::string> MistralEvents(const std::vector<std::string>& pieces);
    // The chunks the fake streams for an answer: one event per word (with its space), then "[DONE]".
    static std::vector<std::string> MistralStream(const std::string& answer);

    // What the agents answer for a text.
    std::function<std::string(const std::string&)> simplify = [](const std::string& text) { return "Simple: " + text; };
    // Answers given instead of the fake's own, by path.
    std::map<std::string, ScriptedResponse> answersInstead;
    // Held streams wait for server.ReleaseChunks().
    bool holdStreams = false;

    LoopbackServer server;

private:
    ScriptedResponse Answer(const std::string& path, const std::function<ScriptedResponse()>& own) const;
    ScriptedResponse FileServer(const RecordedRequest& request) const;
    ScriptedResponse Mistral(const RecordedRequest& request) const;
    ScriptedResponse DevanaToken(const RecordedRequest& request) const;
    ScriptedResponse DevanaMessage(const RecordedRequest& request) const;
};

}
