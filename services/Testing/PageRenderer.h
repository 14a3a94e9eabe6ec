#pragma once
// Renders text as a page image, black on white, for the service's tests and benchmark.

#include <string>
#include <vector>

namespace QuilboServices::Testing {

struct PageStyle {
    std::string fontFamily = "DejaVu Sans";
    int pixelSize = 28;
    int margin = 40;
    int quality = 75;  // JPEG quality
};

// A page with a heading across the top and two columns of text under it.
struct ColumnPage {
    std::string heading;
    std::string leftColumn;
    std::string rightColumn;
};

class PageRenderer {
public:
    // JPEG bytes of `text` laid out by Pango; empty when rendering fails.
    static std::string RenderJpeg(const std::string& text, const PageStyle& style = {});
    // The heading in bold at 1.5 times the size, three lines above the columns, then the columns side by side with a
    // gutter of three characters' height between them.
    static std::string RenderColumnsJpeg(const ColumnPage& page, const PageStyle& style = {});
    // PNG bytes of a white page without text.
    static std::string RenderBlankPng(int width, int height);
};

// A French page in two columns under a heading, two paragraphs to a column (two blank lines apart, as a page
// sets its paragraphs apart), and what each paragraph holds:
// the heading, then the left column's paragraphs, then the right column's.
const ColumnPage& FrenchColumnPage();
const std::vector<std::string>& FrenchColumnParagraphs();

// The French page the tests and the benchmark read, and its words.
const std::string& FrenchPageText();

}
