/*
 * Checks the whole ordering on generated pages instead of hand-placed boxes. A builder adds
 * columns in reading order, so the page itself holds the expected answer; its blocks are then
 * turned, shuffled and sorted, and the lines and breaks read back must equal what ExpectedReading
 * derives from the page.
 */
#include "GeneratedPage.h"
#include "ReadingWalk.h"

#include "Scripts/Tools/BlockSort/BlockSortMethods.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tests::BlockSort {
namespace {

using Corvane::Scripts::Tools::BlockSort::BlockSortMethods;
using Corvane::Scripts::Tools::BlockSort::HandWrittenMode;

// The page read in generation order, with a break after the last line of every paragraph but the page's last.
std::vector<ReadLine> ExpectedReading(const GeneratedPage& page)
{
    std::vector<ReadLine> lines;
    const std::vector<PageLine>& generated = page.Lines();
    for (std::size_t k = 0; k < generated.size(); ++k) {
        // The size check comes first so that the last line does not look past the end; with
        // nothing after it, it gets no break.
        bool breaks = k + 1 < generated.size() && generated[k + 1].paragraph != generated[k].paragraph;
        lines.push_back({ generated[k].text, breaks });
    }
    return lines;
}

// Single-spaced body text: lines 16/1024 high, 3/1024 apart, paragraphs a blank line apart.
ColumnShape Body(int left, int right, int firstTop, std::vector<int> paragraphLines, int jitter)
{
    // Lines advance by 19, and a new paragraph adds 19 more, so the nominal gaps are 3 within a
    // paragraph and 22 between two. With a jitter of 1 on tops and heights they range from 0 to 6
    // and from 19 to 25, so the two kinds stay apart.
    ColumnShape shape;
    shape.left = left;
    shape.right = right;
    shape.firstTop = firstTop;
    shape.paragraphLines = std::move(paragraphLines);
    shape.lineHeight = 16;
    shape.lineGap = 3;
    shape.paragraphGap = 19;
    shape.jitter = jitter;
    return shape;
}

void OneColumn(GeneratedPage& page)
{
    page.AddColumn(Body(64, 960, 64, { 7, 9, 6, 8, 10 }, 1));
}

void TwoColumns(GeneratedPage& page)
{
    // The left column must be added first, since the order of adding is the expected reading
    // order. Both columns have 29 lines, but their paragraphs end after 15 and 13 lines, so the
    // breaks do not line up across the page.
    page.AddColumn(Body(64, 480, 64, { 15, 14 }, 1));
    page.AddColumn(Body(544, 960, 64, { 13, 16 }, 1));
}

void HeadingOverTwoColumns(GeneratedPage& page)
{
    // The heading ends at 40 + 28 = 68, so both columns start at 108. It is a paragraph of its
    // own, so a break is expected after it.
    int under = page.AddHeading("heading", 64, 40, 600, 28);
    page.AddColumn(Body(64, 480, under + 40, { 15, 14 }, 1));
    page.AddColumn(Body(544, 960, under + 40, { 13, 16 }, 1));
}

TEST(GeneratedPages, ComeOutInReadingOrderWithBreaksBetweenParagraphs)
{
    struct Shape {
        const char* name;
        std::function<void(GeneratedPage&)> build;
    };
    const Shape shapes[] = {
        { "one column", OneColumn },
        { "two columns", TwoColumns },
        { "a heading over two columns", HeadingOverTwoColumns },
    };
    for (const Shape& shape : shapes) {
        for (int angle : { 0, 90, 270 }) {
            for (std::uint32_t seed = 1; seed <= 12; ++seed) {
                // A new page is needed each time because the builders append. Its lines are drawn
                // before the shuffle, so one seed gives the same upright layout for each angle.
                GeneratedPage page(seed);
                shape.build(page);
                BlockSortMethods order(page.Blocks(angle), HandWrittenMode::Off);
                std::vector<ReadLine> read = ReadInOrder(order);
                // The last line is asked about the PAGE block after it, which no line matches.
                EXPECT_EQ(read, ExpectedReading(page)) << shape.name << ", turned " << angle << ", seed " << seed;
            }
        }
    }
}

}
}
