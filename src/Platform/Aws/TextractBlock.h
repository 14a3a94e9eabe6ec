#pragma once
// One block of a Textract answer (PAGE, LINE, WORD, ...). Geometry is in fractions of the page, y downwards.

#include "Platform/Aws/TextractBoundingBox.h"
#include "Platform/Aws/TextractPoint.h"
#include "Platform/Aws/TextractRelationship.h"

#include <string>
#include <vector>

namespace Platform::Aws {

struct TextractBlock {
    std::string blockType;
    std::string id;
    std::string text;     // empty for PAGE blocks
    std::string textType; // "PRINTED" or "HANDWRITING" for words
    float confidence = 0; // 0 to 100
    int page = 1;
    bool hasText = false; // the answer carried a Text member
    bool hasBoundingBox = false; // the answer carried Geometry.BoundingBox
    TextractBoundingBox boundingBox;
    std::vector<TextractPoint> polygon;
    std::vector<TextractRelationship> relationships;
};

}
