/*
 * Links a block to others, whose TextractBlock::id values are listed in ids.
 */
#pragma once

#include <string>
#include <vector>

namespace Platform::Aws {

struct TextractRelationship {
    std::string type; // "CHILD", ...
    std::vector<std::string> ids;
};

}
