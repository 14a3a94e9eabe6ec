#pragma once
// The confusion marks: "<style=confusion:#RRGGBB>" around a confusable letter group.

#include "Scripts/Tools/Rendering/TextDecorator.h"

#include <string>
#include <unordered_map>

namespace Corvane::Scripts::Tools::Rendering {

class ConfusionTextDecorator : public TextDecorator {
public:
    ConfusionTextDecorator();

    std::string STYLE_IDENTIFIER() const override { return "confusion:"; }

    // Group letters (code points, as written in the text) to colour, for the marked groups of one or two letters;
    // the first mark of a group gives its colour. Longer groups are marked in the text but get no entry.
    std::unordered_map<std::u32string, Engine::Color> GetConfusionColorDictionnary(std::string_view text) const;
};

}
