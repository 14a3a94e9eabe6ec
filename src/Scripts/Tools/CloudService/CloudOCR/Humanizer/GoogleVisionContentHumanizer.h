#pragma once
// Turns a Cloud Vision full-text annotation into plain text, symbol by symbol along each symbol's detected break:
// a block normally ends its own paragraph ("\n\n"); a block that ends on a word hyphenated at the line end runs on
// into the next, the hyphen dropped, and when that hyphen stood before a line break the paragraph break waits for
// the next ".", "!" or "?". Each word's first detected language is tallied (GoogleVisionLanguages) and the store's
// languages are emptied first; the store's word count is written at the end of each block. Main thread only.

#include "Platform/Google/VisionTextAnnotation.h"

#include <array>
#include <string>

namespace Corvane::Scripts::Tools::CloudService::CloudOCR::Humanizer {

class GoogleVisionContentHumanizer {
public:
    // `isPDF` does not change the conversion.
    std::string HumanizeContent(const Platform::Google::VisionTextAnnotation& rawContent, bool isPDF) const;

    const std::array<std::string, 3> finalPonctuation { ".", "!", "?" };
};

}
