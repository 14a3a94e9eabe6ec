#pragma once
// The answer to a text request: a "200" JSON object stores the returned text, a confidence of 1 and, as the only
// language, the last code of "output_languages" with a count of at least 1 (none when no code has one). Anything
// else is logged and ends the request without a result. `processFinished` rises when the request ends, on every
// path, and never falls again.

#include "Scripts/Tools/Service/IWebServiceStrategy.h"
#include "Scripts/Tools/WebService/ExtractionAnswer.h"

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class TextLanguageRequestStrategy final : public Corvane::Scripts::Tools::Service::IWebServiceStrategy,
                                          public std::enable_shared_from_this<TextLanguageRequestStrategy> {
public:
    Engine::Routine GetDataRequest(std::string url) override;
    Engine::Routine PostDataRequest(std::string url, std::string body) override;
    Engine::Routine PutDataRequest(std::string url, std::string body) override;
    Engine::Routine DeleteDataRequest(std::string url) override;

    bool SaveResponseToStore(const nlohmann::ordered_json& contentResponse);
    void HandleResponse(const std::string& status, const std::string& body);

    bool processFinished = false;
    // What a readable "200" answer stored; nothing otherwise.
    std::optional<ExtractionResult> result;
};
