/*
 * Copies Textract's blocks into the app's own block type, has them put in reading order, and joins
 * the lines into one text. Lines supply the text and words are only counted. The ordering object
 * stays in use during the joining, where it decides from each block and its successor whether a
 * paragraph break follows. The counts go to the store from here, while the text is returned to the
 * caller.
 */
#include "Scripts/Tools/CloudService/CloudOCR/Humanizer/AwsTextractContentHumanizer.h"

#include "Scripts/Tools/BlockSort/BlockSortMethods.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"

#include <cctype>

namespace Corvane::Scripts::Tools::CloudService::CloudOCR::Humanizer {

namespace {

using BlockSort::Block;
using BlockSort::BlockType;

// Any other type name becomes Other, which adds neither text nor counts later.
BlockType TypeOf(const std::string& name)
{
    if (name == "PAGE")
        return BlockType::Page;
    if (name == "LINE")
        return BlockType::Line;
    if (name == "WORD")
        return BlockType::Word;
    return BlockType::Other;
}

// A text that is only a hyphen once its blanks are trimmed.
bool IsLoneHyphen(const std::string& text)
{
    size_t first = 0;
    size_t last = text.size();
    // The cast matters: isspace is undefined for negative values, which bytes of accented UTF-8
    // letters can be where char is signed.
    while (first < last && std::isspace(static_cast<unsigned char>(text[first])))
        ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1])))
        --last;
    // " - " trims to one character and matches; "--" and a blank text do not.
    return last - first == 1 && text[first] == '-';
}

}

std::vector<Block> AwsTextractContentHumanizer::ToBlocks(const Platform::Aws::TextractDocument& rawContent)
{
    std::vector<Block> blocks;
    blocks.reserve(rawContent.blocks.size());
    for (const auto& source : rawContent.blocks) {
        Block block;
        block.BlockType = TypeOf(source.blockType);
        block.Text = source.text;
        block.Id = source.id;
        // Without a box the block keeps its default geometry.
        if (source.hasBoundingBox) {
            const auto& box = source.boundingBox;
            block.Geometry = BlockSort::BlockGeometry { { box.left, box.top, box.width, box.height } };
        }
        for (const auto& relationship : source.relationships)
            block.Relationships.push_back({ relationship.type, relationship.ids });
        blocks.push_back(std::move(block));
    }
    return blocks;
}

std::string AwsTextractContentHumanizer::HumanizeContent(const Platform::Aws::TextractDocument& rawContent,
    BlockSort::HandWrittenMode handWrittenMode)
{
    // Ordering comes before the first save, so a throw here leaves the stored counts untouched.
    BlockSort::BlockSortMethods order(ToBlocks(rawContent), handWrittenMode);
    const std::vector<Block>& blocks = order.OrderBlocks();
    std::string text;
    int32_t lines = 0;
    int32_t words = 0;
    // A page without lines counts none, rather than keeping the previous recognition's counts.
    CloudServiceContentStore::SaveLineAndWordCount(lines, words);
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Block& block = blocks[i];
        // The last block has no successor and is compared with itself.
        const Block& next = i + 1 < blocks.size() ? blocks[i + 1] : block;
        // Lone hyphens are neither written nor counted: the lines "Hello", "-" and "world", with
        // no break between them, give "Hello world " and a count of 2.
        if (!block.Text.empty() && !IsLoneHyphen(block.Text)) {
            if (block.BlockType == BlockType::Line) {
                text += block.Text + " ";
                if (order.HasToLineBreak(block, next))
                    text += "\n\n";
                ++lines;
            } else if (block.BlockType == BlockType::Word) {
                // The text of words is left out, since adding it would repeat what their lines
                // already hold.
                ++words;
            }
        }
        CloudServiceContentStore::SaveLineAndWordCount(lines, words);
    }
    return text;
}

}
