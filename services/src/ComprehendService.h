#pragma once
// Amazon Comprehend's DetectDominantLanguage (JSON 1.1) with LanguageIdentifier: the languages found, each with
// its share of the words as Score (a fraction), largest first. At most 100 KB of text, as Comprehend allows.

#include "HttpAnswer.h"

#include <string>

namespace QuilboServices {

class ComprehendService {
public:
    static constexpr std::size_t kMaxTextBytes = 100'000;

    static HttpAnswer DetectDominantLanguage(const std::string& body);
};

}
