#pragma once
// The mark colours that go with one background colour. Colours are "#" and six upper-case hex digits.

#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::Rendering {

struct MarkColorTheme {
    std::string themeColor;                       // the background colour this theme belongs to
    std::string screenReaderMarkColor;            // the band behind the word being read
    std::vector<std::string> confusionMarkColor;  // the palette of the confusable groups
};

}
