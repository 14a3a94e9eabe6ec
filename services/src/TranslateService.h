#pragma once
// Amazon Translate's TranslateText (JSON 1.1) over ApertiumTranslator. Codes are compared ignoring case and a
// region ("pt-PT", "fr-CA") is translated as its language; "auto" is detected with LanguageIdentifier and the
// answer's SourceLanguageCode names what was found. A text already in the target language comes back as it is.
// Errors as Translate answers them: UnsupportedLanguagePairException (with both codes), TextSizeLimitExceeded
// over 10,000 bytes, DetectedLanguageLowConfidenceException when "auto" finds nothing, ServiceUnavailable when
// Apertium overruns its time limit.

#include "ApertiumTranslator.h"
#include "HttpAnswer.h"

#include <string>

namespace QuilboServices {

class TranslateService {
public:
    static constexpr std::size_t kMaxTextBytes = 10'000;

    explicit TranslateService(ApertiumTranslator& translator);

    HttpAnswer TranslateText(const std::string& body);

private:
    ApertiumTranslator& translator;
};

}
