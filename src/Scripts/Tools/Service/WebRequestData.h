#pragma once
// One queued request's target and body: the full URL and a JSON payload. A request that joins a queued one with the
// same method and URL hands its payload to AddPayload; "config" (JSON text of settings) merges member by member.

#include <nlohmann/json.hpp>
#include <string>

namespace Corvane::Scripts::Tools::Service {

using Json = nlohmann::ordered_json;

class WebRequestData {
public:
    WebRequestData(std::string urlPath, Json payload);

    const std::string& GetUrlPath() const { return urlPath; }
    const Json& GetPayload() const { return payload; }
    // Bytes that are not UTF-8 leave as U+FFFD: the queue's routine must not end on a text it cannot write.
    std::string GetStringPayload() const;

    // Members the payload lacks are added; others are replaced, except "config", whose members are set one by one
    // into the queued "config", later values winning; an unreadable new "config" leaves a readable queued one as
    // it is. "config" stays JSON text.
    void AddPayload(const Json& payloadToAdd);

    std::string urlPath;
    Json payload = Json::object();
};

}
