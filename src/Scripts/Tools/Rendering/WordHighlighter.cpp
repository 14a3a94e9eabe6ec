/*
 * Builds the rich text of the result page, one link per word, with the spoken words and the one
 * selected for audio in the reading style. HighlightReadWord keeps the text with all words plain
 * in a cache shared by the whole file, and at each call builds anew just the words that differ,
 * splicing them between cached stretches. The bound page and its element must be set first;
 * without them a warning is logged and nothing changes.
 */
#include "Scripts/Tools/Rendering/WordHighlighter.h"

#include "Engine/Core/Debug.h"
#include "Engine/Text/TextElement.h"
#include "Engine/Text/Utf8.h"
#include "Scripts/Tools/Rendering/ConfusionMarker.h"
#include "Scripts/Tools/Rendering/MarkColorDictionnary.h"
#include "Scripts/Tools/Rendering/WordConfusionSetter.h"
#include "Scripts/Tools/Stores/ScreenVars.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"

#include <algorithm>

namespace Corvane::Scripts::Tools::StringTools::WordHighLighting {

using WordConfusions::WordConfusionSetter;

namespace {

// Neighbouring spaces give empty words: "a  b" becomes "a", "", "b", and an empty text gives one
// empty word. Word numbers thus follow the count of spaces before them.
std::vector<std::string> SplitAtSpaces(const std::string& text)
{
    std::vector<std::string> words;
    for (size_t start = 0;;) {
        size_t space = text.find(' ', start);
        words.push_back(text.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos)
            return words;
        start = space + 1;
    }
}

bool EndsWithLineBreak(const std::string& text) { return !text.empty() && text.back() == '\n'; }

// -1 matches no word, so a missing store or a failed read just means no selection.
int SelectedWord()
{
    auto* store = Storage::AppStorageManager::instance.get();
    if (!store)
        return -1;
    try {
        return store->GetIntAppDataValueFromKey("wordSelectedForAudio");
    } catch (const std::exception& error) {
        Engine::Debug::LogError("Could not read the word selected for audio -> {0}", error.what());
        return -1;
    }
}

std::string s_readingColor;

// The text built for every word in its plain form (linked, marked, not read), and where each word starts in it.
struct Pieces {
    // This and the next three fields record what the text was built from; a difference in one of
    // them makes it stale.
    std::string detectedText;
    std::vector<std::string> palette;
    std::string readingColor;
    uint64_t groups = 0;
    std::string text;
    std::vector<size_t> offsets;   // one per word, then the text's size
};

Pieces s_pieces;

}

void WordHighlighter::SetHighLightForProcessing(Stores::ScreenVars* vars, Engine::TextElement* detectedText)
{
    screenVars = vars;
    detectedTextUI = detectedText;
}

std::string WordHighlighter::AddLinkIdentifierWord(int i, const std::string& word, bool isSelectedWord)
{
    std::string link = std::string("<link=\"TTC-").append(std::to_string(i)).append("\">");
    // A spoken empty word is a lone space: it shows nothing, but keeps its link so that link n stays word n.
    if (word == " ")
        return link.append("</link>");
    if (isSelectedWord)
        return link.append("<style=readingWord:").append(s_readingColor).append(">").append(word).append("</style></link>");
    return link.append(word).append("</link>");
}

void WordHighlighter::AppendToTextUI(const std::string& text)
{
    if (auto* element = detectedTextUI.get())
        element->SetText(element->text() + text);
}

namespace {

// Word i as spoken, as selected, or plain.
std::string Piece(Stores::ScreenVars* screenVars, int i, bool spoken, bool selected)
{
    const std::string& word = screenVars->words[i];
    std::string piece;
    // A spoken word is written escaped but without confusion marks, and gets its space even when
    // empty, which AddLinkIdentifierWord recognises as the lone space.
    if (spoken) {
        Rendering::ConfusionMarker::AppendEscaped(piece, Engine::Utf8::Decode(word));
        if (!EndsWithLineBreak(word))
            piece += ' ';
        return WordHighlighter::AddLinkIdentifierWord(i, piece, true);
    }
    WordConfusionSetter::SetConfusions(i, piece);
    if (!word.empty() && !EndsWithLineBreak(word))
        piece += ' ';
    return WordHighlighter::AddLinkIdentifierWord(i, piece, selected);
}

void BuildPieces(Stores::ScreenVars* screenVars, const std::string& readingColor)
{
    Pieces& pieces = s_pieces;
    pieces.detectedText = screenVars->detectedText;
    pieces.palette = WordConfusionSetter::palette();
    pieces.readingColor = readingColor;
    pieces.groups = WordConfusionSetter::generation();
    pieces.text.clear();
    pieces.offsets.clear();
    pieces.text.reserve(pieces.detectedText.size() * 4);
    for (size_t i = 0; i < screenVars->words.size(); ++i) {
        pieces.offsets.push_back(pieces.text.size());
        pieces.text += Piece(screenVars, static_cast<int>(i), false, false);
    }
    pieces.offsets.push_back(pieces.text.size());
}

}

void WordHighlighter::HighlightReadWord(const std::vector<int>& currentWordHighlighted)
{
    auto* element = detectedTextUI.get();
    if (!screenVars || !element) {
        Engine::Debug::LogWarning("No result page bound to highlight the read word on");
        return;
    }
    const int selected = SelectedWord();
    WordConfusionSetter::Setup(screenVars);
    // Must come before the comparisons below, which read the palette and generation it refreshes.
    WordConfusionSetter::Prepare();
    s_readingColor = Rendering::MarkColorDictionnary::GetColorThemeFromSavedTheme().screenReaderMarkColor;

    const bool sameText = s_pieces.detectedText == screenVars->detectedText && !s_pieces.offsets.empty();
    // offsets holds one entry more than there are words, so a differing count means the page's
    // list no longer fits the cache; splitting the same text again restores the numbering.
    if (!sameText || screenVars->words.size() + 1 != s_pieces.offsets.size())
        screenVars->words = SplitAtSpaces(screenVars->detectedText);
    if (!sameText || s_pieces.palette != WordConfusionSetter::palette() || s_pieces.readingColor != s_readingColor
        || s_pieces.groups != WordConfusionSetter::generation())
        BuildPieces(screenVars, s_readingColor);

    // The words whose form is not the plain one, in text order.
    const int count = static_cast<int>(screenVars->words.size());
    std::vector<int> special;
    for (int i : currentWordHighlighted) {
        if (i >= 0 && i < count)
            special.push_back(i);
    }
    if (selected >= 0 && selected < count)
        special.push_back(selected);
    std::sort(special.begin(), special.end());
    // Order and uniqueness matter below: with a repeated or earlier index, offsets[i] - copied
    // would go below zero and wrap to a huge unsigned length.
    special.erase(std::unique(special.begin(), special.end()), special.end());

    std::string text;
    text.reserve(s_pieces.text.size() + special.size() * 64);
    size_t copied = 0;
    for (int i : special) {
        // A word both spoken and selected takes the spoken form.
        const bool spoken = std::find(currentWordHighlighted.begin(), currentWordHighlighted.end(), i) != currentWordHighlighted.end();
        // With offsets 0, 30, 60, 90 and word 1 special, bytes 0 to 29 are copied, word 1 is built
        // anew, and copying resumes at 60.
        text.append(s_pieces.text, copied, s_pieces.offsets[i] - copied);
        text += Piece(screenVars, i, spoken, i == selected);
        copied = s_pieces.offsets[i + 1];
    }
    text.append(s_pieces.text, copied);
    element->SetText(std::move(text));
}

}
