#pragma once
// Cloud Vision's full-text annotation, the members the app reads: pages of blocks of paragraphs of words of
// symbols. Boxes list their corners top-left, top-right, bottom-right, bottom-left, in pixels (`vertices`) or in
// fractions of the page (`normalizedVertices`); an answer may give either, both or neither.

#include <optional>
#include <string>
#include <vector>

namespace Platform::Google {

struct VisionVertex {
    int x = 0;
    int y = 0;
};

struct VisionNormalizedVertex {
    float x = 0;
    float y = 0;
};

struct VisionBoundingPoly {
    std::vector<VisionVertex> vertices;
    std::vector<VisionNormalizedVertex> normalizedVertices;
};

// Values as the service numbers them.
enum class VisionBreakType { Unknown = 0, Space = 1, SureSpace = 2, EolSureSpace = 3, Hyphen = 4, LineBreak = 5 };

struct VisionSymbol {
    std::string text; // one character
    std::optional<VisionBreakType> detectedBreak;
};

struct VisionWord {
    VisionBoundingPoly boundingBox;
    std::vector<std::string> detectedLanguages; // language codes, most likely first
    std::vector<VisionSymbol> symbols;
};

struct VisionParagraph {
    VisionBoundingPoly boundingBox;
    std::vector<VisionWord> words;
};

struct VisionBlock {
    VisionBoundingPoly boundingBox;
    std::vector<VisionParagraph> paragraphs;
    float confidence = 0; // 0 to 1
};

struct VisionPage {
    int width = 0;
    int height = 0;
    std::vector<VisionBlock> blocks;
};

struct VisionTextAnnotation {
    std::vector<VisionPage> pages; // empty for an image without text
    std::string text;
};

}
