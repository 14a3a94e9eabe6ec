#pragma once
// Rebuilds the reading order of one page of Textract blocks from their boxes.
//
// The constructor does the whole ordering: it turns the line boxes upright when the page lies on its side (and writes
// the turned boxes back into the blocks), clusters the lines into text groups, orders the groups (top band first,
// then left to right, each group followed by the groups hanging under it) and lists the LINE blocks in that order,
// then every other block, in `resultBlock`. A converter then calls CleanEndOfWords(resultBlock) and walks the list,
// asking HasToLineBreak for each LINE block and the block after it (the block itself for the last one).
//
// A LINE block without a box, or with a box that is not finite, throws std::invalid_argument from the constructor.
// A failure later in the ordering is logged and leaves `resultBlock` empty.

#include "Scripts/Tools/BlockSort/Block.h"
#include "Scripts/Tools/BlockSort/GroupLineData.h"
#include "Scripts/Tools/BlockSort/HandWrittenMode.h"
#include "Scripts/Tools/BlockSort/LineData.h"

#include <set>
#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::BlockSort {

class BlockSortMethods {
public:
    // A gap inside a group wider than this many times the group's spacing is a paragraph break.
    static constexpr double PARAGRAPH_GAP_FACTOR = 3.0;

    BlockSortMethods(std::vector<Block> blockList, HandWrittenMode handWrittenMode);

    // CleanEndOfWords(resultBlock).
    std::vector<Block>& OrderBlocks();

    // Rejoins the words hyphenated at a line end: the part before the hyphen moves to the start of the next LINE
    // block of the list, without the hyphen. A line with no later LINE block keeps its text. Changes the texts of the
    // list in place and returns it.
    std::vector<Block>& CleanEndOfWords(std::vector<Block>& blockList) const;

    // Whether a paragraph break separates the LINE block from the next one: they are in different groups, or the gap
    // between them is wider than PARAGRAPH_GAP_FACTOR times the group's spacing. Blocks are the same block when they
    // are the same object; false for the same block and for blocks whose line is not found.
    bool HasToLineBreak(const Block& block, const Block& nextBlock) const;

    // 0 when the lines are on average at least as wide as tall; otherwise 270 when the first tall line starts at or
    // right of the mean left edge, else 90. Every block must have a box.
    int GetRotationToApply(const std::vector<Block>& lineBlocks);

    static std::vector<Block> GetLineBlocks(const std::vector<Block>& blockList);

    std::vector<Block> blocks;
    std::vector<LineData> lineData;
    std::vector<GroupLineData> groupsLineData;
    std::vector<Block> resultBlock;
    std::vector<LineData> orderedLineData;
    std::set<double> averageMidPoints;
    std::set<double> averageLeftPoints;
    float XMean = 0.0f;
    float averageWidth = 0.0f;
    float averageHeight = 0.0f;

private:
    void CreateLinePoints(HandWrittenMode handWrittenMode);
    void GetAllAveragePoint();
    std::vector<Block> Convert(const std::vector<LineData>& lines) const;
    const LineData* GetLineDataFromBlock(const Block& block) const;
    const GroupLineData* GetGroup(int id) const;
    const Block* GetWordFromId(const std::string& id) const;
    static const Block* GetFirstLineInCorrectOrientation(const std::vector<Block>& lineBlocks);
    static void RejectUnusableBoxes(const std::vector<Block>& lineBlocks);
};

}
