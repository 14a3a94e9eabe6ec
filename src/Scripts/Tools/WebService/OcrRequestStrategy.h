#pragma once
// The answer to an image request: a "200" JSON object with "humanized_output_content" (string),
// "global_confidence" (number) and "output_languages" (object of code -> word count) goes into the result store
// and the word-language tally; anything else stores nothing. `ocrFinished` rises when the request ends, on
// every path (answer, failure, no launcher, stopped), and never falls again.

#include "Scripts/Tools/Service/IWebServiceStrategy.h"
#include "Scripts/Tools/WebService/ExtractionAnswer.h"

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class OcrRequestStrategy final : public Corvane::Scripts::Tools::Service::IWebServiceStrategy,
                                 public std::enable_shared_from_this<OcrRequestStrategy> {
public:
    Engine::Routine GetDataRequest(std::string url) override;
    Engine::Routine PostDataRequest(std::string url, std::string body) override;
    Engine::Routine PutDataRequest(std::string url, std::string body) override;
    Engine::Routine DeleteDataRequest(std::string url) override;

    // Stores a readable answer; false (nothing stored) when it is not one.
    bool SaveResponseToStore(const nlohmann::ordered_json& contentResponse);
    // Handles one answer as the request routine does.
    void HandleResponse(const std::string& status, const std::string& body);

    bool ocrFinished = false;
    // What a readable "200" answer stored; nothing otherwise.
    std::optional<ExtractionResult> result;
};
