/*
 * Feeds hand-made block lists to BlockSortMethods and checks the order, boxes, paragraph breaks
 * and texts that come out. The constructor does the whole sort: it rejects unusable line boxes,
 * turns a sideways page, groups the lines and fills resultBlock, so most tests read that member
 * straight after construction. OrderBlocks goes further and joins words split by a hyphen at a
 * line end, while HasToLineBreak answers for a pair of blocks. Coordinates are in 64ths, which
 * lets the tests compare floats exactly.
 */
#include "BlockFixtures.h"
#include "ReadingWalk.h"
#include "Support/LogCapture.h"

#include "Scripts/Tools/BlockSort/BlockSortMethods.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

namespace Tests::BlockSort {
namespace {

using Corvane::Scripts::Tools::BlockSort::BlockSortMethods;
using Corvane::Scripts::Tools::BlockSort::HandWrittenMode;
using Corvane::Scripts::Tools::BlockSort::LineData;

// A left-aligned line of a single column, in 64ths: row k starts at top 8 + 6k.
Block Row(int k, std::string text, std::string id = "")
{
    // Rows are 4 high and 6 apart, which leaves a gap of 2. The width cycles through 40, 41 and
    // 42, so rows 0 to 2 share the left edge 4 but have centres 24, 24.5 and 25; that makes them
    // count as left-aligned.
    return LineBlock(id.empty() ? "r" + std::to_string(k) : id, std::move(text), Sixty4(4), Sixty4(8 + 6 * k),
        Sixty4(40 + k % 3), Sixty4(4));
}

std::vector<std::string> LineTexts(const std::vector<Block>& blocks)
{
    // Words and pages are dropped, so a test can state the expected lines without the other blocks
    // listed after them.
    std::vector<std::string> texts;
    for (const Block& block : blocks) {
        if (block.BlockType == BlockType::Line)
            texts.push_back(block.Text);
    }
    return texts;
}

TEST(BlockSortMethods, APageWithoutLinesGivesNothing)
{
    // The capture is declared before the sorter so that it is already in place while the
    // constructor runs.
    LogCapture log;
    BlockSortMethods order({ PageBlock(), WordBlock("w", "word", 0, 0, Sixty4(4), Sixty4(2)) }, HandWrittenMode::Off);
    // Without a line the result is empty, not a list of the page and the word: the other blocks
    // are passed on only when there are lines to put before them.
    EXPECT_TRUE(order.resultBlock.empty());
    EXPECT_TRUE(order.OrderBlocks().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(BlockSortMethods, ListsLineBlocksInReadingOrderThenEveryOtherBlockAsReceived)
{
    std::vector<Block> blocks = {
        WordBlock("w1", "one", Sixty4(4), Sixty4(14), Sixty4(4), Sixty4(4)),
        Row(1, "second"),
        PageBlock(),
        Row(0, "first"),
        WordBlock("w2", "two", Sixty4(4), Sixty4(8), Sixty4(4), Sixty4(4)),
        Row(2, "third"),
    };
    BlockSortMethods order(blocks, HandWrittenMode::Off);
    // The rows are sorted by their tops 8, 14 and 20. The rest keep their received order: w1 stays
    // ahead of w2 although its top, 14, is lower on the page than w2's 8.
    EXPECT_EQ(Ids(order.resultBlock), (std::vector<std::string> { "r0", "r1", "r2", "w1", "page", "w2" }));
}

TEST(BlockSortMethods, RotationFollowsTheShapeOfTheLines)
{
    struct Case {
        const char* name;
        std::vector<Block> lines; // left, top, width, height in 64ths
        int rotation;
    };
    auto box = [](double left, double width, double height) {
        return LineBlock("b", "", Sixty4(left), Sixty4(8), Sixty4(width), Sixty4(height));
    };
    // A page counts as turned only when its lines are taller than wide on average. In the second
    // case widths and heights both add up to 12, and the tie gives 0. For a turned page, the first
    // tall line is compared with the mean left: with lefts 4 and 20 the mean is 12, so 4 gives 90
    // and 20 gives 270. In the last case the first line's left of 60 would have given 270, but it
    // is wide and therefore skipped.
    const Case cases[] = {
        { "wide lines", { box(4, 40, 4), box(4, 30, 4) }, 0 },
        { "as wide as tall on average", { box(4, 8, 4), box(4, 4, 8) }, 0 },
        { "tall, first tall line left of the mean", { box(4, 4, 40), box(20, 4, 40) }, 90 },
        { "tall, first tall line at the mean", { box(12, 4, 40), box(12, 4, 30) }, 270 },
        { "tall, first tall line right of the mean", { box(20, 4, 40), box(4, 4, 40) }, 270 },
        { "the first tall line decides, not the first line", { box(60, 8, 4), box(4, 4, 40), box(30, 4, 40) }, 90 },
    };
    for (const Case& c : cases) {
        // The sorter is built without blocks, which is allowed, so the answer depends on the lines
        // passed to the call alone.
        BlockSortMethods order({}, HandWrittenMode::Off);
        EXPECT_EQ(order.GetRotationToApply(c.lines), c.rotation) << c.name;
    }
}

TEST(BlockSortMethods, TurnsTheBoxesOfAPageOnItsSideBeforeClustering)
{
    struct Case {
        const char* name;
        BlockBoundingBox first;  // as received, in 64ths
        BlockBoundingBox second;
        BlockBoundingBox turnedFirst;
    };
    // In the first case the lefts 8 and 16 have the mean 12, so the first line lies left of it and
    // the turn is 90; its new left is 64 - 16 - 32 = 16. In the second the first line is at 40
    // against a mean of 36, so the turn is 270 and its new top is 64 - 40 - 4 = 20.
    const Case cases[] = {
        // 90: left = 1 - top - height, top = left, width = height, height = width.
        { "90", { 8, 16, 4, 32 }, { 16, 16, 4, 32 }, { 16, 8, 32, 4 } },
        // 270: left = top, top = 1 - left - width, width = height, height = width.
        { "270", { 40, 16, 4, 32 }, { 32, 16, 4, 32 }, { 16, 20, 32, 4 } },
    };
    for (const Case& c : cases) {
        auto scaled = [](const BlockBoundingBox& b) {
            return BlockBoundingBox { Sixty4(b.Left), Sixty4(b.Top), Sixty4(b.Width), Sixty4(b.Height) };
        };
        Block first = LineBlock("a", "first", 0, 0, 0, 0);
        first.Geometry->BoundingBox = scaled(c.first);
        Block second = LineBlock("b", "second", 0, 0, 0, 0);
        second.Geometry->BoundingBox = scaled(c.second);
        BlockSortMethods order({ first, second }, HandWrittenMode::Off);

        // This has to stop the test on a mismatch, because the lines below index the result. The
        // order also proves that sorting uses the turned boxes: the new tops are 8 and 16 for the
        // first case, 20 and 28 for the second.
        ASSERT_EQ(Ids(order.resultBlock), (std::vector<std::string> { "a", "b" })) << c.name;
        const BlockBoundingBox& turned = order.resultBlock[0].Geometry->BoundingBox;
        BlockBoundingBox expected = scaled(c.turnedFirst);
        EXPECT_EQ(turned.Left, expected.Left) << c.name;
        EXPECT_EQ(turned.Top, expected.Top) << c.name;
        EXPECT_EQ(turned.Width, expected.Width) << c.name;
        EXPECT_EQ(turned.Height, expected.Height) << c.name;
        // The turned box is also stored in the sorter's own blocks and in its line data, so all
        // three places agree on one upright coordinate system.
        EXPECT_EQ(order.blocks[0].Geometry->BoundingBox.Left, expected.Left) << c.name;
        EXPECT_EQ(order.lineData[0].blockLeft, expected.Left) << c.name;
    }
}

TEST(BlockSortMethods, RefusesLineBoxesItCannotOrder)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        BlockBoundingBox box;
    };
    // Each case spoils a different one of the four numbers, with both NaN and infinities of either
    // sign, so a check that leaves out one field or one kind of value fails here.
    const Case cases[] = {
        { "left not a number", { nan, 0.125f, 0.5f, 0.0625f } },
        { "top infinite", { 0.125f, inf, 0.5f, 0.0625f } },
        { "width infinite", { 0.125f, 0.125f, -inf, 0.0625f } },
        { "height not a number", { 0.125f, 0.125f, 0.5f, nan } },
    };
    for (const Case& c : cases) {
        Block bad = Row(1, "bad");
        bad.Geometry->BoundingBox = c.box;
        // One unusable line is enough to refuse the whole page, even beside a good one; the
        // exception leaves the constructor, so no partly sorted object exists.
        EXPECT_THROW(BlockSortMethods({ Row(0, "good"), bad }, HandWrittenMode::Off), std::invalid_argument) << c.name;
    }
    Block noBox = Row(1, "no box");
    // A missing geometry is refused with the same exception as a box that holds unusable numbers.
    noBox.Geometry.reset();
    EXPECT_THROW(BlockSortMethods({ Row(0, "good"), noBox }, HandWrittenMode::Off), std::invalid_argument);

    // Only line boxes are ordered: a word without a usable box does no harm.
    Block word = WordBlock("w", "word", nan, nan, nan, nan);
    BlockSortMethods order({ Row(0, "good"), word }, HandWrittenMode::Off);
    EXPECT_EQ(Ids(order.resultBlock), (std::vector<std::string> { "r0", "w" }));
}

TEST(BlockSortMethods, ComparesLinesByLeftEdgeOrCentreAsTheTextIsAligned)
{
    struct Case {
        const char* name;
        std::vector<BlockBoundingBox> boxes; // in 64ths
        bool byCentre;
    };
    // The choice compares the number of distinct left edges with the number of distinct centres,
    // and the smaller wins. The first case has one left edge, 4, against centres 24, 19 and 14.
    // The second has lefts 4, 9 and 14, but each centre is 24. The third has two of each, lefts 4
    // and 8 and centres 24 and 23, and the tie goes to the left edge.
    const Case cases[] = {
        { "left-aligned: one left edge, three centres", { { 4, 8, 40, 4 }, { 4, 14, 30, 4 }, { 4, 20, 20, 4 } }, false },
        { "centred: three left edges, one centre", { { 4, 8, 40, 4 }, { 9, 14, 30, 4 }, { 14, 20, 20, 4 } }, true },
        { "as many left edges as centres", { { 4, 8, 40, 4 }, { 8, 14, 30, 4 }, { 4, 20, 40, 4 } }, false },
    };
    for (const Case& c : cases) {
        std::vector<Block> blocks;
        for (const BlockBoundingBox& b : c.boxes) {
            blocks.push_back(LineBlock("l" + std::to_string(blocks.size()), "t" + std::to_string(blocks.size()),
                Sixty4(b.Left), Sixty4(b.Top), Sixty4(b.Width), Sixty4(b.Height)));
        }
        BlockSortMethods order(blocks, HandWrittenMode::Off);
        ASSERT_EQ(order.orderedLineData.size(), c.boxes.size()) << c.name;
        // The choice is made once for the page, so each line must carry the same kind of reference
        // point; a mixture would compare lefts with centres.
        for (const LineData& line : order.orderedLineData)
            EXPECT_EQ(line.centralPoint, c.byCentre ? line.midPoint : line.leftPoint) << c.name;
        EXPECT_EQ(Ids(order.resultBlock), (std::vector<std::string> { "l0", "l1", "l2" })) << c.name;
    }
}

TEST(BlockSortMethods, HandwritingKeepsTheGroupsInClusteringOrder)
{
    // Two columns of two lines; the right column is received first, so its group has the smaller identifier.
    std::vector<Block> blocks = {
        LineBlock("right1", "right1", Sixty4(36), Sixty4(8), Sixty4(24), Sixty4(4)),
        LineBlock("right2", "right2", Sixty4(36), Sixty4(12), Sixty4(24), Sixty4(4)),
        LineBlock("left2", "left2", Sixty4(4), Sixty4(12), Sixty4(24), Sixty4(4)),
        LineBlock("left1", "left1", Sixty4(4), Sixty4(8), Sixty4(24), Sixty4(4)),
    };
    BlockSortMethods printed(blocks, HandWrittenMode::Off);
    // For print the groups are sorted by position, so the left column is read first although it
    // was received last.
    EXPECT_EQ(LineTexts(printed.resultBlock), (std::vector<std::string> { "left1", "left2", "right1", "right2" }));
    BlockSortMethods handwritten(blocks, HandWrittenMode::On);
    // With handwriting the groups stay in the order in which they were opened. The lines inside a
    // group are still sorted from top to bottom: left1 precedes left2 although it was received
    // after it.
    EXPECT_EQ(LineTexts(handwritten.resultBlock), (std::vector<std::string> { "right1", "right2", "left1", "left2" }));
}

TEST(BlockSortMethods, ParagraphBreaksComeFromGroupsAndWideGaps)
{
    struct Case {
        const char* name;
        std::vector<Block> blocks;
        std::vector<ReadLine> read;
    };
    auto line = [](const char* text, double left, double top, double height) {
        return LineBlock(text, text, Sixty4(left), Sixty4(top), Sixty4(36), Sixty4(height));
    };
    // A break follows a line when the next one belongs to another group, or when the gap to it
    // exceeds three times the group's line spacing. In the second case seven gaps add up to 1, so
    // the spacing is about 0.214 and the limit about 0.643, which the gap of 1 after "e" passes.
    // In the first case the limit is 9, far above the gap of 2.
    const Case cases[] = {
        // Spacing 1.5 x 2: a gap of 2 is far below three times that.
        { "two lines with a gap", { line("a", 4, 8, 4), line("b", 4, 14, 4) }, { { "a", false }, { "b", false } } },
        // Touching lines and one gap of 1 after the fifth: the spacing is 1.5 x 1 / 7, the gap three times wider.
        { "a wide gap inside one group",
            { line("a", 4, 8, 4), line("b", 4, 12, 4), line("c", 4, 16, 4), line("d", 4, 20, 4), line("e", 4, 24, 4),
                line("f", 4, 29, 4), line("g", 4, 33, 4), line("h", 4, 37, 4) },
            { { "a", false }, { "b", false }, { "c", false }, { "d", false }, { "e", true }, { "f", false },
                { "g", false }, { "h", false } } },
        { "lines of two columns",
            { line("l1", 2, 8, 4), line("l2", 2, 12, 4), line("r1", 42, 8, 4), line("r2", 42, 12, 4) },
            { { "l1", false }, { "l2", true }, { "r1", false }, { "r2", false } } },
    };
    for (const Case& c : cases) {
        BlockSortMethods order(c.blocks, HandWrittenMode::Off);
        EXPECT_EQ(ReadInOrder(order), c.read) << c.name;
    }

    BlockSortMethods order({ line("a", 4, 8, 4), line("b", 4, 14, 4) }, HandWrittenMode::Off);
    // The single gap is 14 - 12 = 2, and half as much again is 3/64.
    EXPECT_EQ(order.groupsLineData.at(0).lineSpacing, 1.5 * 2 / 64);
    const Block& first = order.resultBlock[0];
    EXPECT_FALSE(order.HasToLineBreak(first, first)) << "the same block";
    // This block was not handed to the sorter and its box matches none of the lines, so there is
    // no group or spacing to judge by, and the answer is no break in either position.
    Block elsewhere = line("x", 20, 40, 4);
    EXPECT_FALSE(order.HasToLineBreak(first, elsewhere)) << "a block of no line";
    EXPECT_FALSE(order.HasToLineBreak(elsewhere, first)) << "a block of no line";
}

TEST(BlockSortMethods, RejoinsWordsHyphenatedAtALineEnd)
{
    struct Case {
        const char* name;
        std::vector<Block> blocks; // rows in reading order, words after them
        std::vector<std::string> lines;
    };
    // The hyphenated piece moves from the end of one line to the start of the next without its
    // hyphen: "the exam-" and "ple is" become "the " and "example is", and the space before the
    // piece stays. A line with word ids takes the piece from its last word and is left alone if
    // that id is unknown or the word does not end in a hyphen; a line without ids uses the text
    // after its last space. An emptied line stays in the list.
    const Case cases[] = {
        { "through the line's last word", { WithWords(Row(0, "the exam-"), { "w1", "w2" }), Row(1, "ple is"),
                                              WordBlock("w1", "the", 0, 0, 0, 0), WordBlock("w2", "exam-", 0, 0, 0, 0) },
            { "the ", "example is" } },
        { "by the last piece of the text", { Row(0, "the exam-"), Row(1, "ple is") }, { "the ", "example is" } },
        { "a compound word loses its hyphen too", { Row(0, "a self-"), Row(1, "aware cat") }, { "a ", "selfaware cat" } },
        { "a line of one hyphenated word becomes empty", { Row(0, "exam-"), Row(1, "ple"), Row(2, "ends") },
            { "", "example", "ends" } },
        { "the last line keeps its word whole", { Row(0, "one"), Row(1, "last wo-"), PageBlock() },
            { "one", "last wo-" } },
        { "a last word that is not found", { WithWords(Row(0, "the exam-"), { "gone" }), Row(1, "ple") },
            { "the exam-", "ple" } },
        { "a last word that is not the end of the line",
            { WithWords(Row(0, "the exam-"), { "w" }), Row(1, "ple"), WordBlock("w", "exam", 0, 0, 0, 0) },
            { "the exam-", "ple" } },
        { "a dash alone", { Row(0, "wait -"), Row(1, "no") }, { "wait ", "no" } },
    };
    for (const Case& c : cases) {
        BlockSortMethods order(c.blocks, HandWrittenMode::Off);
        EXPECT_EQ(LineTexts(order.OrderBlocks()), c.lines) << c.name;
    }

    // The page's last word, joined to nothing, is not lost to the blocks that follow.
    BlockSortMethods order({ Row(0, "last wo-"), PageBlock(), WordBlock("w", "wo-", 0, 0, 0, 0) }, HandWrittenMode::Off);
    // Texts is used here instead of LineTexts because the blocks after the line matter: the page
    // must stay empty and the word must not gain a second "wo-" in front.
    EXPECT_EQ(Texts(order.OrderBlocks()), (std::vector<std::string> { "last wo-", "", "wo-" }));
}

TEST(BlockSortMethods, ListsADuplicatedLineBlockOnce)
{
    // The first two blocks have equal text and box and differ only in id. A lookup that always
    // took the first match would list d1 twice and lose d2.
    std::vector<Block> blocks = { Row(0, "same", "d1"), Row(0, "same", "d2"), Row(1, "after") };
    BlockSortMethods order(blocks, HandWrittenMode::Off);
    EXPECT_EQ(Ids(order.resultBlock), (std::vector<std::string> { "d1", "d2", "r1" }));
}

}
}
