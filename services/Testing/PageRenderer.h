#pragma once
// Renders text as a page image, black on white, for the service's tests and benchmark.

#include <string>

namespace QuilboServices::Testing {

struct PageStyle {
    std::string fontFamily = "DejaVu Sans";
    int pixelSize = 28;
    int margin = 40;
    int quality = 75;  // JPEG quality
};

class PageRenderer {
public:
    // JPEG bytes of `text` laid out by Pango; empty when rendering fails.
    static std::string RenderJpeg(const std::string& text, const PageStyle& style = {});
};

// The French page the tests and the benchmark read, and its words.
const std::string& FrenchPageText();

}
