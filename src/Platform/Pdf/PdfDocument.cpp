/*
 * Turns PDF pages into pixels by way of poppler and cairo. Open makes a file URI from the path,
 * loads the document and hands its reference to an Impl, which the returned PdfDocument owns.
 * RenderPage sizes a bitmap from the page's size in points, draws onto a cairo surface painted
 * white, then copies the rows out as RGBA. Each early return there has to release the page and the
 * surface by hand.
 */
#include "Platform/Pdf/PdfDocument.h"

#include <cairo.h>
#include <glib.h>
#include <poppler.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Platform {

struct PdfDocument::Impl {
    PopplerDocument* document = nullptr;
    ~Impl()
    {
        if (document)
            g_object_unref(document);
    }
};

PdfDocument::PdfDocument(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
{
}

// Defaulted here and not in the header, because unique_ptr needs the complete Impl to destroy it.
// A moved-from document holds no Impl, so it must not be asked for its pages.
PdfDocument::PdfDocument(PdfDocument&&) noexcept = default;
PdfDocument& PdfDocument::operator=(PdfDocument&&) noexcept = default;
PdfDocument::~PdfDocument() = default;

ImageResult<PdfDocument> PdfDocument::Open(const std::string& path)
{
    using Result = ImageResult<PdfDocument>;
    std::error_code fileError;
    if (!std::filesystem::is_regular_file(path, fileError))
        return Result::Failure("the PDF " + path + " is not a file that can be read");
    GError* error = nullptr;
    // A file URI can only be made from an absolute path, so a relative one is resolved against the
    // working directory first.
    gchar* uri = g_filename_to_uri(std::filesystem::absolute(path).c_str(), nullptr, &error);
    if (!uri) {
        std::string message = error ? error->message : "no address for it";
        g_clear_error(&error);
        return Result::Failure("the PDF " + path + " cannot be named: " + message);
    }
    PopplerDocument* document = poppler_document_new_from_file(uri, nullptr, &error);
    g_free(uri);
    if (!document) {
        std::string message = error ? error->message : "unknown reason";
        g_clear_error(&error);
        return Result::Failure("the PDF " + path + " cannot be opened: " + message);
    }
    auto impl = std::make_unique<Impl>();
    impl->document = document;
    return PdfDocument(std::move(impl));
}

int PdfDocument::PageCount() const { return poppler_document_get_n_pages(m_impl->document); }

ImageResult<DecodedImage> PdfDocument::RenderPage(int pageIndex, RowOrder order) const
{
    using Result = ImageResult<DecodedImage>;
    if (pageIndex < 0 || pageIndex >= PageCount())
        return Result::Failure("the PDF has no page " + std::to_string(pageIndex + 1) + " (it has " + std::to_string(PageCount()) + ")");
    PopplerPage* page = poppler_document_get_page(m_impl->document, pageIndex);
    if (!page)
        return Result::Failure("page " + std::to_string(pageIndex + 1) + " of the PDF cannot be read");
    double widthPt = 0, heightPt = 0;
    poppler_page_get_size(page, &widthPt, &heightPt);
    // Written as !(x > 0) so that NaN is refused along with zero and negative sizes; the scale
    // below divides by the longer side.
    if (!(widthPt > 0) || !(heightPt > 0) || !std::isfinite(widthPt) || !std::isfinite(heightPt)) {
        g_object_unref(page);
        return Result::Failure("page " + std::to_string(pageIndex + 1) + " of the PDF has no size");
    }
    double scale = kRenderDpi / 72.0;
    // The cap takes over above 900 points (2500 * 72 / 200). A page of 595 x 842 points keeps 200
    // dpi and becomes 1653 x 2339 pixels; one of 842 x 1191 is scaled by 2500 / 1191 to 1767 x
    // 2500. The lower clamp keeps a very thin page at least one pixel wide.
    scale = std::min(scale, kMaxLongSide / std::max(widthPt, heightPt));
    const int width = std::clamp(int(std::lround(widthPt * scale)), 1, kMaxLongSide);
    const int height = std::clamp(int(std::lround(heightPt * scale)), 1, kMaxLongSide);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        g_object_unref(page);
        return Result::Failure("no memory to render page " + std::to_string(pageIndex + 1) + " of the PDF");
    }
    cairo_t* cr = cairo_create(surface);
    // Pages draw on transparency: white paper under them.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Each axis has its own factor, so that the page fills the bitmap exactly after the rounding
    // of width and height.
    cairo_scale(cr, double(width) / widthPt, double(height) / heightPt);
    poppler_page_render(page, cr);
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    g_object_unref(page);
    cairo_surface_flush(surface);
    if (!drawn) {
        cairo_surface_destroy(surface);
        return Result::Failure("page " + std::to_string(pageIndex + 1) + " of the PDF cannot be rendered");
    }

    DecodedImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(size_t(width) * size_t(height) * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // With BottomUp the last surface row comes first: for height 3, output rows 0, 1, 2 read
        // rows 2, 1, 0.
        const int sourceRow = order == RowOrder::TopDown ? y : height - 1 - y;
        const auto* in = reinterpret_cast<const uint32_t*>(data + size_t(sourceRow) * size_t(stride));
        uint8_t* out = &image.rgba[size_t(y) * size_t(width) * 4];
        for (int x = 0; x < width; ++x) {
            // RGB24 is a native-endian 32-bit word with red in bits 16 to 23 and the top byte
            // unused, so 0x00336699 gives 33 66 99 and alpha is set to 255.
            const uint32_t pixel = in[x];
            out[x * 4 + 0] = uint8_t(pixel >> 16);
            out[x * 4 + 1] = uint8_t(pixel >> 8);
            out[x * 4 + 2] = uint8_t(pixel);
            out[x * 4 + 3] = 255;
        }
    }
    cairo_surface_destroy(surface);
    return image;
}

}
