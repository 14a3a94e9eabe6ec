#pragma once
// One block of a Textract text-detection answer, reduced to the fields the reading order reads.

#include "Scripts/Tools/BlockSort/BlockGeometry.h"
#include "Scripts/Tools/BlockSort/BlockRelationship.h"
#include "Scripts/Tools/BlockSort/BlockType.h"

#include <optional>
#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::BlockSort {

struct Block {
    // Qualified: the field bears the name of its type, as in the answer.
    BlockSort::BlockType BlockType = BlockSort::BlockType::Other;
    std::string Text; // empty when the answer gives none
    std::string Id;
    std::optional<BlockGeometry> Geometry; // absent when the answer gives no box
    std::vector<BlockRelationship> Relationships;
};

}
