// The text layout with extreme styles. The input's first line gives the style, the rest is the text:
//
//   fontSize characterSpacing wordSpacing lineSpacing left top right bottom width height flags repeat
//
// any of them missing takes a plain default, and "inf", "nan" or "1e30" come through as such. flags: bits 0-1
// horizontal alignment, 2-3 vertical alignment, 4 no wrapping, 5 right to left, 6 plain markup, 7-8 the font
// (DejaVu, Andika, an unknown name, none). The text is repeated `repeat` times (at most 50,000, and 4 MB in all),
// so a pasted text of tens of thousands of lines stays a short input. The layout is rebuilt, measured, asked for
// links and drawn onto a small surface.

#include "FuzzTarget.h"
#include "FuzzInput.h"

#include "Engine/Text/FontRegistry.h"
#include "Engine/Text/TextLayout.h"

#include <cairo.h>

#include <algorithm>
#include <string>

namespace {

constexpr const char* DejaVu = "DejaVu\\DejaVuSans";
constexpr const char* Andika = "Andika\\Andika";
constexpr size_t MaxTextBytes = 4u << 20;

Engine::FontRegistry& Registry()
{
    static Engine::FontRegistry registry;
    static const bool registered = [] {
        registry.Add(DejaVu, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        registry.Add(Andika, "/usr/share/fonts/truetype/andika/Andika-Regular.ttf");
        return true;
    }();
    (void)registered;
    return registry;
}

template<typename Enum>
Enum Pick(long long flags, int shift, int count)
{
    return static_cast<Enum>(std::min<long long>((flags >> shift) & 3, count - 1));
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Input input(data, size);
    const Fuzz::Numbers n = input.HeaderNumbers();
    const long long flags = n.Integer(10, 0, 0, 511);
    const long long repeat = n.Integer(11, 1, 1, 50'000);

    Engine::TextStyle style;
    const char* fonts[] = { DejaVu, Andika, "Nowhere\\Missing", "" };
    style.fontName = fonts[(flags >> 7) & 3];
    style.defaultFontName = DejaVu;
    style.fontSize = n.Float(0, 36);
    style.characterSpacing = n.Float(1, 0);
    style.wordSpacing = n.Float(2, 0);
    style.lineSpacing = n.Float(3, 0);
    style.margins = { n.Float(4, 0), n.Float(5, 0), n.Float(6, 0), n.Float(7, 0) };
    style.horizontalAlignment = Pick<Engine::HorizontalAlignment>(flags, 0, 3);
    style.verticalAlignment = Pick<Engine::VerticalAlignment>(flags, 2, 3);
    style.wrapping = flags & 16 ? Engine::TextWrapping::NoWrap : Engine::TextWrapping::Wrap;
    style.direction = flags & 32 ? Engine::TextDirection::RightToLeft : Engine::TextDirection::LeftToRight;
    style.markup = flags & 64 ? Engine::TextMarkup::Plain : Engine::TextMarkup::Rich;
    style.color = { 0, 0, 0, 1 };
    const float width = n.Float(8, 600);
    const float height = n.Float(9, 400);

    const std::string piece = input.Rest();
    std::string text;
    const size_t copies = piece.empty() ? 1 : std::min<size_t>(static_cast<size_t>(repeat), MaxTextBytes / piece.size() + 1);
    text.reserve(piece.size() * copies);
    for (size_t i = 0; i < copies; ++i)
        text += piece;

    Engine::TextLayout layout(Registry());
    layout.SetStyle(style);
    layout.SetRect({ 0, -height, width, height });
    layout.SetText(std::move(text));
    layout.Rebuild();
    const Engine::TextInfo& info = layout.Info();
    (void)layout.RenderedSize();
    // A few points only: the harness must not add a cost of its own per character.
    for (size_t i = 0; i < info.characterInfo.size() && i < 64; ++i)
        (void)layout.FindLink({ info.characterInfo[i].bottomLeft.x, info.characterInfo[i].bottomLeft.y });
    for (auto& colors : layout.VertexColors())
        colors = Engine::CharacterColors::Uniform({ 1, 0, 0, 0.5f });
    layout.PushVertexColors();

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
    cairo_t* context = cairo_create(surface);
    layout.Draw(context);
    cairo_destroy(context);
    cairo_surface_destroy(surface);

    (void)layout.PreferredSize(width);
    return 0;
}
