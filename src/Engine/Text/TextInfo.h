#pragma once
// What a layout tells about its text: characters, lines and links, in text order.

#include "Engine/Text/TextCharacterInfo.h"
#include "Engine/Text/TextLineInfo.h"
#include "Engine/Text/TextLinkInfo.h"

#include <vector>

namespace Engine {

struct TextInfo {
    std::vector<TextCharacterInfo> characterInfo;
    std::vector<TextLineInfo> lineInfo;
    std::vector<TextLinkInfo> linkInfo;
    int characterCount = 0;
    int lineCount = 0;
    int linkCount = 0;
};

}
