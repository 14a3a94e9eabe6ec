#pragma once
// The answer to a text request: a "200" JSON object stores the returned text, a confidence of 1 and, as the only
// language, the last code of "output_languages" with a count of at least 1 (none when no code has one). Anything
// else is logged with its body and ends the request without a result. `processFinished` rises when the request
// ends, on every path, and never falls again.

#include "Scripts/Tools/WebService/ExtractionRequestStrategy.h"

class TextLanguageRequestStrategy final : public ExtractionRequestStrategy {
public:
    bool SaveResponseToStore(const nlohmann::ordered_json& contentResponse) override;

    bool processFinished = false;

protected:
    bool& FinishFlag() override { return processFinished; }
    const char* Purpose() const override { return "Language identification"; }
    void LogFailure(const std::string& status, const std::string& body) const override;
};
