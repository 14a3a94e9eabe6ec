#pragma once
// Under the Japanese UI every blank of a UI text is the ideographic space U+3000: this puts it in and takes it out.

#include <string>

namespace Corvane::Scripts::Tools::Translation {

class JapaneseTextAdjuster {
public:
    // U+3000 as UTF-8.
    static constexpr const char* FullWidthSpace = "\xE3\x80\x80";

    static std::string ApplyFullWidthSpace(const std::string& text);
    static std::string RemoveFullWidthSpace(const std::string& text);
};

}
