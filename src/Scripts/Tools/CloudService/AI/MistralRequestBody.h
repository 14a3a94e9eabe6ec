#pragma once
// A Mistral agent's request body, as its body file on the AI file server holds it. Sent as a JSON object whose
// members come in this order: model, messages, temperature, top_p, max_tokens, stream, safe_prompt, random_seed
// (null when the file has none); sampling values are kept as the file writes them. The second message carries the text to simplify, so a body has at least two.
//
//   auto body = MistralRequestBody::FromJsonText(fileText);   // throws std::runtime_error when it cannot be one
//   std::string json = body.ToJsonText();

#include "Scripts/Tools/CloudService/AI/IRequestBody.h"
#include "Scripts/Tools/CloudService/AI/Messages.h"

#include <optional>
#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::CloudService::AI {

class MistralRequestBody final : public IRequestBody {
public:
    // The message that carries the text.
    static constexpr size_t kTextMessage = 1;

    static MistralRequestBody FromJsonText(const std::string& text);
    std::string ToJsonText() const;

    std::string model;
    std::vector<Messages> messages;
    double temperature = 0;
    double top_p = 1;
    int max_tokens = 0;
    bool stream = false;
    bool safe_prompt = false;
    std::optional<int> random_seed;
};

}
