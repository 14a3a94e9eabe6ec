// Laying out a long pasted text whole: the marked page text (MarkedPage) at 1,000, 10,000 and 30,000 lines, from
// nothing, in interleaved rounds (--rounds=N, 3 by default). After the runs, the time per line at each size is
// printed as a ratio to the 1,000-line case: 1 at every size means the layout is linear in the text's length.

#include "Engine/Text/TextLayout.h"
#include "MarkedPage.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

using Bench::MarkedPage;

// The page's 18,000 characters fill 611 lines.
constexpr double CharactersPerLine = 18000.0 / 611.0;
const int Sizes[] = { 1000, 10000, 30000 };

struct Fixture {
    Engine::FontRegistry registry;
    bool ready = false;
    std::map<int, std::string> marked;   // by the number of lines asked for
    std::map<int, int> lines;            // by the number of lines asked for: as laid out

    Fixture()
    {
        ready = registry.Add(MarkedPage::Font, MarkedPage::FontFile);
        for (int size : Sizes) {
            std::string shown = MarkedPage::Shown(static_cast<size_t>(size * CharactersPerLine));
            marked[size] = MarkedPage::Mark(MarkedPage::Words(shown), 100);
        }
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_LayOutLines(benchmark::State& state)
{
    Fixture& fixture = Shared();
    if (!fixture.ready) {
        state.SkipWithError("the Andika font is not installed");
        return;
    }
    int size = static_cast<int>(state.range(0));
    int lines = 0;
    for (auto _ : state) {
        Engine::TextLayout layout(fixture.registry);
        layout.SetStyle(MarkedPage::Style());
        layout.SetRect({ 0, -100000, MarkedPage::TextWidth, 100000 });
        layout.SetText(fixture.marked[size]);
        layout.Rebuild();
        lines = layout.Info().lineCount;
        benchmark::DoNotOptimize(layout.Info().characterInfo.data());
    }
    fixture.lines[size] = lines;
    state.counters["lines"] = lines;
}

BENCHMARK(BM_LayOutLines)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Bench::RatioReporter reporter;
    std::vector<std::string> names;
    for (int size : Sizes)
        names.push_back("BM_LayOutLines/" + std::to_string(size));
    reporter.RunInterleaved(names, Bench::RatioReporter::Rounds(argc, argv, 3));
    const std::map<int, int>& lines = Shared().lines;
    if (lines.count(Sizes[0]) && lines.at(Sizes[0]) > 0) {
        for (size_t i = 0; i < std::size(Sizes); ++i) {
            double ratio = reporter.Ratio(names[i], names[0]);
            if (ratio <= 0 || !lines.count(Sizes[i]))
                continue;
            double perLine = ratio * lines.at(Sizes[0]) / lines.at(Sizes[i]);
            std::printf("%d lines (%d laid out): time per line / 1,000-line case's: %.2f\n", Sizes[i], lines.at(Sizes[i]), perLine);
        }
    }
    benchmark::Shutdown();
    return 0;
}
