#pragma once
// Recognises the text of an image: orientation and script detection picks the language packs, then the
// recogniser reads the page with them.
//
// Thread-safe: recognisers are loaded once per set of packs and kept for the next request; a request that finds
// every loaded one busy loads another.

#include "Deadline.h"

#include <memory>
#include <string>
#include <string_view>

namespace QuilboServices {

struct RecognisedPage {
    std::string text;          // lines joined by "\n", paragraphs by a blank line
    double confidence = 0;     // mean word confidence, 0 to 1
    std::string script;        // as detected ("Latin", "Japanese", ...), empty when detection found none
    std::string languagePacks; // the packs that read the page ("eng+fra+...")
};

enum class RecognitionStatus { Recognised, Undecodable, TooLarge, TimedOut, Failed };

struct RecognitionOutcome {
    RecognitionStatus status = RecognitionStatus::Failed;
    RecognisedPage page;
};

class TextRecognizer {
public:
    explicit TextRecognizer(std::string languageDataFolder);
    ~TextRecognizer();
    TextRecognizer(const TextRecognizer&) = delete;
    TextRecognizer& operator=(const TextRecognizer&) = delete;

    RecognitionOutcome Recognise(std::string_view imageBytes, const Deadline& deadline);

    // Loads the detector and the Latin packs ahead of the first page.
    void Preload();

    // Images larger than this many pixels are refused before they are decoded.
    static constexpr long long kMaxPixels = 60'000'000;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}
