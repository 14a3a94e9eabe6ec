#pragma once
// Lays out one text element's text with Pango and draws it with Cairo.
//
// Setters only record; Rebuild() parses the tags and lays the text out, after which Info(), FindLink() and the
// sizes describe that layout. While the shown text (the source without its tags) and everything that shapes it
// stay the same, a rebuild keeps the Pango layout and only renumbers the source indexes and the links: moving an
// annotation tag through a long text costs a parse, not a layout.
//
// Coordinates are the element's local space (x right, y up, layout units), the same space as Rect().
// Vertex colours: four per character, reset by every rebuild; edit them through VertexColors() and call
// PushVertexColors() to have the next Draw() show them, without a new layout.
//
//     TextLayout layout(registry);
//     layout.SetText("<link=\"w0\">Bonjour</link> le monde");
//     layout.SetRect({ 0, -200, 1000, 200 });
//     layout.Rebuild();
//     int link = layout.FindLink({ 10, -20 });   // 0, or -1 when the point is on no link
//
// Main thread only.

#include "Engine/Render/Rect.h"
#include "Engine/Text/CharacterColors.h"
#include "Engine/Text/TextInfo.h"
#include "Engine/Text/TextStyle.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

typedef struct _cairo cairo_t;

namespace Engine {

class FontRegistry;

class TextLayout {
public:
    explicit TextLayout(FontRegistry& registry);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    const std::string& Text() const;
    void SetText(std::string text);
    const TextStyle& Style() const;
    void SetStyle(const TextStyle& style);
    const Rect& rect() const;
    void SetRect(const Rect& rect);
    bool IsDirty() const;

    // Lays the text out now when anything changed since the last rebuild.
    void Rebuild();

    const TextInfo& Info() const;
    // Index in Info().linkInfo of the link whose character cell (advance by line height) holds point, or -1.
    int FindLink(Vector2 point) const;
    // Size the text needs, margins included, when laid out in width (the width matters only when wrapping).
    Vector2 PreferredSize(float width);
    // Size of the laid-out lines, margins excluded.
    Vector2 RenderedSize() const;

    std::span<CharacterColors> VertexColors();
    std::span<const CharacterColors> VertexColors() const;
    void PushVertexColors();

    // Draws the text, every vertex colour multiplied by tint (a fade, an inherited alpha). The context's user space
    // must be the local space with y pointing down: user (x, y) is local (x, -y). Lines outside the clip are skipped.
    void Draw(cairo_t* context, Color tint = Color::white()) const;

    // The font file whose face shaped the shown character characterIndex (an index into Info().characterInfo), as
    // the last rebuild chose it: the named font, or the fallback face that holds the character. Empty for a
    // character no run holds (a paragraph's line break) or before a rebuild.
    std::filesystem::path FontFileAt(int characterIndex) const;

    // Counts the Pango layouts made, for callers that check the reuse.
    uint64_t LayoutCount() const;
    // Changes on every rebuild and every colour push: a drawing made at another revision is stale.
    uint64_t Revision() const;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

}
