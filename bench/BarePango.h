#pragma once
// The baseline of the text benchmarks: Pango alone laying out a plain text with the attributes a text element gives
// it at a style (font, letter spacing split at spaces, line spacing, unhinted metrics, word-then-character wrapping
// in a width), and nothing else.
//
//     Bench::BarePango pango(registry, MarkedPage::Font, MarkedPage::Style());
//     int lines = pango.Layout(shown, MarkedPage::TextWidth);

#include "Engine/Text/FontRegistryImpl.h"
#include "Engine/Text/TextStyle.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <string>

namespace Bench {

class BarePango {
public:
    BarePango(Engine::FontRegistry& registry, const char* font, const Engine::TextStyle& style)
        : m_style(style)
    {
        m_context = pango_font_map_create_context(registry.Backend().FontMap());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(m_context, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(m_context, FALSE);
        m_description = pango_font_description_copy(registry.Backend().Find(font));
        pango_font_description_set_absolute_size(m_description, style.fontSize * PANGO_SCALE);
    }
    ~BarePango()
    {
        pango_font_description_free(m_description);
        g_object_unref(m_context);
    }
    BarePango(const BarePango&) = delete;
    BarePango& operator=(const BarePango&) = delete;

    // Lays shown out in width and returns its line count.
    int Layout(const std::string& shown, float width) const
    {
        PangoLayout* layout = pango_layout_new(m_context);
        pango_layout_set_font_description(layout, m_description);
        pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_spacing(layout, static_cast<int>(m_style.lineSpacing * m_style.fontSize / 100 * PANGO_SCALE));
        pango_layout_set_text(layout, shown.data(), static_cast<int>(shown.size()));
        PangoAttrList* attributes = SpacingAttributes(shown, m_style);
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
        PangoRectangle extents;
        pango_layout_get_extents(layout, nullptr, &extents);
        int lines = pango_layout_get_line_count(layout);
        g_object_unref(layout);
        return lines;
    }

    // The attributes the element gives the plain text at a style: letter spacing after every letter, more on spaces
    // (Pango turns optional ligatures off in letter-spaced runs).
    static PangoAttrList* SpacingAttributes(const std::string& shown, const Engine::TextStyle& style)
    {
        auto pango = [](double units) { return static_cast<int>(std::lround(units * PANGO_SCALE)); };
        int letter = pango(style.characterSpacing * style.fontSize / 100);
        int space = pango((style.characterSpacing + style.wordSpacing) * style.fontSize / 100);
        PangoAttrList* list = pango_attr_list_new();
        for (size_t start = 0; start < shown.size();) {
            bool spaces = shown[start] == ' ';
            size_t end = start + 1;
            while (end < shown.size() && (shown[end] == ' ') == spaces)
                ++end;
            PangoAttribute* attribute = pango_attr_letter_spacing_new(spaces ? space : letter);
            attribute->start_index = static_cast<guint>(start);
            attribute->end_index = static_cast<guint>(end);
            pango_attr_list_insert(list, attribute);
            start = end;
        }
        return list;
    }

private:
    Engine::TextStyle m_style;
    PangoContext* m_context = nullptr;
    PangoFontDescription* m_description = nullptr;
};

}
