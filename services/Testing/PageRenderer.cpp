/*
 * Draws text with Pango on cairo image surfaces and returns the picture as encoded bytes, beside
 * the fixed French samples it can be fed. Both JPEG renderers take two passes: an image surface
 * gets its size at creation, so the layouts are first measured against a 1x1 scratch surface, then
 * drawn on one sized from the results. MakeLayout and EncodeJpeg serve the two of them, while the
 * blank PNG needs neither. The cairo and Pango objects are released by hand, so an early return
 * added in between would leak them.
 */
#include "PageRenderer.h"

#include <cairo.h>
#include <pango/pangocairo.h>
#include <turbojpeg.h>

#include <algorithm>
#include <memory>

namespace QuilboServices::Testing {

namespace {

// The caller owns the returned layout and releases it with g_object_unref. The size is absolute,
// in Pango units, so a pixelSize of 28 with scale 1.5 gives 42 pixels whatever the resolution. No
// width is set on the layout, so lines break at the line breaks in the text and nowhere else.
PangoLayout* MakeLayout(cairo_t* cr, const std::string& text, const PageStyle& style, double scale, bool bold)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(style.fontFamily.c_str());
    pango_font_description_set_absolute_size(font, style.pixelSize * scale * PANGO_SCALE);
    if (bold)
        pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    // The layout keeps its own copy of the description, which is why the font can be freed
    // straight after.
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

std::string EncodeJpeg(cairo_surface_t* surface, int quality)
{
    // Cairo may still hold pending drawing; the pixels must be flushed before they are read
    // directly.
    cairo_surface_flush(surface);
    std::string jpeg;
    tjhandle encoder = tjInitCompress();
    // Starting from null with size 0 lets TurboJPEG allocate the output itself, so it has to be
    // released with tjFree, which accepts null too. If the encoder can't be created or the
    // compression fails, jpeg stays empty and that is what the caller gets.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (encoder
        && tjCompress2(encoder, cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
               cairo_image_surface_get_stride(surface), cairo_image_surface_get_height(surface), TJPF_BGRX, &buffer,
               &size, TJSAMP_420, quality, 0)
            == 0)
        jpeg.assign(reinterpret_cast<const char*>(buffer), size);
    tjFree(buffer);
    if (encoder)
        tjDestroy(encoder);
    return jpeg;
}

}

std::string PageRenderer::RenderColumnsJpeg(const ColumnPage& page, const PageStyle& style)
{
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* measure = cairo_create(scratch);
    PangoLayout* heading = MakeLayout(measure, page.heading, style, 1.5, true);
    PangoLayout* left = MakeLayout(measure, page.leftColumn, style, 1.0, false);
    PangoLayout* right = MakeLayout(measure, page.rightColumn, style, 1.0, false);
    int headingWidth = 0, headingHeight = 0, leftWidth = 0, leftHeight = 0, rightWidth = 0, rightHeight = 0;
    pango_layout_get_pixel_size(heading, &headingWidth, &headingHeight);
    pango_layout_get_pixel_size(left, &leftWidth, &leftHeight);
    pango_layout_get_pixel_size(right, &rightWidth, &rightHeight);

    // With pixelSize 28 and margin 40 the gutter is 84. A heading 300 wide over columns 500 and
    // 480 wide gives max(300, 500 + 84 + 480) + 80 = 1144 for the page, and the right column
    // starts at 40 + 500 + 84 = 624. These sums and the positions in the table below must change
    // together, or text runs off the page.
    const int gutter = 3 * style.pixelSize;
    const int columnsTop = style.margin + headingHeight + 3 * style.pixelSize;
    const int width = std::max(headingWidth, leftWidth + gutter + rightWidth) + 2 * style.margin;
    const int height = columnsTop + std::max(leftHeight, rightHeight) + style.margin;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    // A new RGB24 surface starts out black, so without this fill the black text would not show.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    const struct {
        PangoLayout* layout;
        int x, y;
    } placed[] = {
        { heading, style.margin, style.margin },
        { left, style.margin, columnsTop },
        { right, style.margin + leftWidth + gutter, columnsTop },
    };
    for (const auto& part : placed) {
        cairo_move_to(cr, part.x, part.y);
        // The layouts were made for the scratch context; this brings them in line with the context
        // they are now drawn on.
        pango_cairo_update_layout(cr, part.layout);
        pango_cairo_show_layout(cr, part.layout);
    }
    std::string jpeg = EncodeJpeg(surface, style.quality);

    for (PangoLayout* layout : { heading, left, right })
        g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);
    return jpeg;
}

const ColumnPage& FrenchColumnPage()
{
    // The line breaks are part of the sample, since the layout does no wrapping. Each column's
    // paragraphs are parted by the break ending the first one plus two more, which makes two blank
    // lines.
    static const ColumnPage page {
        "Le marché du samedi",
        "Le matin, la petite ville se réveille\n"
        "doucement. Les boulangers ouvrent\n"
        "leurs portes et l'odeur du pain chaud\n"
        "se répand dans les rues calmes.\n"
        "\n\n"
        "Une vieille dame traverse la place\n"
        "avec son chien, tandis que les\n"
        "enfants courent vers l'école.",
        "Au marché, les marchands installent\n"
        "leurs étals de fruits et de légumes.\n"
        "On entend déjà des voix qui\n"
        "discutent du prix des tomates.\n"
        "\n\n"
        "Plus tard, les cafés se remplissent\n"
        "de clients pressés qui boivent\n"
        "leur café avant de partir.",
    };
    return page;
}

const std::vector<std::string>& FrenchColumnParagraphs()
{
    // The same words as in FrenchColumnPage, with each paragraph's lines joined by spaces. A
    // change to one text has to be made in the other as well.
    static const std::vector<std::string> paragraphs = {
        "Le marché du samedi",
        "Le matin, la petite ville se réveille doucement. Les boulangers ouvrent leurs portes et l'odeur du pain "
        "chaud se répand dans les rues calmes.",
        "Une vieille dame traverse la place avec son chien, tandis que les enfants courent vers l'école.",
        "Au marché, les marchands installent leurs étals de fruits et de légumes. On entend déjà des voix qui "
        "discutent du prix des tomates.",
        "Plus tard, les cafés se remplissent de clients pressés qui boivent leur café avant de partir.",
    };
    return paragraphs;
}

std::string PageRenderer::RenderJpeg(const std::string& text, const PageStyle& style)
{
    // Measure on a scratch surface, then draw on one of the text's size.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* measure = cairo_create(scratch);
    PangoLayout* layout = MakeLayout(measure, text, style, 1.0, false);
    int textWidth = 0, textHeight = 0;
    pango_layout_get_pixel_size(layout, &textWidth, &textHeight);

    // The margin counts on both sides: text measured at 600 by 300 with a margin of 40 makes a
    // page of 680 by 380.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, textWidth + 2 * style.margin, textHeight + 2 * style.margin);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, style.margin, style.margin);
    pango_cairo_update_layout(cr, layout);
    pango_cairo_show_layout(cr, layout);
    std::string jpeg = EncodeJpeg(surface, style.quality);

    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);
    return jpeg;
}

std::string PageRenderer::RenderBlankPng(int width, int height)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::string png;
    // Cairo takes a plain function pointer, so the lambda can't capture and gets the string
    // through the closure argument. It appends because the PNG may arrive in several pieces.
    cairo_surface_write_to_png_stream(surface, [](void* out, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    }, &png);
    cairo_surface_destroy(surface);
    return png;
}

const std::string& FrenchPageText()
{
    // Unlike the column sample, one blank line parts the paragraphs here.
    static const std::string text = "Le matin, la petite ville se réveille doucement.\n"
                                    "Les boulangers ouvrent leurs portes et l'odeur du pain\n"
                                    "chaud se répand dans les rues encore calmes.\n"
                                    "Une vieille dame traverse la place avec son chien,\n"
                                    "tandis que les enfants courent vers l'école en riant.\n"
                                    "\n"
                                    "Au marché, les marchands installent leurs étals de\n"
                                    "fruits et de légumes. On entend déjà des voix qui\n"
                                    "discutent du prix des tomates et de la météo du jour.\n"
                                    "Le soleil monte lentement au-dessus des toits gris.\n"
                                    "\n"
                                    "Plus tard, les cafés se remplissent de clients pressés\n"
                                    "qui boivent leur café avant de partir au travail.";
    return text;
}

}
