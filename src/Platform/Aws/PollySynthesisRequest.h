#pragma once

#include <string>
#include <vector>

namespace Platform::Aws {

enum class PollyTextType { Text, Ssml };
enum class PollyOutputFormat { Mp3, Json }; // Json: speech marks, one JSON object per line

struct PollySynthesisRequest {
    std::string text;
    PollyTextType textType = PollyTextType::Ssml;
    std::string voiceId;
    PollyOutputFormat outputFormat = PollyOutputFormat::Mp3;
    std::vector<std::string> speechMarkTypes; // for Json: "word", "viseme", "sentence", "ssml"
    std::string engine;                       // empty: the service's default
};

}
