/*
 * Carries blocks through a LineData form and back: each LINE block yields one record, clustering
 * gives the records groups, and the grouped records are matched to blocks again by text and
 * position. That match compares coordinates exactly, so it depends on the boxes in `blocks` being
 * overwritten with the values of the records. The constructor fills the shared members in a fixed
 * order, and the later queries about line breaks and words only read them. Joining hyphenated
 * words is a separate pass over a finished list.
 */
#include "Scripts/Tools/BlockSort/BlockSortMethods.h"

#include "Scripts/Tools/BlockSort/KnnClustering.h"
#include "Scripts/Tools/BlockSort/LineDataFactory.h"
#include "Scripts/Tools/BlockSort/RoundHalfToEven.h"

#include "Platform/Log/LogSink.h"

#include <cstddef>
#include <exception>
#include <stdexcept>
#include <utility>

namespace Corvane::Scripts::Tools::BlockSort {

namespace {

bool IsLine(const Block& block)
{
    return block.BlockType == BlockType::Line;
}

}

BlockSortMethods::BlockSortMethods(std::vector<Block> blockList, HandWrittenMode handWrittenMode)
    : blocks(std::move(blockList))
{
    CreateLinePoints(handWrittenMode);
}

// The reference is to the member itself, so the joined texts stay in this object and the reference
// is valid only while it lives.
std::vector<Block>& BlockSortMethods::OrderBlocks()
{
    return CleanEndOfWords(resultBlock);
}

std::vector<Block> BlockSortMethods::GetLineBlocks(const std::vector<Block>& blockList)
{
    std::vector<Block> lines;
    for (const Block& block : blockList) {
        if (IsLine(block))
            lines.push_back(block);
    }
    return lines;
}

// Runs before the averages are taken, because the code after it dereferences Geometry without a
// check.
void BlockSortMethods::RejectUnusableBoxes(const std::vector<Block>& lineBlocks)
{
    for (const Block& block : lineBlocks) {
        if (!block.Geometry)
            throw std::invalid_argument("LINE block \"" + block.Id + "\" has no bounding box");
        if (!block.Geometry->BoundingBox.IsFinite())
            throw std::invalid_argument("LINE block \"" + block.Id + "\" has a bounding box that is not finite");
    }
}

// Returns the first box strictly taller than wide, or null. The pointer leads into the list passed
// in, which must outlive it.
const Block* BlockSortMethods::GetFirstLineInCorrectOrientation(const std::vector<Block>& lineBlocks)
{
    for (const Block& block : lineBlocks) {
        const BlockBoundingBox& box = block.Geometry.value().BoundingBox;
        if (box.Width < box.Height)
            return &block;
    }
    return nullptr;
}

int BlockSortMethods::GetRotationToApply(const std::vector<Block>& lineBlocks)
{
    RejectUnusableBoxes(lineBlocks);
    if (lineBlocks.empty())
        return 0;
    double sumLeft = 0.0;
    double sumWidth = 0.0;
    double sumHeight = 0.0;
    for (const Block& block : lineBlocks) {
        const BlockBoundingBox& box = block.Geometry->BoundingBox;
        sumLeft += box.Left;
        sumWidth += box.Width;
        sumHeight += box.Height;
    }
    double count = static_cast<double>(lineBlocks.size());
    XMean = static_cast<float>(sumLeft / count);
    averageWidth = static_cast<float>(sumWidth / count);
    averageHeight = static_cast<float>(sumHeight / count);
    // Equal averages count as upright. Widths 0.02 and 0.04 with heights 0.3 and 0.5 average 0.03
    // and 0.4, so such a page goes on to the test below.
    if (averageWidth >= averageHeight)
        return 0;
    // On average taller than wide, so some line is.
    const Block* first = GetFirstLineInCorrectOrientation(lineBlocks);
    if (!first)
        return 0;
    // With left edges 0.7 and 0.1 the mean is 0.4; if the line at 0.7 is the first tall one the
    // answer is 270, if the line at 0.1 is, 90.
    return first->Geometry->BoundingBox.Left >= XMean ? 270 : 90;
}

void BlockSortMethods::CreateLinePoints(HandWrittenMode handWrittenMode)
{
    averageMidPoints.clear();
    averageLeftPoints.clear();
    std::vector<Block> lineBlocks = GetLineBlocks(blocks);
    // Without a LINE block nothing is ordered and resultBlock stays empty, whatever other blocks
    // there are.
    if (lineBlocks.empty())
        return;
    // Stays outside the try block: inside it, the exception for an unusable box would be logged
    // and swallowed instead of reaching the caller.
    int rotation = GetRotationToApply(lineBlocks);

    try {
        int k = 0;
        for (Block& block : blocks) {
            if (!IsLine(block))
                continue;
            // k numbers the LINE blocks alone, from 0 in input order; other blocks do not use up a
            // number.
            LineData line = LineDataFactory::CreatLineData(rotation, block, k++);
            BlockBoundingBox& box = block.Geometry->BoundingBox;
            box.Left = line.blockLeft;
            box.Width = line.blockWidth;
            box.Height = line.blockHeight;
            box.Top = line.blockTop;
            lineData.push_back(std::move(line));
        }

        GetAllAveragePoint();
        // The x that takes fewer distinct values is the one the lines share. Three lines with
        // lefts 0.1, 0.1, 0.1 and midpoints 0.2, 0.25, 0.3 give one left against three midpoints,
        // so the left is used, as it is on a tie.
        bool byMidPoint = averageMidPoints.size() < averageLeftPoints.size();
        for (LineData& line : lineData)
            line.centralPoint = byMidPoint ? line.midPoint : line.leftPoint;

        // Needs centralPoint set on each line, since the clustering copies the lines and measures
        // distances between those points.
        KnnClustering clustering(lineData);
        orderedLineData = clustering.Result();

        for (const LineData& line : orderedLineData) {
            bool added = false;
            for (GroupLineData& group : groupsLineData) {
                if (group.id == line.assignedGroup) {
                    group.AddlineData(line);
                    added = true;
                    break;
                }
            }
            if (!added)
                groupsLineData.emplace_back(line);
        }

        if (handWrittenMode != HandWrittenMode::On)
            groupsLineData = GroupLineData::SortGroups(groupsLineData);

        std::vector<LineData> readingOrder;
        readingOrder.reserve(orderedLineData.size());
        // The clustering sorted the lines by group number, which need not be the groups' reading
        // order. If the groups now stand as 4, 1, the lines of 4 come first, and inside a group
        // the lines keep their order.
        for (const GroupLineData& group : groupsLineData) {
            for (const LineData& line : orderedLineData) {
                if (line.assignedGroup == group.id)
                    readingOrder.push_back(line);
            }
        }
        orderedLineData = std::move(readingOrder);

        // Assigned as the last step, so a failure before it leaves the list empty even when
        // lineData and groupsLineData already hold entries.
        resultBlock = Convert(orderedLineData);
    } catch (const std::exception& e) {
        Platform::LogSink::Write(Platform::LogLevel::Error,
            std::string("Could not order the recognised lines -> ") + e.what());
    }
}

void BlockSortMethods::GetAllAveragePoint()
{
    for (const LineData& line : lineData) {
        averageLeftPoints.insert(RoundHalfToEven(line.leftPoint.x, 2));
        averageMidPoints.insert(RoundHalfToEven(line.midPoint.x, 2));
    }
}

std::vector<Block> BlockSortMethods::Convert(const std::vector<LineData>& lines) const
{
    std::vector<Block> result;
    result.reserve(blocks.size());
    // Two identical blocks at one place match each other's line too; each is listed once, at the first match.
    std::vector<bool> listed(blocks.size(), false);
    for (const LineData& line : lines) {
        for (std::size_t k = 0; k < blocks.size(); ++k) {
            const Block& block = blocks[k];
            if (!IsLine(block) || listed[k] || block.Text != line.lineText)
                continue;
            const BlockBoundingBox& box = block.Geometry->BoundingBox;
            if (LineData::BoxCentre(box.Top, box.Height) != line.centralPoint.y)
                continue;
            // centralPoint.x came from either the midpoint or the left point, so a block may match
            // by its centre or by its left edge.
            if (LineData::BoxCentre(box.Left, box.Width) != line.centralPoint.x
                && static_cast<double>(box.Left) != line.centralPoint.x)
                continue;
            listed[k] = true;
            result.push_back(block);
        }
    }
    for (const Block& block : blocks) {
        if (!IsLine(block))
            result.push_back(block);
    }
    return result;
}

// Finds a line by exact left and top, so the block must carry the box written back by
// CreateLinePoints. Of several lines at one place, the first in reading order is returned.
const LineData* BlockSortMethods::GetLineDataFromBlock(const Block& block) const
{
    if (!block.Geometry)
        return nullptr;
    const BlockBoundingBox& box = block.Geometry->BoundingBox;
    for (const LineData& line : orderedLineData) {
        if (line.blockLeft == box.Left && line.blockTop == box.Top)
            return &line;
    }
    return nullptr;
}

const GroupLineData* BlockSortMethods::GetGroup(int id) const
{
    for (const GroupLineData& group : groupsLineData) {
        if (group.id == id)
            return &group;
    }
    return nullptr;
}

bool BlockSortMethods::HasToLineBreak(const Block& block, const Block& nextBlock) const
{
    if (&block == &nextBlock)
        return false;
    const LineData* line = GetLineDataFromBlock(block);
    const LineData* next = GetLineDataFromBlock(nextBlock);
    if (!line || !next)
        return false;
    if (line->assignedGroup != next->assignedGroup)
        return true;
    const GroupLineData* group = GetGroup(line->assignedGroup);
    if (!group)
        return false;
    double gap = static_cast<double>(next->blockTop) - line->exactBottomPoint;
    // lineSpacing already contains its own factor of 1.5. A mean gap of 0.01 gives a spacing of
    // 0.015 and a limit of 0.045, so a gap of 0.05 breaks and one of 0.04 does not.
    return gap > PARAGRAPH_GAP_FACTOR * group->lineSpacing;
}

// Searches `blocks`, not the list being cleaned, so the texts found are unaffected by joins made
// in a separate list such as resultBlock.
const Block* BlockSortMethods::GetWordFromId(const std::string& id) const
{
    for (const Block& block : blocks) {
        if (block.Id == id)
            return &block;
    }
    return nullptr;
}

std::vector<Block>& BlockSortMethods::CleanEndOfWords(std::vector<Block>& blockList) const
{
    // The cut part of a word is carried to the next LINE block; a line with none after it keeps its word whole.
    std::size_t lineCount = 0;
    for (const Block& block : blockList)
        lineCount += IsLine(block) ? 1 : 0;

    std::string fragment;
    std::size_t linesSeen = 0;
    for (Block& block : blockList) {
        bool isLine = IsLine(block);
        if (isLine)
            ++linesSeen;
        // Only a LINE block takes the fragment; blocks of other kinds in between are passed over
        // and the fragment waits.
        if (!fragment.empty() && isLine) {
            block.Text = fragment + block.Text;
            fragment.clear();
        }
        // From the last LINE block onwards nothing is cut, as no later line could receive the
        // fragment.
        if (linesSeen >= lineCount || block.Text.empty() || block.Text.back() != '-')
            continue;

        bool hasWords = !block.Relationships.empty() && !block.Relationships.front().Ids.empty();
        std::string word;
        if (hasWords) {
            const Block* last = GetWordFromId(block.Relationships.front().Ids.back());
            // The word is cut by its length, so it must really be the tail of the text; otherwise
            // the block is left whole.
            if (!last || last->Text.empty() || !block.Text.ends_with(last->Text))
                continue;
            word = last->Text;
        } else if (isLine) {
            // Without word blocks the last word is whatever follows the last space, or the entire
            // text when there is none.
            std::size_t space = block.Text.rfind(' ');
            word = space == std::string::npos ? block.Text : block.Text.substr(space + 1);
        } else {
            continue;
        }
        // "the exam-" followed by "ple shows" becomes "the " and "example shows". The word ends in
        // a hyphen, so it has at least one character and size() - 1 cannot wrap.
        block.Text.resize(block.Text.size() - word.size());
        fragment = word.substr(0, word.size() - 1);
    }
    return blockList;
}

}
