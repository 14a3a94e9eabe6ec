#pragma once
// Turns a Textract text-detection answer into plain text: the blocks are put in reading order (BlockSortMethods),
// words hyphenated at a line end are rejoined, and each LINE block adds its text and a space, then a blank line
// where a paragraph ends. A block whose text is only "-" adds nothing and is not counted. The store's line and
// word counts are written as the blocks are walked.
//
// A LINE block without a box makes the ordering throw std::invalid_argument before anything is written.

#include "Platform/Aws/TextractDocument.h"
#include "Scripts/Tools/BlockSort/Block.h"
#include "Scripts/Tools/BlockSort/HandWrittenMode.h"

#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::CloudService::CloudOCR::Humanizer {

class AwsTextractContentHumanizer {
public:
    static std::string HumanizeContent(const Platform::Aws::TextractDocument& rawContent,
        BlockSort::HandWrittenMode handWrittenMode);

    // The answer's blocks in the reading order's own model, in the answer's order.
    static std::vector<BlockSort::Block> ToBlocks(const Platform::Aws::TextractDocument& rawContent);
};

}
