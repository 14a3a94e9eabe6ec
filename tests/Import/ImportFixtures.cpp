/*
 * Builds the small PDF, JPEG and PNG samples the import tests feed to the app, and reads and
 * writes whole files as bytes. Cairo and Pango draw the PDFs that need text, while the other PDFs
 * and the PNGs are put together by hand, which leaves page boxes, orientation and declared size to
 * the caller. The JPEG and the oriented PNG share one pixel pattern, whose red left column shows
 * how a picture has been turned.
 */
#include "Import/ImportFixtures.h"

#include "Platform/Jpeg/JpegEncoder.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace Tests::Import {

void WritePdf(const std::filesystem::path& path, const std::vector<PdfPageSpec>& pages)
{
    // Cairo wants a size when the surface is created, before the loop sets each page's own, so an
    // empty list falls back on the default spec.
    const PdfPageSpec first = pages.empty() ? PdfPageSpec {} : pages.front();
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), first.width, first.height);
    cairo_t* cr = cairo_create(surface);
    for (const auto& page : pages) {
        // The size can change only before anything is drawn on the current page, so this comes
        // ahead of the white background.
        cairo_pdf_surface_set_size(surface, page.width, page.height);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        PangoLayout* layout = pango_cairo_create_layout(cr);
        PangoFontDescription* font = pango_font_description_from_string("DejaVu Serif");
        pango_font_description_set_absolute_size(font, 22 * PANGO_SCALE);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        // Text starts at x = 60, and taking 120 off the width leaves the same margin on the right:
        // a page 600 wide wraps at 480.
        pango_layout_set_width(layout, int((page.width - 120) * PANGO_SCALE));
        pango_layout_set_text(layout, page.text.c_str(), -1);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_move_to(cr, 60, 80);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    // Finishing writes out the rest of the document, so the file is complete when the function
    // returns.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
}

// Each box string goes into its page unchecked, so a test can give values a drawing library would
// not write. Object 1 is the catalog, 2 the page tree, and page i is object 3 + i.
void WriteRawPdf(const std::filesystem::path& path, const std::vector<std::string>& mediaBoxes)
{
    std::vector<std::string> objects;
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    for (size_t i = 0; i < mediaBoxes.size(); ++i)
        kids += std::to_string(3 + i) + " 0 R ";
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(mediaBoxes.size()) + " >>");
    for (const auto& box : mediaBoxes)
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [" + box + "] /Resources << >> >>");
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended, because the cross-reference table
        // must point at its first byte.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    // The table also counts the free entry 0, so one page, with three objects, gives a size of 4.
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        // A cross-reference entry is exactly 20 bytes, plus one for the terminating null.
        char line[21];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    WriteBytes(path, pdf);
}

namespace {

// Everything starts as opaque white; clearing green and blue in the first pixel of each row leaves
// it red. Width must be at least 1.
std::vector<uint8_t> RedLeftColumn(int width, int height)
{
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 255);
    for (int y = 0; y < height; ++y) {
        uint8_t* pixel = &rgba[size_t(y) * size_t(width) * 4];
        pixel[1] = pixel[2] = 0;
    }
    return rgba;
}

void Be32(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char((value >> shift) & 0xFF));
}

// The length counts the data alone, while the checksum covers the type and the data.
void Chunk(std::string& out, const char* type, const std::string& data)
{
    Be32(out, uint32_t(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    Be32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

}

std::string JpegWithRedLeftColumn(int width, int height)
{
    return Platform::JpegEncoder::EncodeRgba(RedLeftColumn(width, height), width, height, Platform::RowOrder::TopDown, 95).value_or("");
}

std::string PngWithOrientation(int width, int height, int orientation)
{
    const auto rgba = RedLeftColumn(width, height);
    std::string raw;
    for (int y = 0; y < height; ++y) {
        // Every row carries this leading byte, so an 8 x 8 image makes 8 * (1 + 32) = 264 bytes
        // before compression.
        raw.push_back(0); // no filter
        raw.append(reinterpret_cast<const char*>(&rgba[size_t(y) * size_t(width) * 4]), size_t(width) * 4);
    }
    // compressBound gives the worst case; compress then replaces it with the real length, to which
    // the buffer is cut.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
    packed.resize(packedSize);

    std::string header;
    Be32(header, uint32_t(width));
    Be32(header, uint32_t(height));
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA
    // Big-endian TIFF: one IFD0 entry, Orientation (0x0112), SHORT, count 1.
    std::string exif = std::string("MM\x00\x2A", 4);
    // The directory starts at byte 8, right after the four bytes above and this offset.
    Be32(exif, 8);
    exif += std::string("\x00\x01", 2);
    exif += std::string("\x01\x12\x00\x03", 4);
    Be32(exif, 1);
    // A SHORT fills the first two bytes of the four-byte value field, so orientation 6 is stored
    // as 00 06 00 00.
    exif.push_back(char(0));
    exif.push_back(char(orientation));
    exif += std::string(2, '\0');
    Be32(exif, 0);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    Chunk(png, "IHDR", header);
    Chunk(png, "eXIf", exif);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", "");
    return png;
}

// The pixel data stays the same whatever size is declared, so even a huge image takes 65 bytes: 8
// of signature, then chunks of 25, 20 and 12.
std::string PngDeclaring(uint32_t width, uint32_t height)
{
    std::string header;
    Be32(header, width);
    Be32(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    Chunk(png, "IHDR", header);
    // The reader takes the header as read at the first pixel data.
    Chunk(png, "IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
    Chunk(png, "IEND", "");
    return png;
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes can be read back at
    // once. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}
