#pragma once
// The answer to an image request: a "200" JSON object with "humanized_output_content" (string),
// "global_confidence" (number) and "output_languages" (object of code -> word count) goes into the result store
// and the word-language tally; anything else stores nothing. `ocrFinished` rises when the request ends, on
// every path, and never falls again.

#include "Scripts/Tools/WebService/ExtractionRequestStrategy.h"

class OcrRequestStrategy final : public ExtractionRequestStrategy {
public:
    bool SaveResponseToStore(const nlohmann::ordered_json& contentResponse) override;

    bool ocrFinished = false;

protected:
    bool& FinishFlag() override { return ocrFinished; }
    const char* Purpose() const override { return "Text recognition"; }
    void LogFailure(const std::string& status, const std::string& body) const override;
};
