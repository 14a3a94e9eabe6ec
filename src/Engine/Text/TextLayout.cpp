/*
 * Turns a marked-up string, a style and a rectangle into Pango lines, measures them per character
 * and draws them with Cairo. The setters store input and mark it dirty. Rebuild parses the markup,
 * compares a key of everything that affects shapes with the previous key, lays out again on a
 * difference, then refreshes indexes, links and colours. Long texts are cut at paragraph ends into
 * chunks with a Pango layout each, whose lines are stacked in 64-bit coordinates. Hit tests and
 * drawing read what the last rebuild left, while PreferredSize rebuilds first when the input is
 * dirty.
 */
#include "Engine/Text/TextLayout.h"

#include "Engine/Text/FontRegistryImpl.h"
#include "Engine/Text/RichText.h"
#include "Engine/Text/Utf8.h"
#include "Engine/Core/Debug.h"

#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>

namespace Engine {

namespace {

// A double on purpose: dividing an integer Pango position by it keeps the fraction, where
// PANGO_SCALE itself would divide as an int.
constexpr double PangoScale = PANGO_SCALE;
// The lower bound keeps a size above zero, and the upper one gives 4000 * 1024 = 4096000 Pango
// units, far inside an int.
constexpr float MinimumSize = 0.1f;
constexpr float MaximumSize = 4000.0f;
// Pango measures in 1/1024 units in an int: wider areas are taken as this wide, and margins and raises go no further.
constexpr float MaximumWidth = 1.0e6f;
// Ten ems either way, in hundredths of an em.
constexpr float MaximumSpacing = 1000.0f;
// Bounds a raise or drop in layout units; times 1024 it is 102400000, which still fits the int
// that a rise attribute takes.
constexpr float MaximumOffset = 1.0e5f;
// A piece of text laid out by one Pango layout. Pango's work per paragraph grows with its layout's whole text, and
// its attribute list is filtered at a cost that grows with the square of its length: small pieces keep both small.
constexpr size_t ChunkBytes = 2048;
// Pango positions are ints: a piece is cut short where its lines could reach this far down.
constexpr double MaximumChunkHeight = 1 << 30;
// Optional ligatures merge letters into one glyph; with letter spacing each letter must stay its own glyph. Pango
// turns them off itself in letter-spaced runs, so this is only for runs whose spacing rounds to nothing.
constexpr const char* NoOptionalLigatures = "liga=0,clig=0,dlig=0";

// Layout units to Pango's 1/1024 units, rounded to the nearest: 12.5 becomes 12800. NaN becomes 0,
// and larger values stop at half the int range, so that adding two results cannot overflow.
int ToPango(double units)
{
    // Rounding and clamping happen in double, before the cast, because converting an out-of-range
    // double to int is undefined.
    double scaled = std::round(units * PangoScale);
    if (std::isnan(scaled))
        return 0;
    return static_cast<int>(std::clamp(scaled, static_cast<double>(INT_MIN / 2), static_cast<double>(INT_MAX / 2)));
}

// value within [low, high]; fallback when it is not a number.
float Sane(float value, float low, float high, float fallback)
{
    // Infinities are clamped to the ends of the range; NaN needs its own test because comparisons
    // with it are false and std::clamp would hand it back.
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

// The style as laid out: sizes, spacings and margins within what Pango's int units can hold.
TextStyle Sanitized(TextStyle style)
{
    // A size that is not a number falls back to the default TextStyle's size, while the spacings
    // and margins below fall back to 0.
    style.fontSize = Sane(style.fontSize, MinimumSize, MaximumSize, TextStyle {}.fontSize);
    style.characterSpacing = Sane(style.characterSpacing, -MaximumSpacing, MaximumSpacing, 0);
    style.wordSpacing = Sane(style.wordSpacing, -MaximumSpacing, MaximumSpacing, 0);
    style.lineSpacing = Sane(style.lineSpacing, -MaximumSpacing, MaximumSpacing, 0);
    // Margins may be negative, which lets the text area reach outside the rectangle.
    for (float* margin : { &style.margins.left, &style.margins.top, &style.margins.right, &style.margins.bottom })
        *margin = Sane(*margin, -MaximumWidth, MaximumWidth, 0);
    // The style was passed by value, so the caller's own style keeps the values it was given.
    return style;
}

// The wrapping width in Pango units. A negative area becomes 0 because Pango reads a negative
// width as "do not wrap"; the largest one gives 1000000 * 1024 = 1024000000, just under ToPango's
// limit.
int PangoWidth(float width)
{
    return ToPango(std::isnan(width) ? MaximumWidth : std::clamp(width, 0.0f, MaximumWidth));
}

// A centred paragraph whose last line would hold a character or two alone (Japanese breaks between any two
// characters) is laid out a little narrower, as long as that keeps its number of lines, so that a few more
// characters come down beside them.
void BalanceLastLine(PangoLayout* layout, double characterWidth)
{
    // A last line of up to this many characters counts as left alone, and the search ends once it
    // holds more.
    constexpr int Alone = 2;
    // The layout gives up at most a quarter of its width: from 300 units it may go down to 225.
    constexpr double MostNarrowing = 0.25;
    const int lines = pango_layout_get_line_count(layout);
    const int width = pango_layout_get_width(layout);
    // Nothing to balance on a single line, and a width of -1 means the layout does not wrap. The
    // test on characterWidth keeps the step below meaningful.
    if (lines < 2 || width <= 0 || characterWidth <= 0)
        return;
    const char* text = pango_layout_get_text(layout);
    // Asks for the line count and the last line afresh at each call, since setting a width makes
    // Pango break the lines again and the earlier line no longer describes the layout.
    auto lastLineCharacters = [&] {
        PangoLayoutLine* last = pango_layout_get_line_readonly(layout, pango_layout_get_line_count(layout) - 1);
        return last ? g_utf8_strlen(text + last->start_index, last->length) : 0;
    };
    // The count is 0 when the text ends in a line break, because Pango then adds an empty last
    // line; such a layout keeps its width.
    const glong alone = lastLineCharacters();
    if (alone == 0 || alone > Alone)
        return;
    // The step is one character's width, and at least one Pango unit so that the loop below moves
    // on. With a width of 300 and a step of 20 it tries 280, 260 and 240, then stops because 220
    // is under 225.
    const int step = std::max(1, ToPango(characterWidth));
    for (int narrower = width - step; narrower >= width * (1 - MostNarrowing); narrower -= step) {
        pango_layout_set_width(layout, narrower);
        // A narrower width that needs another line defeats the purpose, and narrower ones still
        // would not help, so the search ends and the full width is put back.
        if (pango_layout_get_line_count(layout) != lines)
            break;
        // Returning here leaves the layout at the narrower width, which is the one its lines are
        // then read at.
        if (lastLineCharacters() > Alone)
            return;
    }
    // No width tried was good enough, so the original one is restored; leaving the last trial
    // would keep a narrowing that gained nothing.
    pango_layout_set_width(layout, width);
}

// The part of a span's style that changes shapes and positions; colour and underline are only drawn.
struct GeometrySpan {
    // Counts characters of the parsed text, without tags, and not bytes; ByteOf converts when
    // attributes are made.
    int firstCharacter = 0;
    int characterCount = 0;
    std::string fontName;
    // Already resolved to layout units, so a percentage and an absolute size that come to the same
    // value compare equal.
    float size = 0;
    float verticalOffset = 0;
    bool bold = false;

    // Compares field by field; a new field that affects shapes belongs in this struct, or a change
    // to it would not cause a new layout.
    friend bool operator==(const GeometrySpan&, const GeometrySpan&) = default;
};

// Everything the Pango lines and their positions depend on. Rebuild keeps the present layout when
// a new key equals the stored one, so an input of LayOut that is absent here would go stale.
struct GeometryKey {
    std::u32string characters;
    std::vector<GeometrySpan> spans;
    TextStyle style;
    Rect rect;
    // The registry's generation when the key was made; a change there forces a new layout even
    // when the text and style are the same.
    uint64_t fontGeneration = 0;

    friend bool operator==(const GeometryKey&, const GeometryKey&) = default;
};

// Pango units in 64 bits: a long text's positions pass what an int holds.
struct PangoBox {
    int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty = true;

    // Grows the box to take in a rectangle given by corner and size. Rectangles without area are
    // ignored, so a blank glyph does not stretch the ink box towards its position.
    void Add(int64_t left, int64_t top, int64_t width, int64_t height)
    {
        if (width <= 0 || height <= 0)
            return;
        // The first rectangle replaces the zero coordinates instead of being merged with them,
        // which would pull the box to the origin.
        if (empty) {
            x0 = left, y0 = top, x1 = left + width, y1 = top + height;
            empty = false;
            return;
        }
        x0 = std::min(x0, left), y0 = std::min(y0, top);
        x1 = std::max(x1, left + width), y1 = std::max(y1, top + height);
    }
};

// One cluster of a run: glyphs [firstGlyph, endGlyph) in visual order, characters [firstCharacter, endCharacter).
struct Cluster {
    // Glyph indexes count within the run, so they index its glyph array and the prefix sums
    // directly.
    int firstGlyph = 0;
    int endGlyph = 0;
    // Character indexes count within the whole text, not the chunk or the run.
    int firstCharacter = 0;
    int endCharacter = 0;
    int64_t x0 = 0, x1 = 0;   // logical extent, layout coordinates
    PangoBox ink;
    PangoBox logical;
};

struct PangoRect64 {
    int64_t x = 0, y = 0, width = 0, height = 0;
};

// A line in the whole text's layout coordinates; its chunk's Pango indexes count from firstByte of the shown text.
struct LineGeometry {
    // Borrowed from the Pango layout that made it: the pointer holds until that layout is freed or
    // is laid out anew by a change of width, text or attributes.
    PangoLayoutLine* line = nullptr;
    int firstByte = 0;
    PangoRect64 logical;
    int64_t baseline = 0;
};

// Whole paragraphs of the shown text, [firstByte, endByte), laid out by a Pango layout of their own.
struct Chunk {
    // One reference is owned here and dropped by FreeChunks. The struct has no destructor, so
    // copying a Chunk does not take another reference.
    PangoLayout* layout = nullptr;
    int firstByte = 0;
    int endByte = 0;
};

// The size a span is laid out at, in layout units. A percentage is taken of the element's size, so
// 150 percent of 20 gives 30; the result is then held within the size limits.
float ResolveSize(const TextSpanStyle& span, float elementSize)
{
    float size = span.sizeUnit == SizeUnit::Percent ? elementSize * span.size / 100.0f : span.size;
    return std::clamp(size, MinimumSize, MaximumSize);
}

// text and byteToCharacter start at the run's chunk.
void ForEachCluster(PangoLayoutRun* run, const char* text, const int* byteToCharacter, std::vector<int64_t>& prefix,
    int64_t runX, int64_t baselineY, bool measureInk, std::vector<Cluster>& out)
{
    // Splits a run into clusters with their characters, horizontal extent and, on request, ink and
    // logical boxes. The two vectors are buffers the caller reuses from run to run; afterwards
    // prefix.back() is the run's whole width, by which callers move x to the next run.
    out.clear();
    PangoGlyphString* glyphs = run->glyphs;
    PangoFont* font = run->item->analysis.font;
    // prefix[g] is the distance from the run's left edge to glyph g. Widths of 10, 8 and 12 give
    // 0, 10, 18, 30, so glyphs [1, 3) span 10 to 30.
    prefix.assign(static_cast<size_t>(glyphs->num_glyphs) + 1, 0);
    for (int g = 0; g < glyphs->num_glyphs; ++g)
        prefix[g + 1] = prefix[g] + glyphs->glyphs[g].geometry.width;
    PangoGlyphItemIter iter;
    for (gboolean more = pango_glyph_item_iter_init_start(&iter, run, text); more;
         more = pango_glyph_item_iter_next_cluster(&iter)) {
        Cluster cluster;
        // In a right-to-left run the iterator's glyph indexes go downwards, with the end exclusive
        // on the low side. A start of 4 and an end of 2 mean glyphs 3 and 4, which is stored as
        // [3, 5).
        if (iter.start_glyph <= iter.end_glyph) {
            cluster.firstGlyph = iter.start_glyph, cluster.endGlyph = iter.end_glyph;
        } else {
            cluster.firstGlyph = iter.end_glyph + 1, cluster.endGlyph = iter.start_glyph + 1;
        }
        cluster.firstCharacter = byteToCharacter[iter.start_index];
        // The end index may lie one past the last byte of the text; the map has an extra entry for
        // that case.
        cluster.endCharacter = byteToCharacter[iter.end_index];
        cluster.x0 = runX + prefix[cluster.firstGlyph];
        cluster.x1 = runX + prefix[cluster.endGlyph];
        if (measureInk) {
            for (int g = cluster.firstGlyph; g < cluster.endGlyph; ++g) {
                const PangoGlyphInfo& glyph = glyphs->glyphs[g];
                // Pango uses this marker for glyphs that draw nothing, and they have no extents in
                // the font to ask for.
                if (glyph.glyph == PANGO_GLYPH_EMPTY)
                    continue;
                PangoRectangle ink, logical;
                // The extents are relative to the glyph's origin on the baseline, with y growing
                // downwards, so ink.y is negative for the part above it.
                pango_font_get_glyph_extents(font, glyph.glyph, &ink, &logical);
                int64_t gx = runX + prefix[g] + glyph.geometry.x_offset;
                int64_t gy = baselineY + glyph.geometry.y_offset;
                cluster.ink.Add(gx + ink.x, gy + ink.y, ink.width, ink.height);
                // The width is raised to at least 1 because Add drops rectangles without area, and
                // a zero-width glyph should still contribute its height.
                cluster.logical.Add(gx, gy + logical.y, std::max(1, logical.width), logical.height);
            }
        }
        out.push_back(cluster);
    }
}

}

// Holds the input, the parsed text and the Pango objects. TextLayout reads and writes the public
// fields directly, so a setter there must mark m_dirty itself.
class TextLayout::Impl {
public:
    // Keeps a reference to the registry, which therefore has to outlive this object, and makes the
    // context that the layouts share.
    explicit Impl(FontRegistry& registry)
        : m_registry(registry)
    {
        m_context = pango_font_map_create_context(registry.Backend().FontMap());
        cairo_font_options_t* options = cairo_font_options_create();
        // Unhinted metrics keep positions independent of the drawing scale.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        // With hinting off, outlines are not snapped to the pixel grid, so shapes match the
        // unhinted metrics at whatever scale they are drawn.
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(m_context, options);
        // The context has taken its own copy of the options, so these can be released here.
        cairo_font_options_destroy(options);
        // Lets glyph positions keep fractions of a unit; rounding them would make text spacing
        // uneven when drawn enlarged.
        pango_context_set_round_glyph_positions(m_context, FALSE);
    }

    ~Impl()
    {
        FreeChunks();
        g_object_unref(m_context);
    }

    // Does the least work that brings the results up to date: recolour alone, parse without a new
    // layout, or all of it. The revision rises in each case, the layout count just when Pango
    // lines were made.
    void Rebuild()
    {
        // Nothing to parse or lay out again: only the colours go back to the text's own.
        if (!m_dirty && m_hasGeometry && m_key.fontGeneration == m_registry.Generation()) {
            Recolor();
            ++m_revision;
            return;
        }
        m_dirty = false;
        // From here on the bounded copy is used; m_style stays as the caller set it, so that
        // Style() returns the same values.
        m_used = Sanitized(m_style);
        m_parsed = RichText::Parse(m_text, m_used.markup);
        GeometryKey key = MakeKey();
        if (!m_hasGeometry || !(key == m_key)) {
            // The key is stored before LayOut because Cuts and SetAttributes read the merged spans
            // from m_key.
            m_key = std::move(key);
            LayOut();
            m_hasGeometry = true;
            ++m_layoutCount;
        }
        // Runs even when the layout is reused, since source indexes and links are not part of the
        // key and may have changed with the tags.
        Renumber();
        Recolor();
        ++m_revision;
    }

    // Tests the cells of the links' characters, not their ink, so a touch between letters or on a
    // space inside the link counts. The height is the whole line's. Where cells touch, both
    // include the shared edge and the lower link index wins.
    int FindLink(Vector2 point) const
    {
        for (size_t l = 0; l < m_info.linkInfo.size(); ++l) {
            const TextLinkInfo& link = m_info.linkInfo[l];
            // The range is clipped to the characters there are, as the indexes below go unchecked
            // into vectors.
            int end = std::min(link.firstCharacterIndex + link.length, m_info.characterCount);
            for (int c = std::max(0, link.firstCharacterIndex); c < end; ++c) {
                const TextCharacterInfo& character = m_info.characterInfo[static_cast<size_t>(c)];
                const TextLineInfo& line = m_info.lineInfo[static_cast<size_t>(character.lineNumber)];
                // The edges are sorted because strong negative spacing can give a cell a negative
                // width, with its right edge left of its left one.
                float left = std::min(m_cellLeft[c], m_cellRight[c]);
                float right = std::max(m_cellLeft[c], m_cellRight[c]);
                // The rectangle's y grows upwards, so the descender is the smaller bound.
                if (point.x >= left && point.x <= right && point.y >= line.descender && point.y <= line.ascender)
                    return static_cast<int>(l);
            }
        }
        return -1;
    }

    // The size needed at a given outer width, margins included. The current layout is left as it
    // is: another width is tried on copies, and the answers are kept for repeated questions.
    Vector2 PreferredSize(float width)
    {
        if (m_dirty)
            Rebuild();
        const TextMargins& margins = m_used.margins;
        Vector2 size { margins.left + margins.right, margins.top + margins.bottom };
        // Without lines the margins are the whole size. Past this point there is at least one
        // chunk, which m_chunks.front() below relies on.
        if (m_info.lineCount == 0)
            return size;
        // The width lines may take is what the margins leave: 200 with margins of 10 and 10 gives
        // 180, or 184320 Pango units.
        int pangoWidth = PangoWidth(width - margins.left - margins.right);
        // Unwrapped lines do not depend on the width, so the ones at hand serve for it; so do
        // wrapped ones when the width asked for is the first chunk's.
        bool asLaidOut = m_used.wrapping == TextWrapping::NoWrap || pangoWidth == pango_layout_get_width(m_chunks.front().layout);
        // Layout passes ask again and again; a long text must not be laid out anew for each question.
        if (!asLaidOut) {
            for (const PreferredMeasure& measure : m_preferredMeasures) {
                // An entry is tied to the layout it was measured from, so a new layout makes the
                // old entries unusable without clearing them.
                if (measure.layoutCount == m_layoutCount && measure.pangoWidth == pangoWidth)
                    return size + measure.size;
            }
        }
        std::vector<PangoLayout*> measured;
        if (!asLaidOut) {
            for (const Chunk& chunk : m_chunks) {
                // Setting the width on the chunk's own layout would make Pango discard the lines
                // that m_lines points to.
                measured.push_back(pango_layout_copy(chunk.layout));
                pango_layout_set_width(measured.back(), pangoWidth);
            }
        }
        std::vector<LineGeometry> lines = asLaidOut ? m_lines : StackedLines(measured);
        int64_t widest = 0;
        for (auto& line : lines)
            widest = std::max(widest, line.logical.width);
        // Computed before the copies are released, because the entries in lines point into them.
        Vector2 text { static_cast<float>(widest / PangoScale), static_cast<float>(TextHeight(lines) / PangoScale) };
        if (!asLaidOut) {
            for (PangoLayout* layout : measured)
                g_object_unref(layout);
            // Four answers are kept, and the oldest makes room for a fifth; this bounds the linear
            // search above.
            if (m_preferredMeasures.size() >= 4)
                m_preferredMeasures.erase(m_preferredMeasures.begin());
            m_preferredMeasures.push_back({ m_layoutCount, pangoWidth, text });
        }
        return size + text;
    }

    // Spans from the leftmost to the rightmost line edge and from the first line's top to the last
    // one's bottom. It relies on lines being in order from top to bottom; without lines it is
    // zero.
    Vector2 RenderedSize() const
    {
        if (m_info.lineInfo.empty())
            return {};
        float left = m_info.lineInfo.front().left;
        float right = m_info.lineInfo.front().right;
        for (auto& line : m_info.lineInfo) {
            left = std::min(left, line.left);
            right = std::max(right, line.right);
        }
        return { right - left, m_info.lineInfo.front().ascender - m_info.lineInfo.back().descender };
    }

    // Paints the last rebuilt lines with each colour multiplied by tint. Setters called since then
    // have no effect here until the next rebuild.
    void Draw(cairo_t* cr, Color tint) const
    {
        if (!m_hasGeometry || m_lines.empty())
            return;
        double clipX0, clipY0, clipX1, clipY1;
        // Read before the translation, so the clip is in the caller's coordinates; the comparisons
        // below shift the lines into those, while DrawRun gets the clip shifted the other way.
        cairo_clip_extents(cr, &clipX0, &clipY0, &clipX1, &clipY1);
        cairo_save(cr);
        // From here user space is the Pango layout's, in layout units.
        cairo_translate(cr, m_originX, -m_originY);
        // One em of the element's size around the logical boxes, since glyphs can paint outside
        // them; without it, strokes that overhang would be cut at the edge of a repainted area.
        double slack = m_used.fontSize;
        std::vector<int64_t> prefix;
        std::vector<Cluster> clusters;
        for (const LineGeometry& line : m_lines) {
            double top = -m_originY + line.logical.y / PangoScale - slack;
            double bottom = -m_originY + (line.logical.y + line.logical.height) / PangoScale + slack;
            if (bottom < clipY0 || top > clipY1)
                continue;
            int64_t x = line.logical.x;
            for (GSList* item = line.line->runs; item; item = item->next) {
                auto* run = static_cast<PangoLayoutRun*>(item->data);
                // A run's y_offset is positive upwards while layout y grows downwards, so it is
                // subtracted to find the raised or lowered baseline.
                int64_t baselineY = line.baseline - run->y_offset;
                // Pango's indexes start at the chunk, so both the text and the byte map are moved
                // forward to the chunk's first byte.
                ForEachCluster(run, m_shown.c_str() + line.firstByte, m_byteToCharacter.data() + line.firstByte, prefix, x,
                    baselineY, true, clusters);
                DrawRun(cr, run, clusters, prefix, x, baselineY, tint, clipX0 - m_originX - slack, clipX1 - m_originX + slack);
                // Runs are in visual order from left to right, and each starts where the one
                // before ended, so x has to advance even when DrawRun skipped everything.
                x += prefix.back();
            }
        }
        cairo_restore(cr);
    }

    FontRegistry& m_registry;
    std::string m_text;
    TextStyle m_style;
    Rect m_rect;
    // m_style as the last layout used it.
    TextStyle m_used;
    // Starts true, so the first Rebuild or PreferredSize call parses and lays out.
    bool m_dirty = true;
    TextInfo m_info;
    std::vector<CharacterColors> m_colors;
    uint64_t m_layoutCount = 0;
    uint64_t m_revision = 0;

    // The file of the font Pango really chose for a character, which may be a fallback for the
    // face requested. The path is empty for an index out of range, for a character in no run, such
    // as a line break, and for fonts that name no file.
    std::filesystem::path FontFileAt(int character) const
    {
        if (!m_hasGeometry || character < 0 || static_cast<size_t>(character) >= m_parsed.characters.size())
            return {};
        const int byte = ByteOf(character);
        for (const LineGeometry& line : m_lines) {
            for (GSList* item = line.line->runs; item; item = item->next) {
                auto* run = static_cast<PangoLayoutRun*>(item->data);
                // The item's offset counts from the chunk, so the chunk's first byte is added to
                // compare with a position in the whole text.
                const int first = line.firstByte + run->item->offset;
                if (byte < first || byte >= first + run->item->length)
                    continue;
                PangoFont* font = run->item->analysis.font;
                if (!font || !PANGO_IS_FC_FONT(font))
                    return {};
                FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(font));
                FcChar8* file = nullptr;
                if (!pattern || FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch || !file)
                    return {};
                // Fontconfig keeps ownership of the string; the returned path holds a copy of it.
                return reinterpret_cast<const char*>(file);
            }
        }
        return {};
    }

private:
    // Reduces the parsed text and the style to what affects geometry, so that two inputs differing
    // just in colours, underlines or links give equal keys.
    GeometryKey MakeKey() const
    {
        GeometryKey key;
        key.characters = m_parsed.characters;
        for (const TextSpan& span : m_parsed.spans) {
            float size = ResolveSize(span.style, m_used.fontSize);
            // An offset in ems is taken of the span's own size: 0.5 em at size 30 is 15 units,
            // whatever the element's size.
            float offset = Sane(span.style.verticalOffset * (span.style.verticalOffsetUnit == OffsetUnit::Em ? size : 1.0f),
                -MaximumOffset, MaximumOffset, 0);
            GeometrySpan geometry { span.firstCharacter, span.characterCount, span.style.fontName, size, offset, span.style.bold };
            if (!key.spans.empty()) {
                GeometrySpan& last = key.spans.back();
                // Neighbours that differ in colour or underline alone become one span: a red one
                // of 2 characters followed by a plain one of 3 gives one of 5. Shaping can then
                // cross the colour change. Adding up the counts relies on spans following each
                // other without gaps.
                if (last.fontName == geometry.fontName && last.size == geometry.size
                    && last.verticalOffset == geometry.verticalOffset && last.bold == geometry.bold) {
                    last.characterCount += geometry.characterCount;
                    continue;
                }
            }
            key.spans.push_back(std::move(geometry));
        }
        key.style = m_used;
        // Colour and markup mode are set to fixed values so that they do not take part in the
        // comparison; the effect of the markup is already in the characters and spans.
        key.style.color = {};
        key.style.markup = TextMarkup::Rich;
        key.rect = m_rect;
        key.fontGeneration = m_registry.Generation();
        return key;
    }

    // Looks a name up in the registry. An empty name means "none given" and gives null silently;
    // an unknown one also gives null, with a warning once per name, since a layout may ask for it
    // many times. The description returned is not the caller's to free.
    const PangoFontDescription* Known(const std::string& name, const char* what)
    {
        if (name.empty())
            return nullptr;
        const PangoFontDescription* face = m_registry.Backend().Find(name);
        if (!face && m_warnedFonts.insert(name).second)
            Debug::LogWarning("TextLayout: unknown {0} \"{1}\"", what, name);
        return face;
    }

    // The face of a registry name (else of the element's font, else of the default font), with the default font's
    // family behind it for the characters the face lacks.
    PangoFontDescription* Describe(const std::string& name, float size, bool bold)
    {
        // The returned description belongs to the caller, who frees it; the registry's own
        // descriptions are copied, not changed.
        const PangoFontDescription* fallback = Known(m_used.defaultFontName, "default font");
        const PangoFontDescription* face = Known(name, "font");
        // The element's font is tried when the name differs from it; looking the same name up
        // again would give the same null.
        if (!face && name != m_used.fontName)
            face = Known(m_used.fontName, "font");
        if (!face)
            face = fallback;
        PangoFontDescription* description = face ? pango_font_description_copy(face) : pango_font_description_new();
        // Pango accepts a comma-separated family list and tries it in order. With neither the face
        // nor the default known, the generic "Sans" serves.
        std::string families = face ? pango_font_description_get_family(face) : "Sans";
        if (fallback && face != fallback)
            families += std::string(",") + pango_font_description_get_family(fallback);
        pango_font_description_set_family(description, families.c_str());
        // An absolute size is in layout units rather than points, so it does not depend on the
        // context's resolution.
        pango_font_description_set_absolute_size(description, size * PangoScale);
        if (bold)
            pango_font_description_set_weight(description, PANGO_WEIGHT_BOLD);
        return description;
    }

    // Makes the chunks, lines and origin from m_parsed, m_used, m_rect and m_key, which have to be
    // current. The steps depend on their order: attributes and balancing alter line breaks, so
    // they precede reading lines, and Measure comes last because it needs the origin.
    void LayOut()
    {
        m_shown = Utf8::Encode(m_parsed.characters);
        // Maps each byte of the shown text to its character, with one more entry for the end. A
        // two-byte letter followed by "!" gives 0, 0, 1, 2.
        m_byteToCharacter.assign(m_shown.size() + 1, 0);
        {
            size_t byte = 0;
            for (size_t c = 0; c < m_parsed.characters.size(); ++c) {
                std::string encoded;
                // Encoding one character at a time has to yield the same bytes as Utf8::Encode did
                // for the whole, or the map and the text would drift apart.
                Utf8::Append(encoded, m_parsed.characters[c]);
                for (size_t k = 0; k < encoded.size(); ++k)
                    m_byteToCharacter[byte + k] = static_cast<int>(c);
                byte += encoded.size();
            }
            m_byteToCharacter[m_shown.size()] = static_cast<int>(m_parsed.characters.size());
        }

        // Releases the old layouts and with them m_lines, whose pointers would otherwise dangle.
        FreeChunks();
        // Set before the layouts are made, because with automatic direction turned off they take
        // their paragraph direction from the context.
        pango_context_set_base_dir(m_context,
            m_used.direction == TextDirection::RightToLeft ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
        const TextMargins& margins = m_used.margins;
        float areaWidth = m_rect.width - margins.left - margins.right;
        float areaHeight = m_rect.height - margins.top - margins.bottom;
        PangoFontDescription* base = Describe(m_used.fontName, m_used.fontSize, false);
        for (auto [first, end] : Cuts()) {
            PangoLayout* layout = pango_layout_new(m_context);
            // Alignment names the visual side, so Pango must not flip it for right-to-left paragraphs.
            pango_layout_set_auto_dir(layout, FALSE);
            pango_layout_set_alignment(layout, m_used.horizontalAlignment == HorizontalAlignment::Left ? PANGO_ALIGN_LEFT
                    : m_used.horizontalAlignment == HorizontalAlignment::Center                      ? PANGO_ALIGN_CENTER
                                                                                                       : PANGO_ALIGN_RIGHT);
            if (m_used.wrapping == TextWrapping::Wrap) {
                pango_layout_set_width(layout, PangoWidth(areaWidth));
                pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
            } else {
                // -1 turns wrapping off; Pango then lines the text up to its own widest line, and
                // the shift to the rectangle is worked out below.
                pango_layout_set_width(layout, -1);
            }
            // Line spacing is in hundredths of an em: 10 at size 20 adds 2 units between lines.
            pango_layout_set_spacing(layout, ToPango(m_used.lineSpacing * m_used.fontSize / 100.0f));
            pango_layout_set_font_description(layout, base);
            pango_layout_set_text(layout, m_shown.data() + first, end - first);
            m_chunks.push_back({ layout, first, end });
        }
        // Each layout has copied the description, so this one can go.
        pango_font_description_free(base);
        SetAttributes();
        if (m_used.wrapping == TextWrapping::Wrap && m_used.horizontalAlignment == HorizontalAlignment::Center) {
            for (const Chunk& chunk : m_chunks)
                BalanceLastLine(chunk.layout, m_used.fontSize);
        }

        std::vector<PangoLayout*> layouts;
        for (const Chunk& chunk : m_chunks)
            layouts.push_back(chunk.layout);
        // Lines are read after the last change to the layouts' widths and attributes, since such a
        // change makes Pango drop the lines handed out before.
        m_lines = StackedLines(layouts);
        // The chunks' logical extents together (alone, a chunk's are its layout's).
        int64_t extentsLeft = 0, extentsRight = 0;
        for (size_t k = 0; k < m_chunks.size(); ++k) {
            PangoRectangle extents;
            pango_layout_get_extents(m_chunks[k].layout, nullptr, &extents);
            extentsLeft = k == 0 ? extents.x : std::min<int64_t>(extentsLeft, extents.x);
            extentsRight = k == 0 ? int64_t { extents.x } + extents.width
                                  : std::max(extentsRight, int64_t { extents.x } + extents.width);
        }
        int64_t widest = extentsRight - extentsLeft;
        double textHeight = TextHeight(m_lines) / PangoScale;
        double shiftX = 0;
        // Wrapped lines were already aligned by Pango within the given width, so just unwrapped
        // text is moved as a block. Centred text 120 wide in an area of 200 moves right by 40;
        // text wider than the area gets a negative shift and overhangs both sides.
        if (m_used.wrapping == TextWrapping::NoWrap) {
            double factor = m_used.horizontalAlignment == HorizontalAlignment::Left ? 0.0
                : m_used.horizontalAlignment == HorizontalAlignment::Center        ? 0.5
                                                                                     : 1.0;
            shiftX = (areaWidth - widest / PangoScale) * factor - extentsLeft / PangoScale;
        }
        // Text of height 60 in an area of 100 starts 20 down when in the middle and 40 down at the
        // bottom. Taller text gives a negative shift and sticks out above the area.
        double shiftY = m_used.verticalAlignment == VerticalAlignment::Top ? 0.0
            : m_used.verticalAlignment == VerticalAlignment::Middle        ? (areaHeight - textHeight) / 2
                                                                             : areaHeight - textHeight;
        // The first line's top need not be at layout y 0. Adding it to the origin cancels it in
        // LocalY, so that this line's top lands exactly at the shifted top of the area.
        double firstTop = m_lines.empty() ? 0.0 : m_lines.front().logical.y / PangoScale;
        m_originX = m_rect.x + margins.left + shiftX;
        m_originY = m_rect.yMax() - margins.top - shiftY + firstTop;
        Measure();
    }

    // Drops the layouts and the lines together, since the lines point into the layouts.
    void FreeChunks()
    {
        for (const Chunk& chunk : m_chunks)
            g_object_unref(chunk.layout);
        m_chunks.clear();
        m_lines.clear();
    }

    // Byte ranges of the shown text, whole paragraphs each, that are laid out apart. Pango lays every paragraph out
    // on its own and stacks the lines, so the pieces stacked give the same lines as one layout; only a text that is
    // not wrapped and not left-aligned stays whole, since Pango aligns its lines to the widest of them all.
    std::vector<std::pair<int, int>> Cuts() const
    {
        int total = static_cast<int>(m_shown.size());
        if (m_used.wrapping == TextWrapping::NoWrap && m_used.horizontalAlignment != HorizontalAlignment::Left)
            return { { 0, total } };
        // A line is at most a character long: the tallest line the style allows, times the bytes, must fit.
        double size = m_used.fontSize, offset = 0;
        for (const GeometrySpan& span : m_key.spans) {
            // Takes the largest size and offset among the spans, so that one big letter lowers the
            // budget for the whole text.
            size = std::max<double>(size, span.size);
            offset = std::max<double>(offset, std::abs(span.verticalOffset));
        }
        double tallest = (3 * size + 2 * offset + std::abs(m_used.lineSpacing * m_used.fontSize / 100.0)) * PangoScale;
        // The bytes a chunk may take before it is cut. At size 20 without spacing the height alone
        // would allow 17476, so 2048 applies; at size 4000 it comes to 87.
        auto budget = static_cast<int>(std::clamp(MaximumChunkHeight / tallest, 1.0, static_cast<double>(ChunkBytes)));
        std::vector<std::pair<int, int>> cuts;
        int first = 0;
        // Stops short of the last byte, so a final line break makes no cut and no empty chunk
        // follows it.
        for (int byte = 0; byte + 1 < total; ++byte) {
            // Cuts fall just after a line break, once the piece has reached the budget; a single
            // longer paragraph therefore stays whole. With a budget of 2048 and a break at byte
            // 2100, the first piece is [0, 2101).
            if (m_shown[static_cast<size_t>(byte)] == '\n' && byte + 1 - first >= budget) {
                cuts.emplace_back(first, byte + 1);
                first = byte + 1;
            }
        }
        // The rest is added even when it is empty, so there is at least one chunk for an empty
        // text too.
        cuts.emplace_back(first, total);
        return cuts;
    }

    // Turns the merged spans into Pango attributes in bytes of the whole text, then deals them out
    // to the chunks in each chunk's own byte positions. Needs m_chunks and m_byteToCharacter to be
    // ready.
    void SetAttributes()
    {
        std::vector<PangoAttribute*> attributes;
        auto add = [&](PangoAttribute* attribute, int firstCharacter, int endCharacter) {
            attribute->start_index = static_cast<guint>(ByteOf(firstCharacter));
            attribute->end_index = static_cast<guint>(ByteOf(endCharacter));
            attributes.push_back(attribute);
        };
        float elementSize = m_used.fontSize;
        bool spaced = m_used.characterSpacing != 0 || m_used.wordSpacing != 0;
        for (const GeometrySpan& span : m_key.spans) {
            int end = span.firstCharacter + span.characterCount;
            // A span that matches the layout's base font needs no font attribute, which keeps the
            // list short.
            if (!span.fontName.empty() || span.size != elementSize || span.bold) {
                const std::string& name = span.fontName.empty() ? m_used.fontName : span.fontName;
                PangoFontDescription* description = Describe(name, span.size, span.bold);
                add(pango_attr_font_desc_new(description), span.firstCharacter, end);
                pango_font_description_free(description);
            }
            if (span.verticalOffset != 0)
                add(pango_attr_rise_new(ToPango(span.verticalOffset)), span.firstCharacter, end);
            if (!spaced)
                continue;
            // Spacing follows the span's own size: 5 hundredths at size 20 is 1 unit, or 1024
            // Pango units. A space gets the letter and word spacing together.
            int letter = ToPango(m_used.characterSpacing * span.size / 100.0f);
            int space = ToPango((m_used.characterSpacing + m_used.wordSpacing) * span.size / 100.0f);
            // Every change of letter spacing starts a new Pango item: split at spaces only when they differ.
            auto isSpace = [&](int c) { return letter != space && m_parsed.characters[static_cast<size_t>(c)] == U' '; };
            // Walks the span in stretches of spaces and non-spaces: "ab cd" gives [0, 2), [2, 3)
            // and [3, 5). When both amounts are equal isSpace is false throughout, and the span is
            // one stretch.
            for (int c = span.firstCharacter; c < end;) {
                bool spaceRun = isSpace(c);
                int stop = c + 1;
                while (stop < end && isSpace(stop) == spaceRun)
                    ++stop;
                int amount = spaceRun ? space : letter;
                // A zero amount needs no spacing attribute, but letter spacing may have rounded to
                // zero or been cancelled by word spacing, and ligatures are then turned off by
                // hand.
                if (amount != 0)
                    add(pango_attr_letter_spacing_new(amount), c, stop);
                else if (m_used.characterSpacing != 0)
                    add(pango_attr_font_features_new(NoOptionalLigatures), c, stop);
                c = stop;
            }
        }
        // Inserting in start order keeps the list's insertion cheap.
        std::stable_sort(attributes.begin(), attributes.end(),
            [](const PangoAttribute* a, const PangoAttribute* b) { return a->start_index < b->start_index; });
        // Each chunk gets the part of every attribute over its bytes, counted from its start.
        std::vector<PangoAttrList*> lists;
        for (size_t k = 0; k < m_chunks.size(); ++k)
            lists.push_back(pango_attr_list_new());
        for (PangoAttribute* attribute : attributes) {
            // Kept aside because the attribute's own indexes are overwritten below with chunk
            // positions, while later pieces still need the original range.
            int start = static_cast<int>(attribute->start_index), end = static_cast<int>(attribute->end_index);
            // Finds the first chunk starting after the attribute does; the one before it holds the
            // start.
            auto after = std::upper_bound(m_chunks.begin(), m_chunks.end(), start,
                [](int byte, const Chunk& chunk) { return byte < chunk.firstByte; });
            size_t k = after == m_chunks.begin() ? 0 : static_cast<size_t>(after - m_chunks.begin()) - 1;
            PangoAttribute* piece = attribute;
            for (;;) {
                const Chunk& chunk = m_chunks[k];
                // The attribute goes on while the next chunk begins before its end. With chunks
                // from 0, 2100 and 4200, the range [2000, 4300) becomes [2000, 2100), [0, 2100)
                // and [0, 100).
                bool more = k + 1 < m_chunks.size() && m_chunks[k + 1].firstByte < end;
                // The copy for the next chunk is made before this piece is inserted, as the list
                // takes ownership of what it is given.
                PangoAttribute* next = more ? pango_attribute_copy(attribute) : nullptr;
                piece->start_index = static_cast<guint>(std::max(start, chunk.firstByte) - chunk.firstByte);
                piece->end_index = static_cast<guint>(std::min(end, chunk.endByte) - chunk.firstByte);
                pango_attr_list_insert(lists[k], piece);
                if (!more)
                    break;
                piece = next;
                ++k;
            }
        }
        for (size_t k = 0; k < m_chunks.size(); ++k) {
            pango_layout_set_attributes(m_chunks[k].layout, lists[k]);
            // The layout holds its own reference to the list, so the one from its creation is
            // released.
            pango_attr_list_unref(lists[k]);
        }
    }

    // First byte of a character in the whole shown text. The character count itself is a valid
    // argument and gives the end of the text, which attributes need for their exclusive end.
    int ByteOf(int character) const
    {
        // m_byteToCharacter is non-decreasing: the first byte of a character is its lower bound.
        auto found = std::lower_bound(m_byteToCharacter.begin(), m_byteToCharacter.end(), character);
        return static_cast<int>(found - m_byteToCharacter.begin());
    }

    // The lines of the chunks' layouts (in chunk order; m_chunks' own or copies of them) stacked as one layout
    // stacks its lines, without the empty line Pango adds after each chunk's final line break (or for an empty text).
    std::vector<LineGeometry> StackedLines(const std::vector<PangoLayout*>& layouts) const
    {
        std::vector<LineGeometry> lines;
        for (size_t k = 0; k < layouts.size(); ++k) {
            size_t first = lines.size();
            PangoLayoutIter* iter = pango_layout_get_iter(layouts[k]);
            do {
                LineGeometry line;
                // The read-only call tells Pango that the line will not be changed, so it may keep
                // its cached extents.
                line.line = pango_layout_iter_get_line_readonly(iter);
                line.firstByte = m_chunks[k].firstByte;
                PangoRectangle logical;
                pango_layout_iter_get_line_extents(iter, nullptr, &logical);
                line.logical = { logical.x, logical.y, logical.width, logical.height };
                line.baseline = pango_layout_iter_get_baseline(iter);
                lines.push_back(line);
            } while (pango_layout_iter_next_line(iter));
            pango_layout_iter_free(iter);
            // Pops one line at most, so blank paragraphs inside the text keep theirs: a chunk of
            // two line breaks yields three empty lines, of which two remain.
            if (lines.size() > first && lines.back().line->length == 0)
                lines.pop_back();
            // The first chunk with lines stays where Pango put it, and a chunk that added none has
            // nothing to move.
            if (first == 0 || lines.size() == first)
                continue;
            // Pango puts a line the layout's spacing below the one before.
            const LineGeometry& above = lines[first - 1];
            // If the line above starts at 100 and is 20 high, with a spacing of 2, the chunk's
            // first line has to start at 122; the whole chunk moves by the difference.
            int64_t shift = above.logical.y + above.logical.height + pango_layout_get_spacing(layouts[k]) - lines[first].logical.y;
            for (size_t l = first; l < lines.size(); ++l) {
                lines[l].logical.y += shift;
                // The baseline is stored as an absolute position too, so it must move by the same
                // amount as the box.
                lines[l].baseline += shift;
            }
        }
        return lines;
    }

    // From the top of the first line to the bottom of the last, with the spacing between lines but
    // none after the last one.
    static int64_t TextHeight(const std::vector<LineGeometry>& lines)
    {
        if (lines.empty())
            return 0;
        return lines.back().logical.y + lines.back().logical.height - lines.front().logical.y;
    }

    // Layout coordinates to the rectangle's.
    float LocalX(double pangoX) const { return static_cast<float>(m_originX + pangoX / PangoScale); }
    // Pango's y grows downwards and the rectangle's upwards, hence the subtraction: with an origin
    // at 300, a position 20 units down lies at 280.
    float LocalY(double pangoY) const { return static_cast<float>(m_originY - pangoY / PangoScale); }

    // Fills the line and character records from m_lines. Characters first get a zero-width place
    // at the line's trailing edge, then those that belong to a cluster are overwritten with their
    // real place.
    void Measure()
    {
        size_t count = m_parsed.characters.size();
        std::vector<TextCharacterInfo>& characters = m_info.characterInfo;
        characters.assign(count, {});
        m_cellLeft.assign(count, 0);
        m_cellRight.assign(count, 0);
        m_info.lineInfo.assign(m_lines.size(), {});
        float lineSpacing = m_used.lineSpacing * m_used.fontSize / 100.0f;
        std::vector<int64_t> prefix;
        std::vector<Cluster> clusters;
        auto firstCharacter = [&](const LineGeometry& line) {
            // A line's start index counts from its chunk, so the chunk's first byte is added
            // before the map is read.
            return m_byteToCharacter[static_cast<size_t>(line.firstByte + line.line->start_index)];
        };
        for (size_t l = 0; l < m_lines.size(); ++l) {
            const LineGeometry& geometry = m_lines[l];
            TextLineInfo& line = m_info.lineInfo[l];
            line.firstCharacterIndex = firstCharacter(geometry);
            // A line reaches up to the start of the next one, so a line break belongs to the line
            // it ends; the last line takes whatever characters remain.
            line.lastCharacterIndex = l + 1 < m_lines.size() ? firstCharacter(m_lines[l + 1]) - 1 : static_cast<int>(count) - 1;
            line.characterCount = line.lastCharacterIndex - line.firstCharacterIndex + 1;
            line.ascender = LocalY(geometry.logical.y);
            line.descender = LocalY(geometry.logical.y + geometry.logical.height);
            line.baseline = LocalY(geometry.baseline);
            line.lineHeight = line.ascender - line.descender + lineSpacing;
            line.left = LocalX(geometry.logical.x);
            line.right = LocalX(geometry.logical.x + geometry.logical.width);
            // Characters no run holds (the paragraph's line break) sit at the line's trailing edge.
            float trailing = geometry.line->resolved_dir == PANGO_DIRECTION_RTL ? line.left : line.right;
            for (int c = line.firstCharacterIndex; c <= line.lastCharacterIndex; ++c) {
                TextCharacterInfo& character = characters[static_cast<size_t>(c)];
                character.lineNumber = static_cast<int>(l);
                character.bottomLeft = character.topLeft = { trailing, line.descender };
                character.topLeft.y = character.topRight.y = line.ascender;
                character.topRight.x = character.bottomRight.x = trailing;
                character.bottomRight.y = line.descender;
                m_cellLeft[c] = m_cellRight[c] = trailing;
            }
            int64_t x = geometry.logical.x;
            for (GSList* item = geometry.line->runs; item; item = item->next) {
                auto* run = static_cast<PangoLayoutRun*>(item->data);
                // An odd bidirectional level means the run reads from right to left.
                bool rightToLeft = run->item->analysis.level % 2 == 1;
                ForEachCluster(run, m_shown.c_str() + geometry.firstByte, m_byteToCharacter.data() + geometry.firstByte, prefix,
                    x, geometry.baseline - run->y_offset, true, clusters);
                for (const Cluster& cluster : clusters)
                    PlaceCluster(cluster, rightToLeft, line);
                x += prefix.back();
            }
        }
    }

    // Divides a cluster evenly among its characters, because a ligature has no inner boundaries:
    // "fi" in a cluster 12 wide gives each letter 6. The cell is the share of the advance, used
    // for hit tests; the corners are the share of the ink.
    void PlaceCluster(const Cluster& cluster, bool rightToLeft, const TextLineInfo& line)
    {
        int n = cluster.endCharacter - cluster.firstCharacter;
        for (int k = 0; k < n; ++k) {
            int c = cluster.firstCharacter + k;
            TextCharacterInfo& character = m_info.characterInfo[static_cast<size_t>(c)];
            char32_t code = m_parsed.characters[static_cast<size_t>(c)];
            // The slot counts from the left, so in a right-to-left cluster the first character
            // takes the last slot.
            int slot = rightToLeft ? n - 1 - k : k;
            auto share = [&](int64_t from, int64_t to, int part) { return static_cast<double>(from) + static_cast<double>(to - from) * part / n; };
            m_cellLeft[c] = LocalX(share(cluster.x0, cluster.x1, slot));
            m_cellRight[c] = LocalX(share(cluster.x0, cluster.x1, slot + 1));
            // White space is invisible even if its cluster has ink, as may happen when it is
            // joined to a mark.
            character.isVisible = !cluster.ink.empty && !g_unichar_isspace(code);
            float left, right, top, bottom;
            if (character.isVisible) {
                left = LocalX(share(cluster.ink.x0, cluster.ink.x1, slot));
                right = LocalX(share(cluster.ink.x0, cluster.ink.x1, slot + 1));
                top = LocalY(cluster.ink.y0);
                bottom = LocalY(cluster.ink.y1);
            } else {
                // Without ink of its own, the character takes its cell's width and the font's
                // logical height, or the line's height when the glyphs gave no logical box.
                left = m_cellLeft[c];
                right = m_cellRight[c];
                top = cluster.logical.empty ? line.ascender : LocalY(cluster.logical.y0);
                bottom = cluster.logical.empty ? line.descender : LocalY(cluster.logical.y1);
            }
            character.bottomLeft = { left, bottom };
            character.topLeft = { left, top };
            character.topRight = { right, top };
            character.bottomRight = { right, bottom };
        }
    }

    // Copies over what may change while the layout stays. The records from Measure match in
    // number, because equal keys mean equal characters.
    void Renumber()
    {
        size_t count = m_parsed.characters.size();
        m_info.characterCount = static_cast<int>(count);
        m_info.lineCount = static_cast<int>(m_info.lineInfo.size());
        m_info.linkInfo = m_parsed.links;
        m_info.linkCount = static_cast<int>(m_info.linkInfo.size());
        for (size_t c = 0; c < count; ++c) {
            m_info.characterInfo[c].character = m_parsed.characters[c];
            m_info.characterInfo[c].index = m_parsed.sourceIndexes[c];
        }
    }

    // Sets each span's characters to the tag's colour, or the style's where there is none. Edits
    // made through VertexColors() are overwritten here.
    void Recolor()
    {
        size_t count = m_parsed.characters.size();
        m_colors.resize(count);
        m_underline.assign(count, 0);
        for (const TextSpan& span : m_parsed.spans) {
            // One colour goes to the four corners; gradients arise just from later edits of the
            // vertex colours.
            CharacterColors colors = CharacterColors::Uniform(span.style.color.value_or(m_used.color));
            for (int c = span.firstCharacter; c < span.firstCharacter + span.characterCount; ++c) {
                m_colors[static_cast<size_t>(c)] = colors;
                m_underline[static_cast<size_t>(c)] = span.style.underline;
            }
        }
    }

    // The cluster's paint: the left corners of its leftmost character and the right ones of its rightmost.
    CharacterColors ClusterColors(const Cluster& cluster, bool rightToLeft) const
    {
        // Expects at least one character in the cluster. In a ligature of three, the middle
        // character's colours play no part, as only the outer edges are taken.
        int first = cluster.firstCharacter;
        int last = cluster.endCharacter - 1;
        const CharacterColors& left = m_colors[static_cast<size_t>(rightToLeft ? last : first)];
        const CharacterColors& right = m_colors[static_cast<size_t>(rightToLeft ? first : last)];
        return { left.bottomLeft, left.topLeft, right.topRight, right.bottomRight };
    }

    // Makes the fill for one box, choosing the simplest pattern that shows its four corner
    // colours: solid, a gradient along one axis, or a mesh. The box is in layout units, with top
    // less than bottom.
    static void SetSource(cairo_t* cr, const CharacterColors& vertexColors, const Color& tint, double left, double top,
        double right, double bottom)
    {
        auto stop = [](cairo_pattern_t* pattern, double offset, const Color& c) {
            cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a);
        };
        // The tint is applied before the tests, so that corners which become equal through it, for
        // instance under a tint of zero alpha and colour, take the solid path.
        CharacterColors colors { vertexColors.bottomLeft * tint, vertexColors.topLeft * tint, vertexColors.topRight * tint,
            vertexColors.bottomRight * tint };
        if (colors.IsUniform()) {
            const Color& c = colors.bottomLeft;
            cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
            return;
        }
        cairo_pattern_t* pattern;
        if (colors.bottomLeft == colors.topLeft && colors.bottomRight == colors.topRight) {
            pattern = cairo_pattern_create_linear(left, 0, right, 0);
            stop(pattern, 0, colors.topLeft);
            stop(pattern, 1, colors.topRight);
            // Padding carries the end colours on past the box, for antialiased edges and an
            // underline that reaches beyond the ink.
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        } else if (colors.topLeft == colors.topRight && colors.bottomLeft == colors.bottomRight) {
            pattern = cairo_pattern_create_linear(0, top, 0, bottom);
            stop(pattern, 0, colors.topLeft);
            stop(pattern, 1, colors.bottomLeft);
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        } else {
            // A mesh is transparent outside its patch: widen it past the ink so antialiased edges keep their colour.
            double pad = 2;
            pattern = cairo_pattern_create_mesh();
            cairo_mesh_pattern_begin_patch(pattern);
            // The outline goes bottom left, top left, top right, bottom right; Cairo numbers the
            // corners in the order they are visited, so the corner array below has to follow the
            // same order.
            cairo_mesh_pattern_move_to(pattern, left - pad, bottom + pad);
            cairo_mesh_pattern_line_to(pattern, left - pad, top - pad);
            cairo_mesh_pattern_line_to(pattern, right + pad, top - pad);
            cairo_mesh_pattern_line_to(pattern, right + pad, bottom + pad);
            const Color* corners[4] = { &colors.bottomLeft, &colors.topLeft, &colors.topRight, &colors.bottomRight };
            for (unsigned i = 0; i < 4; ++i)
                cairo_mesh_pattern_set_corner_color_rgba(pattern, i, corners[i]->r, corners[i]->g, corners[i]->b, corners[i]->a);
            cairo_mesh_pattern_end_patch(pattern);
        }
        cairo_set_source(cr, pattern);
        // The context keeps its own reference to the pattern, so this one is dropped at once.
        cairo_pattern_destroy(pattern);
    }

    // Clusters wholly left of clipLeft or right of clipRight (layout units) are not drawn: a line crossing a small
    // repainted area costs the glyphs in it.
    void DrawRun(cairo_t* cr, PangoLayoutRun* run, std::vector<Cluster>& clusters, const std::vector<int64_t>& prefix,
        int64_t runX, int64_t baselineY, const Color& tint, double clipLeft, double clipRight) const
    {
        bool rightToLeft = run->item->analysis.level % 2 == 1;
        PangoFont* font = run->item->analysis.font;
        PangoGlyphString* glyphs = run->glyphs;
        // The iterator gives clusters in text order, which in a right-to-left run goes from right
        // to left. Sorting by glyph makes neighbours in the vector neighbours on the line, so a
        // merged group covers one unbroken glyph range.
        std::sort(clusters.begin(), clusters.end(), [](const Cluster& a, const Cluster& b) { return a.firstGlyph < b.firstGlyph; });
        int underlinePosition = 0, underlineThickness = 0;
        bool metricsRead = false;
        for (size_t i = 0; i < clusters.size();) {
            CharacterColors colors = ClusterColors(clusters[i], rightToLeft);
            bool underline = m_underline[static_cast<size_t>(clusters[i].firstCharacter)] != 0;
            PangoBox ink = clusters[i].ink;
            size_t end = i + 1;
            // Neighbours painted alike are drawn in one call.
            if (colors.IsUniform()) {
                // Clusters with a gradient are drawn singly, since the gradient is stretched over
                // the box of what is drawn.
                while (end < clusters.size() && ClusterColors(clusters[end], rightToLeft) == colors
                    && (m_underline[static_cast<size_t>(clusters[end].firstCharacter)] != 0) == underline) {
                    const PangoBox& next = clusters[end].ink;
                    // Merged by its extent, as Add takes a size; the group's joint ink box then
                    // serves for its colour source.
                    if (!next.empty)
                        ink.Add(next.x0, next.y0, next.x1 - next.x0, next.y1 - next.y0);
                    ++end;
                }
            }
            int firstGlyph = clusters[i].firstGlyph;
            int endGlyph = clusters[end - 1].endGlyph;
            double left = (runX + prefix[firstGlyph]) / PangoScale;
            double right = (runX + prefix[endGlyph]) / PangoScale;
            // Judged after merging, by the group's advance: a group that reaches into the clip is
            // drawn whole.
            if (right < clipLeft || left > clipRight) {
                i = end;
                continue;
            }
            if (!ink.empty)
                SetSource(cr, colors, tint, ink.x0 / PangoScale, ink.y0 / PangoScale, ink.x1 / PangoScale, ink.y1 / PangoScale);
            else
                SetSource(cr, colors, tint, left, baselineY / PangoScale - m_used.fontSize, right, baselineY / PangoScale);
            if (!ink.empty) {
                // A view into the run's own arrays, not a copy, so it must not be freed with
                // pango_glyph_string_free.
                PangoGlyphString part {};
                part.num_glyphs = endGlyph - firstGlyph;
                part.glyphs = glyphs->glyphs + firstGlyph;
                part.log_clusters = glyphs->log_clusters + firstGlyph;
                // Glyphs are shown from the current point, which is the group's left end on the
                // baseline.
                cairo_move_to(cr, left, baselineY / PangoScale);
                pango_cairo_show_glyph_string(cr, font, &part);
            }
            if (underline) {
                // The metrics are read at the first underlined group and kept for the rest of the
                // run, which has a single font.
                if (!metricsRead) {
                    PangoFontMetrics* metrics = pango_font_get_metrics(font, nullptr);
                    underlinePosition = pango_font_metrics_get_underline_position(metrics);
                    // At least half a layout unit thick, so that a thin or zero value from the
                    // font still shows.
                    underlineThickness = std::max(PANGO_SCALE / 2, pango_font_metrics_get_underline_thickness(metrics));
                    pango_font_metrics_unref(metrics);
                    metricsRead = true;
                }
                // The position is the underline's top measured upwards, usually negative: with a
                // baseline at 20480 and a position of -2048 it starts at 22528, 22 units down.
                cairo_rectangle(cr, left, (baselineY - underlinePosition) / PangoScale, right - left, underlineThickness / PangoScale);
                cairo_fill(cr);
            }
            i = end;
        }
    }

    // Owned, and shared by the layouts, which take their font map, rendering options and base
    // direction from it.
    PangoContext* m_context = nullptr;
    std::vector<Chunk> m_chunks;
    ParsedText m_parsed;
    // The parsed characters as UTF-8, without tags; the chunks' byte ranges refer to it.
    std::string m_shown;
    std::vector<int> m_byteToCharacter;
    // Describes the layout in m_chunks and means nothing until m_hasGeometry is true.
    GeometryKey m_key;
    bool m_hasGeometry = false;
    std::vector<LineGeometry> m_lines;
    // The cells' edges by character, in the rectangle's coordinates; kept beside the corners in
    // m_info, which follow the ink.
    std::vector<float> m_cellLeft;
    std::vector<float> m_cellRight;
    std::vector<uint8_t> m_underline;
    // Where the layout's zero point lies in the rectangle's coordinates; Draw negates the y for
    // Cairo's downward axis.
    double m_originX = 0;
    double m_originY = 0;
    std::set<std::string> m_warnedFonts;
    // An answer of PreferredSize: the text's size without margins at one wrapping width, valid for
    // the layout with this count.
    struct PreferredMeasure {
        uint64_t layoutCount = 0;
        int pangoWidth = 0;
        Vector2 size;
    };
    std::vector<PreferredMeasure> m_preferredMeasures;
};

// The registry is kept by reference, so it must outlive the layout.
TextLayout::TextLayout(FontRegistry& registry)
    : m_impl(std::make_unique<Impl>(registry))
{
}

// Defined here, where Impl is complete, because destroying the pointer to it needs its full type.
TextLayout::~TextLayout() = default;

const std::string& TextLayout::Text() const { return m_impl->m_text; }

// An equal text leaves the layout clean, so callers may set the same value again without causing a
// new parse. SetStyle and SetRect work the same way.
void TextLayout::SetText(std::string text)
{
    if (text == m_impl->m_text)
        return;
    m_impl->m_text = std::move(text);
    m_impl->m_dirty = true;
}

const TextStyle& TextLayout::Style() const { return m_impl->m_style; }

void TextLayout::SetStyle(const TextStyle& style)
{
    if (style == m_impl->m_style)
        return;
    m_impl->m_style = style;
    m_impl->m_dirty = true;
}

const Rect& TextLayout::rect() const { return m_impl->m_rect; }

void TextLayout::SetRect(const Rect& rect)
{
    if (rect == m_impl->m_rect)
        return;
    m_impl->m_rect = rect;
    m_impl->m_dirty = true;
}

// Tells of changes made through the setters; a new font generation is noticed by Rebuild itself,
// which compares it with the key's.
bool TextLayout::IsDirty() const
{
    return m_impl->m_dirty;
}

void TextLayout::Rebuild()
{
    m_impl->Rebuild();
}

// The reference stays valid for the layout's life, but its contents change with the next rebuild.
const TextInfo& TextLayout::Info() const { return m_impl->m_info; }

int TextLayout::FindLink(Vector2 point) const { return m_impl->FindLink(point); }

// Not const, because it rebuilds first when the input is dirty and stores the measure it took.
Vector2 TextLayout::PreferredSize(float width) { return m_impl->PreferredSize(width); }

Vector2 TextLayout::RenderedSize() const { return m_impl->RenderedSize(); }

// A view of the stored colours: writes reach the next Draw directly. A rebuild may resize the
// vector behind it, so the span should be fetched again afterwards.
std::span<CharacterColors> TextLayout::VertexColors() { return m_impl->m_colors; }

std::span<const CharacterColors> TextLayout::VertexColors() const { return m_impl->m_colors; }

// The colours are already in place; raising the revision is what tells a caller comparing
// revisions that there is something new to draw.
void TextLayout::PushVertexColors()
{
    ++m_impl->m_revision;
}

void TextLayout::Draw(cairo_t* context, Color tint) const
{
    m_impl->Draw(context, tint);
}

std::filesystem::path TextLayout::FontFileAt(int characterIndex) const { return m_impl->FontFileAt(characterIndex); }

// Rises when Pango lays the text out anew, and stays the same when a rebuild reuses the lines;
// Revision() rises in both cases.
uint64_t TextLayout::LayoutCount() const { return m_impl->m_layoutCount; }

uint64_t TextLayout::Revision() const { return m_impl->m_revision; }

}
