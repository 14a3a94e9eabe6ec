#pragma once
// Languages of a text, as word counts per language code of the app's ISO table.
//
// A word is a run of characters between spaces or punctuation; in Chinese and Japanese script, where words are
// not spaced, each character counts as one. Each word counts for the language of the stretch of text it starts in.
// The list is ordered by count, smallest first, so the main language is the last member (the app's text road takes
// the last one) and the largest (its image road sorts by count).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QuilboServices {

using LanguageCounts = std::vector<std::pair<std::string, int>>;

class LanguageIdentifier {
public:
    static LanguageCounts Identify(std::string_view text);
};

}
