#pragma once
// Small files the import tests write for themselves: PDFs drawn with Cairo (pages of given sizes in points, each
// with a line of text), pictures (PNG with an eXIf orientation, JPEG, cut short), and byte strings.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Tests::Import {

struct PdfPageSpec {
    double width = 595;  // A4 portrait, in points
    double height = 842;
    std::string text;
};

// A4 portrait and landscape pages.
inline PdfPageSpec Portrait(std::string text) { return { 595, 842, std::move(text) }; }
inline PdfPageSpec Landscape(std::string text) { return { 842, 595, std::move(text) }; }

void WritePdf(const std::filesystem::path& path, const std::vector<PdfPageSpec>& pages);
// A PDF written by hand, one page per media box ("0 0 595 842"), with no content; for pages no writer would make.
void WriteRawPdf(const std::filesystem::path& path, const std::vector<std::string>& mediaBoxes);
// A picture `width` x `height` whose left column is red and the rest white, as JPEG or PNG bytes.
std::string JpegWithRedLeftColumn(int width, int height);
// A PNG of the same picture carrying an eXIf chunk with `orientation` (1 to 8).
std::string PngWithOrientation(int width, int height, int orientation);
// A PNG that declares width x height and holds no pixels: a header for the size checks.
std::string PngDeclaring(uint32_t width, uint32_t height);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
std::string ReadBytes(const std::filesystem::path& path);

}
