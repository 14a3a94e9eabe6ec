#pragma once
// Walks an ordered page the way the Textract answer converter does: each LINE block with the block after it (the block
// itself for the last one), recording whether a paragraph break follows.

#include "Scripts/Tools/BlockSort/BlockSortMethods.h"

#include <string>
#include <vector>

namespace Tests::BlockSort {

struct ReadLine {
    std::string text;
    bool breakAfter = false;

    bool operator==(const ReadLine&) const = default;
};

inline std::vector<ReadLine> ReadInOrder(Corvane::Scripts::Tools::BlockSort::BlockSortMethods& order)
{
    std::vector<Corvane::Scripts::Tools::BlockSort::Block>& blocks = order.OrderBlocks();
    std::vector<ReadLine> lines;
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const auto& block = blocks[k];
        if (block.BlockType != Corvane::Scripts::Tools::BlockSort::BlockType::Line)
            continue;
        const auto& next = k + 1 < blocks.size() ? blocks[k + 1] : block;
        lines.push_back({ block.Text, order.HasToLineBreak(block, next) });
    }
    return lines;
}

}
