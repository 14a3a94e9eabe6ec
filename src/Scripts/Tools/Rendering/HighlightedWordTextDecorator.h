#pragma once
// The reading marks: "<style=readingWord:#RRGGBB>" around the word chosen for, or being, read aloud.

#include "Scripts/Tools/Rendering/TextDecorator.h"

#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::Rendering {

class HighlightedWordTextDecorator : public TextDecorator {
public:
    struct MarkedWord {
        std::string word;
        int position = 0;   // code points, in the text with the reading marks taken out
        Engine::Color color;
    };

    std::string STYLE_IDENTIFIER() const override { return "readingWord:"; }

    // The reading marks of a text without confusion marks, in text order. When stripped is given, it receives the
    // text without the reading marks, which is the text the positions index.
    std::vector<MarkedWord> IdentifyMarkedWords(std::string_view text, std::string* stripped = nullptr) const;
};

}
