/*
 * Turns a synthesis' timed events into lines of JSON. Words, sentences and visemes are gathered in
 * separate passes, each behind its own flag, into one list that is then sorted by time. The events
 * say when, and the characters' byte offsets say where in the input, so the text must have been
 * read from that same input.
 */
#include "SpeechMarkWriter.h"

#include "SpokenWords.h"
#include "VisemeTable.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace QuilboServices {

namespace {

struct Mark {
    int time = 0;
    int order = 0; // sentence before word before viseme at one time, as Polly lists them
    nlohmann::ordered_json json;
};

bool IsBlank(const SpeechCharacter& c)
{
    // A separator from markup has an empty byte range and counts as blank whatever its code point.
    return c.byteEnd == c.byteStart || c.codePoint == ' ' || c.codePoint == '\n' || c.codePoint == '\r'
        || c.codePoint == '\t' || c.codePoint == 0xA0;
}

nlohmann::ordered_json Spanning(std::string_view input, const char* type, int time, std::size_t start, std::size_t end)
{
    // ordered_json writes the keys in the order given here; start and end count bytes, as substr
    // does.
    return { { "time", time }, { "type", type }, { "start", start }, { "end", end },
        { "value", std::string(input.substr(start, end - start)) } };
}

}

std::string SpeechMarkWriter::Write(std::string_view input, const SpeechText& text, const SynthesizedSpeech& speech,
    SpeechMarkTypes types, int leadMilliseconds)
{
    const auto& characters = text.characters;
    std::vector<Mark> marks;
    std::vector<const SpeechEvent*> sentences;
    for (const SpeechEvent& event : speech.events) {
        if (event.kind == SpeechEventKind::Sentence)
            sentences.push_back(&event);
    }

    if (types.words) {
        for (const SpokenWord& word : SpokenWords::Find(text, speech)) {
            int time = word.milliseconds + leadMilliseconds;
            marks.push_back({ time, 1,
                Spanning(input, "word", time, characters[word.first].byteStart, characters[word.last].byteEnd) });
        }
    }
    if (types.sentences) {
        for (std::size_t k = 0; k < sentences.size(); ++k) {
            std::size_t first = sentences[k]->character;
            // A sentence runs up to the next sentence event, or to the end of the text. In "Hi yo.
            // Ok" with events at 0 and 7, the first is cut back from 7 to 6 for the space and
            // spans bytes 0 to 6.
            std::size_t end = k + 1 < sentences.size() ? sentences[k + 1]->character : characters.size();
            while (first < end && IsBlank(characters[first]))
                ++first;
            while (end > first && IsBlank(characters[end - 1]))
                --end;
            if (first >= end)
                continue;
            int time = sentences[k]->milliseconds + leadMilliseconds;
            marks.push_back(
                { time, 0, Spanning(input, "sentence", time, characters[first].byteStart, characters[end - 1].byteEnd) });
        }
    }
    if (types.visemes) {
        std::string previous;
        for (const SpeechEvent& event : speech.events) {
            if (event.kind != SpeechEventKind::Phoneme)
                continue;
            auto viseme = VisemeTable::ForPhoneme(event.phoneme);
            // Neighbouring phonemes of one viseme share its first mark; a phoneme without a viseme
            // leaves previous as it was.
            if (!viseme || *viseme == previous)
                continue;
            previous = *viseme;
            int time = event.milliseconds + leadMilliseconds;
            marks.push_back({ time, 2, { { "time", time }, { "type", "viseme" }, { "value", *viseme } } });
        }
    }

    // Later runs' events are placed after earlier ones, but one run's events may come a little out of order.
    std::stable_sort(marks.begin(), marks.end(),
        [](const Mark& a, const Mark& b) { return a.time != b.time ? a.time < b.time : a.order < b.order; });
    std::string out;
    // An indent of -1 keeps each object on one line; replace stops dump from throwing on invalid
    // UTF-8.
    for (const Mark& mark : marks)
        out += mark.json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    return out;
}

}
