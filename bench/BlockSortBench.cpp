// Ordering one recognised page of 200 and of 400 lines, each against a plain sort of the same boxes by top, then left.

#include "Scripts/Tools/BlockSort/BlockSortMethods.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using Corvane::Scripts::Tools::BlockSort::Block;
using Corvane::Scripts::Tools::BlockSort::BlockBoundingBox;
using Corvane::Scripts::Tools::BlockSort::BlockGeometry;
using Corvane::Scripts::Tools::BlockSort::BlockSortMethods;
using Corvane::Scripts::Tools::BlockSort::BlockType;
using Corvane::Scripts::Tools::BlockSort::HandWrittenMode;

// Two columns of lines in paragraphs of ten, in 1024ths of a page of 100 lines a column, with a jitter of one,
// shuffled; longer columns are scaled down to stay on the page.
std::vector<Block> TwoColumnPage(int linesPerColumn)
{
    // A paragraph advances 9 * 9 + 14 = 95 units, so 100 lines starting at 24 end at 974 of 1024.
    // At 200 lines the divisor doubles to 2048 and the column ends at 1924.
    const float unit = 1024.0f * static_cast<float>(std::max(linesPerColumn, 100)) / 100.0f;
    // The fixed seed gives both benchmarks of one size the same shuffled page.
    std::mt19937 random(11);
    // The remainder is unsigned, so it is cast before the subtraction; otherwise 0 - 1 would wrap
    // instead of giving -1.
    auto jitter = [&] { return static_cast<float>(static_cast<int>(random() % 3) - 1); };
    std::vector<Block> blocks;
    for (int column = 0; column < 2; ++column) {
        // The left column reaches at most 33 + 465 = 498 and the right one starts at 527 or later,
        // so a gutter remains whatever the jitter.
        float left = column == 0 ? 32.0f : 528.0f;
        float top = 24.0f;
        for (int k = 0; k < linesPerColumn; ++k) {
            bool lastOfParagraph = k % 10 == 9;
            Block line;
            line.BlockType = BlockType::Line;
            line.Id = std::string("c").append(std::to_string(column)).append("l").append(std::to_string(k));
            line.Text = line.Id;
            float width = lastOfParagraph ? 200.0f : 464.0f;
            // Within a column, jittered tops stay at least 9 - 2 = 7 units apart and heights reach
            // at most 7, so neighbouring lines never overlap vertically.
            line.Geometry = BlockGeometry { BlockBoundingBox { (left + jitter()) / 1024.0f, (top + jitter()) / unit,
                (width + jitter()) / 1024.0f, (6.0f + jitter()) / unit } };
            blocks.push_back(line);
            top += lastOfParagraph ? 14.0f : 9.0f;
        }
    }
    std::shuffle(blocks.begin(), blocks.end(), random);
    return blocks;
}

void OrderPage(benchmark::State& state, int lines)
{
    const std::vector<Block> page = TwoColumnPage(lines / 2);
    for (auto _ : state) {
        // The constructor does the whole ordering, so building and destroying the object are both
        // timed.
        BlockSortMethods order(page, HandWrittenMode::Off);
        if (order.resultBlock.size() != page.size()) {
            state.SkipWithError("the ordering lost lines");
            break;
        }
        benchmark::DoNotOptimize(order.resultBlock.data());
    }
    state.SetLabel(std::to_string(page.size()) + " lines");
}

void PlainSortOfTheBoxes(benchmark::State& state, int lines)
{
    const std::vector<Block> page = TwoColumnPage(lines / 2);
    for (auto _ : state) {
        // Sorting works in place, so each iteration needs a fresh shuffled copy; its cost counts
        // towards the baseline.
        std::vector<Block> blocks = page;
        std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) {
            const BlockBoundingBox& boxA = a.Geometry->BoundingBox;
            const BlockBoundingBox& boxB = b.Geometry->BoundingBox;
            // This interleaves the two columns, so it is a yardstick for cost and not a reading
            // order.
            return boxA.Top != boxB.Top ? boxA.Top < boxB.Top : boxA.Left < boxB.Left;
        });
        benchmark::DoNotOptimize(blocks.data());
    }
    state.SetLabel("baseline, " + std::to_string(page.size()) + " lines");
}

}

// One unit for all: the reporter keeps times in the unit of each benchmark.
BENCHMARK_CAPTURE(PlainSortOfTheBoxes, 200, 200)->Unit(benchmark::kMicrosecond);
// The second argument becomes the name's suffix, as in "OrderPage/200", which main uses to look up
// the times.
BENCHMARK_CAPTURE(OrderPage, 200, 200)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlainSortOfTheBoxes, 400, 400)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OrderPage, 400, 400)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* lines : { "200", "400" }) {
        double baseline = reporter.Time(std::string("PlainSortOfTheBoxes/") + lines);
        double ordering = reporter.Time(std::string("OrderPage/") + lines);
        // A ratio is printed only when both times are positive, which also rules out dividing by
        // zero.
        if (baseline > 0 && ordering > 0)
            std::printf("Ordering a %s-line page / plain sort of its boxes: %.0f\n", lines, ordering / baseline);
    }
    benchmark::Shutdown();
    return 0;
}
