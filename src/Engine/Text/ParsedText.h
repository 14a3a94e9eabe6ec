#pragma once
// A source string with its tags taken out: the characters shown, where each came from, how each is drawn, and the
// links. Positions are code points.

#include "Engine/Text/TextLinkInfo.h"
#include "Engine/Text/TextSpan.h"

#include <string>
#include <vector>

namespace Engine {

struct ParsedText {
    std::u32string characters;
    std::vector<int> sourceIndexes;   // one per shown character
    std::vector<TextSpan> spans;      // consecutive, covering every shown character
    std::vector<TextLinkInfo> links;  // in text order, empty links included
};

}
