// An 18,000-character French page at the reader's default settings, marked as the result page marks it (MarkedPage).
//   BM_FullLayout       a text element laying the marked text out from nothing
//   BM_MoveReadingMark  a rebuild after the reading mark moved on by one word (the layout is reused)
//   BM_UnchangedRebuild a rebuild with nothing changed
//   BM_BarePango        Pango alone laying out the plain text with the attributes the element gives it (font,
//                       letter spacing split at spaces, line spacing, unhinted metrics): the baseline
// The cases run in interleaved rounds (--rounds=N, 5 by default); the ratios printed after the runs are medians of
// the per-round ratios.

#include "BarePango.h"
#include "Engine/Text/TextLayout.h"
#include "MarkedPage.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bench::MarkedPage;

constexpr size_t TextLength = 18000;

struct Fixture {
    Engine::FontRegistry registry;
    std::string shown;                 // the plain text, exactly TextLength code points
    std::string marked[2];             // the reading mark on word 100, then on word 101
    Engine::TextStyle style = MarkedPage::Style();
    Engine::Rect rect { 0, -100000, MarkedPage::TextWidth, 100000 };
    bool ready = false;

    Fixture()
    {
        ready = registry.Add(MarkedPage::Font, MarkedPage::FontFile);
        shown = MarkedPage::Shown(TextLength);
        std::vector<std::string> words = MarkedPage::Words(shown);
        marked[0] = MarkedPage::Mark(words, 100);
        marked[1] = MarkedPage::Mark(words, 101);
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

bool Ready(benchmark::State& state)
{
    if (!Shared().ready)
        state.SkipWithError("the Andika font is not installed");
    return Shared().ready;
}

void BM_FullLayout(benchmark::State& state)
{
    if (!Ready(state))
        return;
    Fixture& fixture = Shared();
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
    if (!Ready(state))
        return;
    Fixture& fixture = Shared();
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

void BM_UnchangedRebuild(benchmark::State& state)
{
    if (!Ready(state))
        return;
    Fixture& fixture = Shared();
    Engine::TextLayout layout(fixture.registry);
    layout.SetStyle(fixture.style);
    layout.SetRect(fixture.rect);
    layout.SetText(fixture.marked[0]);
    layout.Rebuild();
    for (auto _ : state) {
        layout.Rebuild();
        benchmark::DoNotOptimize(layout.Info().characterInfo.data());
    }
}

void BM_BarePango(benchmark::State& state)
{
    if (!Ready(state))
        return;
    Fixture& fixture = Shared();
    Bench::BarePango pango(fixture.registry, MarkedPage::Font, fixture.style);
    int lines = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(lines = pango.Layout(fixture.shown, MarkedPage::TextWidth));
    state.counters["lines"] = lines;
}

BENCHMARK(BM_FullLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveReadingMark)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnchangedRebuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePango)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Bench::RatioReporter reporter;
    reporter.RunInterleaved({ "BM_FullLayout", "BM_MoveReadingMark", "BM_UnchangedRebuild", "BM_BarePango" },
        Bench::RatioReporter::Rounds(argc, argv));
    double full = reporter.Ratio("BM_FullLayout", "BM_BarePango");
    double moved = reporter.Ratio("BM_MoveReadingMark", "BM_BarePango");
    double unchanged = reporter.Ratio("BM_UnchangedRebuild", "BM_BarePango");
    if (full > 0 && moved > 0 && unchanged > 0) {
        std::printf("(a) full layout / (c) bare Pango layout: %.2f\n", full);
        std::printf("(b) moved reading mark / (c) bare Pango layout: %.3f\n", moved);
        std::printf("(d) unchanged rebuild / (c) bare Pango layout: %.4f\n", unchanged);
        std::printf("(a) / (b): %.1f\n", reporter.Ratio("BM_FullLayout", "BM_MoveReadingMark"));
    }
    benchmark::Shutdown();
    return 0;
}
