/*
 * Finds the words in the text and gives each a time. Split cuts the characters into candidates,
 * the synthesiser's word events time those they fall on, and punctuation that no event names is
 * dropped. A last pass goes through the candidates in text order, keeps the times from running
 * backwards and spreads untimed words between their timed neighbours.
 */
#include "SpokenWords.h"

#include <algorithm>

namespace QuilboServices {

namespace {

bool IsSpace(const SpeechCharacter& c)
{
    char32_t cp = c.codePoint;
    return c.byteEnd == c.byteStart || cp == ' ' || cp == '\n' || cp == '\r' || cp == '\t' || cp == 0xA0
        || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200B);
}

// CJK and full-width punctuation parts words as spaces do: those scripts put no spaces between phrases.
bool PartsWords(char32_t cp)
{
    // The gaps between the full-width ranges are the digits and letters, which stay part of words.
    return (cp >= 0x3001 && cp <= 0x303F) || (cp >= 0xFF01 && cp <= 0xFF0F) || (cp >= 0xFF1A && cp <= 0xFF20)
        || (cp >= 0xFF3B && cp <= 0xFF40) || (cp >= 0xFF5B && cp <= 0xFF65);
}

bool IsPunctuation(char32_t cp)
{
    // Used to trim the ends of a word only, so the apostrophe in "don't" stays.
    if (cp < 0x80)
        return (cp >= '!' && cp <= '/') || (cp >= ':' && cp <= '@') || (cp >= '[' && cp <= '`')
            || (cp >= '{' && cp <= '~');
    return (cp >= 0xA1 && cp <= 0xBF) || cp == 0xD7 || cp == 0xF7 || (cp >= 0x2010 && cp <= 0x205E);
}

// A stretch of text between spaces, with what is needed to decide whether it is kept and whether
// its time must be worked out.
struct Candidate {
    SpokenWord word;
    bool punctuationOnly = false;
    bool timed = false;
};

std::vector<Candidate> Split(const std::vector<SpeechCharacter>& characters)
{
    std::vector<Candidate> out;
    std::size_t i = 0;
    while (i < characters.size()) {
        if (IsSpace(characters[i]) || PartsWords(characters[i].codePoint)) {
            ++i;
            continue;
        }
        std::size_t first = i;
        while (i < characters.size() && !IsSpace(characters[i]) && !PartsWords(characters[i].codePoint))
            ++i;
        std::size_t last = i - 1;
        std::size_t trimmedFirst = first, trimmedLast = last;
        // "(chat)," is cut to "chat". When all of it is punctuation, trimmedFirst passes
        // trimmedLast and the second loop does not run.
        while (trimmedFirst <= trimmedLast && IsPunctuation(characters[trimmedFirst].codePoint))
            ++trimmedFirst;
        while (trimmedLast > trimmedFirst && IsPunctuation(characters[trimmedLast].codePoint))
            --trimmedLast;
        if (trimmedFirst > trimmedLast)
            out.push_back({ { first, last, 0 }, true, false }); // "&", "—": a word only if it is spoken
        else
            out.push_back({ { trimmedFirst, trimmedLast, 0 }, false, false });
    }
    return out;
}

}

std::vector<SpokenWord> SpokenWords::Find(const SpeechText& text, const SynthesizedSpeech& speech)
{
    std::vector<Candidate> candidates = Split(text.characters);
    if (candidates.empty())
        return {};

    // The first event on a word, or in the gap before it, times it.
    for (const SpeechEvent& event : speech.events) {
        if (event.kind != SpeechEventKind::Word)
            continue;
        // Finds the first candidate that does not end before the event's character, which needs
        // them in text order, as Split leaves them. In "Hi, you" an event on the comma or the
        // space times "you".
        auto at = std::lower_bound(candidates.begin(), candidates.end(), event.character,
            [](const Candidate& c, std::size_t character) { return c.word.last < character; });
        // Later events on a word already timed are ignored, as are events behind the last word.
        if (at == candidates.end() || at->timed)
            continue;
        at->word.milliseconds = event.milliseconds;
        at->timed = true;
    }
    // This has to wait until the events are placed, or a spoken "&" would be lost, and has to come
    // before the sharing below, which counts letters.
    std::erase_if(candidates, [](const Candidate& c) { return c.punctuationOnly && !c.timed; });

    // 44100 samples at 22050 a second end at 2000 ms; the product is taken in long long so that
    // long speech does not overflow an int.
    const int endOfSpeech = speech.sampleRate > 0
        ? static_cast<int>(static_cast<long long>(speech.samples.size()) * 1000 / speech.sampleRate)
        : 0;
    std::vector<SpokenWord> words;
    std::size_t k = 0;
    int previousTime = 0;
    while (k < candidates.size()) {
        if (candidates[k].timed) {
            // An event earlier than the word before it is raised to that word's time.
            previousTime = std::max(previousTime, candidates[k].word.milliseconds);
            candidates[k].word.milliseconds = previousTime;
            words.push_back(candidates[k++].word);
            continue;
        }
        // A run of untimed words shares the time up to the next timed word (or the end of the speech).
        std::size_t runEnd = k;
        std::size_t letters = 0;
        while (runEnd < candidates.size() && !candidates[runEnd].timed)
            letters += candidates[runEnd].word.last - candidates[runEnd].word.first + 1, ++runEnd;
        // For "on the mat" with "on" at 100, "mat" at 350 and "the" untimed, nextTime is 350,
        // before is 2 and letters is 3, so "the" gets 100 + 250 * 2 / 5 = 200.
        int nextTime = runEnd < candidates.size() ? candidates[runEnd].word.milliseconds : endOfSpeech;
        nextTime = std::max(nextTime, previousTime);
        // The word just before the run takes its share too, so the first untimed word comes after it.
        std::size_t before = words.empty() ? 0 : words.back().last - words.back().first + 1;
        std::size_t total = before + letters;
        std::size_t done = before;
        for (; k < runEnd; ++k) {
            SpokenWord word = candidates[k].word;
            word.milliseconds = previousTime
                + static_cast<int>(static_cast<long long>(nextTime - previousTime) * static_cast<long long>(done)
                    / static_cast<long long>(std::max<std::size_t>(total, 1)));
            done += word.last - word.first + 1;
            words.push_back(word);
        }
        // The next timed word is held to at least the time of the run's last word.
        previousTime = words.back().milliseconds;
    }
    return words;
}

}
