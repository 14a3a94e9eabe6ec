// An 18,000-character French text at the reader's default settings (Andika, size 30, character, word and line spacing
// 50, wrapped in the portrait page's width), marked as the result page marks it: the font prefix, a link around every
// word, confusion marks, and the reading mark on the word being spoken.
//   BM_FullLayout      a text element laying the marked text out from nothing
//   BM_MoveReadingMark a rebuild after the reading mark moved on by one word (the layout is reused)
//   BM_BarePango       Pango alone laying out the plain text: the baseline
// The ratios to the baseline are printed after the runs.

#include "Engine/Text/FontRegistry.h"
#include "Engine/Text/FontRegistryImpl.h"
#include "Engine/Text/RichText.h"
#include "Engine/Text/TextLayout.h"
#include "Engine/Text/Utf8.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr size_t TextLength = 18000;
constexpr float PageTextWidth = 1080 - 2 * 48;
constexpr const char* Font = "Andika\\Andika";

const char* const Sentences[] = {
    "Le petit garçon regardait par la fenêtre de sa chambre pendant que la pluie tombait doucement sur les toits de la ville.",
    "Sa grand-mère lui avait promis qu'ils iraient au bord de la mer dès que le beau temps reviendrait.",
    "Il imaginait déjà les vagues, le sable chaud sous ses pieds et les coquillages brillants qu'il ramasserait sur la plage.",
    "Dans la cuisine, sa mère préparait une tarte aux pommes dont l'odeur sucrée remplissait toute la maison.",
    "Le chat dormait sur le canapé, roulé en boule, sans se soucier du bruit des gouttes contre les carreaux.",
    "Quand l'horloge sonna quatre heures, l'enfant descendit l'escalier en courant pour goûter avec toute la famille.",
    "Son père rentra du travail un peu plus tôt que d'habitude, les bras chargés de livres achetés à la bibliothèque du quartier.",
    "« Voici de quoi lire pendant les vacances », dit-il en souriant, et il posa la pile sur la table en bois.",
    "Le garçon choisit un album où un dragon bleu apprenait à voler au-dessus des montagnes et des forêts profondes.",
    "Il lut la première page à voix haute, lentement, en suivant chaque mot du doigt comme on le lui avait appris à l'école.",
};

struct Fixture {
    Engine::FontRegistry registry;
    std::string shown;                 // the plain text, exactly TextLength code points
    std::vector<std::string> words;    // split at every single space
    std::string marked[2];             // the reading mark on word 100, then on word 101
    Engine::TextStyle style;
    Engine::Rect rect { 0, -100000, PageTextWidth, 100000 };
    bool ready = false;

    Fixture()
    {
        ready = registry.Add(Font, "/usr/share/fonts/truetype/andika/Andika-Regular.ttf");
        std::u32string text;
        for (size_t i = 0; text.size() < TextLength; ++i) {
            if (!text.empty())
                text += (i % 7 == 0) ? U"\n" : U" ";
            text += Engine::Utf8::Decode(Sentences[(i * 3) % std::size(Sentences)]);
        }
        text.resize(TextLength);
        shown = Engine::Utf8::Encode(text);
        for (size_t start = 0;;) {
            size_t space = shown.find(' ', start);
            words.push_back(shown.substr(start, space == std::string::npos ? std::string::npos : space - start));
            if (space == std::string::npos)
                break;
            start = space + 1;
        }
        marked[0] = Mark(100);
        marked[1] = Mark(101);
        style.fontName = Font;
        style.defaultFontName = Font;
        style.fontSize = 30;
        style.characterSpacing = 50;
        style.wordSpacing = 50;
        style.lineSpacing = 50;
    }

    // Confusion marks around "ou", "on", "b", "d", "p" and "q", as the reader's confusion setting asks.
    static std::string Confusions(const std::string& word)
    {
        static const char* const groups[] = { "ou", "on", "b", "d", "p", "q" };
        static const char* const colors[] = { "#FFA8A8", "#B3D0EE", "#FFD5B1", "#C2DBBE", "#F0E3AF", "#D5CCFF" };
        std::string out;
        for (size_t i = 0; i < word.size();) {
            bool matched = false;
            for (size_t g = 0; g < std::size(groups) && !matched; ++g) {
                std::string group = groups[g];
                if (word.compare(i, group.size(), group) == 0) {
                    out += std::string("<style=confusion:") + colors[g] + ">" + group + "</style>";
                    i += group.size();
                    matched = true;
                }
            }
            if (!matched)
                out += word[i++];
        }
        return out;
    }

    std::string Mark(size_t spoken) const
    {
        std::string out = std::string("<font=\"") + Font + "\">";
        for (size_t i = 0; i < words.size(); ++i) {
            std::string piece = (i == spoken ? Engine::RichText::Escape(words[i]) : Confusions(Engine::RichText::Escape(words[i])));
            if (i + 1 < words.size())
                piece += " ";
            out += "<link=\"TTC-" + std::to_string(i) + "\">";
            out += i == spoken ? "<style=readingWord:#FFFD54>" + piece + "</style>" : piece;
            out += "</link>";
        }
        return out;
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_FullLayout(benchmark::State& state)
{
    Fixture& fixture = Shared();
    if (!fixture.ready) {
        state.SkipWithError("the Andika font is not installed");
        return;
    }
    int lines = 0;
    for (auto _ : state) {
        Engine::TextLayout layout(fixture.registry);
        layout.SetStyle(fixture.style);
        layout.SetRect(fixture.rect);
        layout.SetText(fixture.marked[0]);
        layout.Rebuild();
        lines = layout.Info().lineCount;
        benchmark::DoNotOptimize(layout.Info().characterInfo.data());
    }
    state.counters["characters"] = static_cast<double>(TextLength);
    state.counters["lines"] = lines;
}

void BM_MoveReadingMark(benchmark::State& state)
{
    Fixture& fixture = Shared();
    if (!fixture.ready) {
        state.SkipWithError("the Andika font is not installed");
        return;
    }
    Engine::TextLayout layout(fixture.registry);
    layout.SetStyle(fixture.style);
    layout.SetRect(fixture.rect);
    layout.SetText(fixture.marked[0]);
    layout.Rebuild();
    uint64_t layouts = layout.LayoutCount();
    size_t next = 1;
    for (auto _ : state) {
        layout.SetText(fixture.marked[next]);
        layout.Rebuild();
        next = 1 - next;
        benchmark::DoNotOptimize(layout.Info().characterInfo.data());
    }
    if (layout.LayoutCount() != layouts)
        state.SkipWithError("moving the reading mark made a new layout");
    state.counters["sourceCharacters"] = static_cast<double>(Engine::Utf8::Decode(fixture.marked[0]).size());
}

void BM_BarePango(benchmark::State& state)
{
    Fixture& fixture = Shared();
    if (!fixture.ready) {
        state.SkipWithError("the Andika font is not installed");
        return;
    }
    PangoContext* context = pango_font_map_create_context(fixture.registry.Backend().FontMap());
    PangoFontDescription* description = pango_font_description_from_string("Andika");
    pango_font_description_set_absolute_size(description, 30 * PANGO_SCALE);
    int lines = 0;
    for (auto _ : state) {
        PangoLayout* layout = pango_layout_new(context);
        pango_layout_set_font_description(layout, description);
        pango_layout_set_width(layout, static_cast<int>(PageTextWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_text(layout, fixture.shown.data(), static_cast<int>(fixture.shown.size()));
        PangoRectangle extents;
        pango_layout_get_extents(layout, nullptr, &extents);
        lines = pango_layout_get_line_count(layout);
        benchmark::DoNotOptimize(extents);
        g_object_unref(layout);
    }
    pango_font_description_free(description);
    g_object_unref(context);
    state.counters["lines"] = lines;
}

BENCHMARK(BM_FullLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveReadingMark)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePango)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double full = reporter.Time("BM_FullLayout"), moved = reporter.Time("BM_MoveReadingMark"), bare = reporter.Time("BM_BarePango");
    if (bare > 0 && full > 0 && moved > 0) {
        std::printf("(a) full layout / (c) bare Pango layout: %.2f\n", full / bare);
        std::printf("(b) moved reading mark / (c) bare Pango layout: %.3f\n", moved / bare);
        std::printf("(a) / (b): %.1f\n", full / moved);
    }
    benchmark::Shutdown();
    return 0;
}
