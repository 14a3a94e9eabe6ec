#pragma once
// Recognises the text of an image: orientation and script detection picks the language packs, then the
// recogniser reads the page with them.
//
// Pages over kRecognitionPixels are scaled down first: a phone photo of a page reads well at that size, and the
// layout analysis, which no deadline can interrupt, grows with the pixels. The deadline is checked between the
// stages and by the recogniser as it reads words. Freed memory is handed back to the system after each page.
//
// Thread-safe: recognisers are loaded once per set of packs and kept for the next request, at most one idle per
// set and kMaxIdleEngines in all, the least recently used given up first; a request that finds none idle for its
// set loads another.

#include "Deadline.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QuilboServices {

// One recognised word and where it sits: its box in pixels of the page as read, and the running numbers of its
// block, paragraph and line on the page (each counted from 0 in reading order).
struct RecognisedWord {
    std::string text;
    double confidence = 0; // 0 to 100
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int block = 0;
    int paragraph = 0;
    int line = 0;
};

struct RecognisedPage {
    std::string text;          // lines joined by "\n", paragraphs by a blank line
    double confidence = 0;     // mean word confidence, 0 to 1
    std::string script;        // as detected ("Latin", "Japanese", ...), empty when detection found none
    std::string languagePacks; // the packs that read the page ("eng+fra+...")
    int width = 0;             // the size the page was read at, after any scaling down
    int height = 0;
    std::vector<RecognisedWord> words; // in reading order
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
    // Larger images are scaled down to about this many pixels before they are read.
    static constexpr long long kRecognitionPixels = 12'000'000;
    static constexpr std::size_t kMaxIdleEngines = 5;  // the detector and four script families

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}
