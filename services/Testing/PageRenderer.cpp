#include "PageRenderer.h"

#include <cairo.h>
#include <pango/pangocairo.h>
#include <turbojpeg.h>

#include <memory>

namespace QuilboServices::Testing {

std::string PageRenderer::RenderJpeg(const std::string& text, const PageStyle& style)
{
    // Measure on a scratch surface, then draw on one of the text's size.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* measure = cairo_create(scratch);
    PangoLayout* layout = pango_cairo_create_layout(measure);
    PangoFontDescription* font = pango_font_description_from_string(style.fontFamily.c_str());
    pango_font_description_set_absolute_size(font, style.pixelSize * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, text.c_str(), -1);
    int textWidth = 0, textHeight = 0;
    pango_layout_get_pixel_size(layout, &textWidth, &textHeight);

    int width = textWidth + 2 * style.margin;
    int height = textHeight + 2 * style.margin;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, style.margin, style.margin);
    pango_cairo_update_layout(cr, layout);
    pango_cairo_show_layout(cr, layout);
    cairo_surface_flush(surface);

    std::string jpeg;
    tjhandle encoder = tjInitCompress();
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (encoder
        && tjCompress2(encoder, cairo_image_surface_get_data(surface), width, cairo_image_surface_get_stride(surface),
               height, TJPF_BGRX, &buffer, &size, TJSAMP_420, style.quality, 0)
            == 0)
        jpeg.assign(reinterpret_cast<const char*>(buffer), size);
    tjFree(buffer);
    if (encoder)
        tjDestroy(encoder);

    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);
    return jpeg;
}

const std::string& FrenchPageText()
{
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
