#pragma once

#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::BlockSort {

// A link from a block to others; for a line, the first one lists its word blocks in order.
struct BlockRelationship {
    std::string Type;
    std::vector<std::string> Ids;
};

}
