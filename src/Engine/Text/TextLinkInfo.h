#pragma once
// A <link="id"> ... </link> range of shown characters; an empty link has a length of 0.

#include <string>

namespace Engine {

struct TextLinkInfo {
    std::string id;
    int firstCharacterIndex = 0;
    int length = 0;
};

}
