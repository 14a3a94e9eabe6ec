/*
 * Pairs displayed words with spoken marks in one forward walk over both lists. Displayed words are
 * escaped and then stripped of punctuation and symbols, marks are only stripped, and the walk
 * compares these forms by equality or containment. One mark can cover several displayed words and
 * one displayed word several marks, so each group holds index lists into the two original lists.
 * The groups are built once, in the constructor.
 */
#include "Scripts/Tools/SpeechToText/WordTextHighlight.h"

#include "Engine/Core/Debug.h"
#include "Scripts/Tools/Speech/SpeechCharacters.h"

#include <string_view>

namespace Corvane::Scripts::Tools::SpeechToText {

namespace {

using Speech::SpeechCharacters;

// An empty part is found in every text, so a displayed word of punctuation alone, stripped to
// nothing, joins the group of the current mark.
bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A displayed word that is blank, or a lone Japanese full stop or comma, is never spoken as a word.
bool IsSkippedWord(const std::string& escaped)
{
    return escaped == "\u3002" || escaped == "\u3001" || SpeechCharacters::IsAll(escaped, SpeechCharacters::IsWhiteSpace);
}

// The last index of the longest run starting at first whose stripped words, concatenated, stay within container.
// The run holds at least first, which the caller has checked.
size_t LongestRun(const std::vector<std::string>& stripped, size_t first, const std::string& container)
{
    // With the container "icecream" and the words "ice", "cream", "now", the joined text grows to
    // "icecream", which fits, then to "icecreamnow", which does not, so the index of "cream" is
    // returned.
    std::string joined = stripped[first];
    size_t last = first;
    while (last + 1 < stripped.size()) {
        joined += stripped[last + 1];
        if (!Contains(container, joined))
            break;
        ++last;
    }
    return last;
}

// Both ends are included, so last must not be below first; LongestRun guarantees that.
std::vector<int> Range(size_t first, size_t last)
{
    std::vector<int> indices;
    indices.reserve(last - first + 1);
    for (size_t index = first; index <= last; ++index)
        indices.push_back(static_cast<int>(index));
    return indices;
}

}

WordTextHighlight::WordTextHighlight(std::vector<std::string> ocrWords, std::vector<Speech::SpeechMark> pollyWords)
    : ocrWords(std::move(ocrWords))
    , pollyWords(std::move(pollyWords))
{
    // The parameters hide the members of the same name and have been moved from, so the groups are
    // built in a member function that reads the members.
    wordsToHighlight = GetWordsToHighlight();
}

std::vector<WordSpeechToText> WordTextHighlight::GetWordsToHighlight() const
{
    // Each word is escaped and stripped once; the walk and its runs only compare.
    std::vector<std::string> escaped;
    std::vector<std::string> strippedOcr;
    escaped.reserve(ocrWords.size());
    strippedOcr.reserve(ocrWords.size());
    for (const auto& word : ocrWords) {
        // Escaping comes before stripping: "R&D" becomes "R&amp;D" and then "RampD", which equals
        // the stripped form of a mark that holds the same entity.
        escaped.push_back(CleanWordForPolly(word));
        strippedOcr.push_back(CleanWordForSpecialChar(escaped.back()));
    }
    std::vector<std::string> strippedPolly;
    strippedPolly.reserve(pollyWords.size());
    for (const auto& mark : pollyWords)
        strippedPolly.push_back(CleanWordForSpecialChar(mark.value));

    std::vector<WordSpeechToText> groups;
    size_t i = 0;
    size_t j = 0;
    while (i < ocrWords.size() && j < pollyWords.size()) {
        const std::string& d = escaped[i];
        const std::string& m = pollyWords[j].value;
        if (IsSkippedWord(d)) {
            ++i;
            continue;
        }
        const std::string& ds = strippedOcr[i];
        const std::string& ms = strippedPolly[j];
        if (d == m) {
            groups.push_back({ m, { static_cast<int>(i) }, { static_cast<int>(j) }, pollyWords[j].time });
        } else if (Contains(ms, ds)) {
            // Displayed "ice" and "cream" against the mark "ice-cream" give one group with two
            // displayed words and one mark.
            const size_t last = LongestRun(strippedOcr, i, ms);
            groups.push_back({ m, Range(i, last), { static_cast<int>(j) }, pollyWords[j].time });
            i = last;
        } else if (Contains(ds, ms)) {
            // The reverse case: displayed "ice-cream" against the marks "ice" and "cream" gives
            // one displayed word with two marks, timed by the first.
            const size_t last = LongestRun(strippedPolly, j, ds);
            groups.push_back({ ocrWords[i], { static_cast<int>(i) }, Range(j, last), pollyWords[j].time });
            j = last;
        } else {
            // The displayed word gets no group, and the mark stays to be tried against the next
            // displayed word.
            ++i;
            continue;
        }
        // After a run, i or j stands on the run's last element, so this step moves past the whole
        // group.
        ++i;
        ++j;
    }
    return groups;
}

// Joins the stripped forms of the given words, the same forms the walk compares. A type other than
// OCR selects the marks, and an index out of range is logged and left out of the sum.
std::string WordTextHighlight::GetSumOfWords(const std::vector<int>& wordIndexes, const std::string& type) const
{
    const bool displayed = type == OCR;
    const size_t count = displayed ? ocrWords.size() : pollyWords.size();
    std::string sum;
    for (int index : wordIndexes) {
        if (index < 0 || static_cast<size_t>(index) >= count) {
            Engine::Debug::LogWarning("GetSumOfWords: index {0} is outside the {1} ({2})", index,
                displayed ? "displayed words" : "marks", count);
            continue;
        }
        const auto i = static_cast<size_t>(index);
        sum += displayed ? CleanWordForSpecialChar(CleanWordForPolly(ocrWords[i])) : CleanWordForSpecialChar(pollyWords[i].value);
    }
    return sum;
}

std::string WordTextHighlight::CleanWordForSpecialChar(const std::string& word)
{
    // White space is kept, so a mark of two words still has its space and does not contain the two
    // words joined without one.
    return SpeechCharacters::Drop(word, SpeechCharacters::IsPunctuationOrSymbol);
}

std::string WordTextHighlight::CleanWordForPolly(const std::string& word)
{
    std::string escaped;
    escaped.reserve(word.size());
    // One pass over the bytes keeps the "&" of an added entity from being escaped again. Calling
    // this on its own output would do so: "&amp;" would become "&amp;amp;". Multi-byte UTF-8
    // characters pass unchanged, as none of their bytes equals these ASCII characters.
    for (char c : word) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

}
