#pragma once
// Rebuilds the bound result page's text word by word: each word (the shown text split at every single space,
// numbered from 0) in its link "TTC-" + number, with its confusion marks, and the word chosen for read-aloud, or
// the words being spoken, in a reading mark of the saved theme's colour. A spoken word shows no confusion marks
// of its own. Every word has its link, an empty word an empty one, so link n is always word n.
//
//     WordHighlighter::SetHighLightForProcessing(&screenVars, element);
//     WordHighlighter::HighlightReadWord({ 12 });   // element->text(): ...<link="TTC-12"><style=readingWord:...
//
// While the shown text, the groups and the colours stay the same, only the words whose form changed are built
// again: moving the reading mark costs the words it leaves and reaches, not the text. Main thread only.

#include "Engine/Core/Object.h"

#include <string>
#include <vector>

namespace Engine {
class TextElement;
}
namespace Corvane::Scripts::Tools::Stores {
class ScreenVars;
}

namespace Corvane::Scripts::Tools::StringTools::WordHighLighting {

class WordHighlighter {
public:
    static void SetHighLightForProcessing(Stores::ScreenVars* vars, Engine::TextElement* detectedText);
    // currentWordHighlighted: the word numbers being spoken ([-1] when none).
    static void HighlightReadWord(const std::vector<int>& currentWordHighlighted);
    // The link of word i around word, with the reading mark when isSelectedWord; an empty link for a lone space.
    static std::string AddLinkIdentifierWord(int i, const std::string& word, bool isSelectedWord);
    static void AppendToTextUI(const std::string& text);

    static inline Engine::WeakPtr<Engine::TextElement> detectedTextUI;
    static inline Stores::ScreenVars* screenVars = nullptr;
};

}
