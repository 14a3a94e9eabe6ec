/*
 * Builds blocks in memory and reduces lists of them to texts or ids. The line, word and page
 * builders all go through MakeBlock, which sets type, id, text and box and leaves the other fields
 * at their defaults; WithWords then links a line to its words by id. Texts and Ids keep the list
 * order, so a test can compare a whole ordering in one assertion.
 */
#pragma once
// Small builders of Textract blocks for the reading-order tests.

#include "Scripts/Tools/BlockSort/Block.h"

#include <string>
#include <vector>

namespace Tests::BlockSort {

using Corvane::Scripts::Tools::BlockSort::Block;
using Corvane::Scripts::Tools::BlockSort::BlockBoundingBox;
using Corvane::Scripts::Tools::BlockSort::BlockGeometry;
using Corvane::Scripts::Tools::BlockSort::BlockRelationship;
using Corvane::Scripts::Tools::BlockSort::BlockType;

// Coordinates in 64ths of the page, so that every value and every centre is exact in single precision.
constexpr float Sixty4(double n)
{
    // The division runs in double before narrowing: 9 gives 0.140625, which a float holds exactly.
    return static_cast<float>(n / 64.0);
}

inline Block MakeBlock(BlockType type, std::string id, std::string text, float left, float top, float width, float height)
{
    Block block;
    block.BlockType = type;
    block.Id = std::move(id);
    block.Text = std::move(text);
    block.Geometry = BlockGeometry { BlockBoundingBox { left, top, width, height } };
    return block;
}

inline Block LineBlock(std::string id, std::string text, float left, float top, float width, float height)
{
    return MakeBlock(BlockType::Line, std::move(id), std::move(text), left, top, width, height);
}

inline Block WordBlock(std::string id, std::string text, float left, float top, float width, float height)
{
    return MakeBlock(BlockType::Word, std::move(id), std::move(text), left, top, width, height);
}

inline Block PageBlock()
{
    return MakeBlock(BlockType::Page, "page", "", 0.0f, 0.0f, 1.0f, 1.0f);
}

// Works on its own copy of the line. The order of the ids matters: the hyphenation tests rely on
// the last one naming the line's last word.
inline Block WithWords(Block line, std::vector<std::string> ids)
{
    line.Relationships.push_back(BlockRelationship { "CHILD", std::move(ids) });
    return line;
}

inline std::vector<std::string> Texts(const std::vector<Block>& blocks)
{
    std::vector<std::string> texts;
    for (const Block& block : blocks)
        texts.push_back(block.Text);
    return texts;
}

inline std::vector<std::string> Ids(const std::vector<Block>& blocks)
{
    std::vector<std::string> ids;
    for (const Block& block : blocks)
        ids.push_back(block.Id);
    return ids;
}

}
