#pragma once
// What the two extraction strategies share: the PUT routine (launch, read the shared response at once, handle it)
// and the finish flag raised when the routine ends, on every path (answer, failure, no launcher, stopped).
// Only PUT is served.

#include "Scripts/Tools/Service/IWebServiceStrategy.h"
#include "Scripts/Tools/WebService/ExtractionAnswer.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

class ExtractionRequestStrategy : public Corvane::Scripts::Tools::Service::IWebServiceStrategy,
                                  public std::enable_shared_from_this<ExtractionRequestStrategy> {
public:
    Engine::Routine GetDataRequest(std::string url) override;
    Engine::Routine PostDataRequest(std::string url, std::string body) override;
    Engine::Routine PutDataRequest(std::string url, std::string body) override;
    Engine::Routine DeleteDataRequest(std::string url) override;

    // Handles one answer as the request routine does: a "200" JSON object goes to SaveResponseToStore.
    void HandleResponse(const std::string& status, const std::string& body);
    // Stores a readable answer and keeps it in `result`; false (nothing stored) when it is not one.
    virtual bool SaveResponseToStore(const nlohmann::ordered_json& contentResponse) = 0;

    // What a readable "200" answer stored; nothing otherwise.
    std::optional<ExtractionResult> result;

protected:
    virtual bool& FinishFlag() = 0;
    // What the request is for, in log lines.
    virtual const char* Purpose() const = 0;
    virtual void LogFailure(const std::string& status, const std::string& body) const = 0;
};
