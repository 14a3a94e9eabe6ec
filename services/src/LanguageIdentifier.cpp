/*
 * Splits the text into words known by their byte offsets, has CLD2 divide the same text into
 * stretches of one language, then walks both lists side by side and counts each word under the
 * table code of its stretch. A word whose language has no table code is not counted, so the counts
 * may add up to less than the number of words.
 */
#include "LanguageIdentifier.h"

#include "IsoLanguageCodes.h"

#include <cstdio>  // the detector's header uses FILE without including it
#include <cld2/public/compact_lang_det.h>
#include <cld2/public/encodings.h>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace CLD2 {
// Declared by hand, so the namespace, name and parameter type must match the library's definition
// to link.
const char* LanguageCode(Language lang);
}

namespace QuilboServices {

namespace {

// The offset is in bytes, the unit of CLD2's chunk offsets, so the two compare directly.
struct Word {
    std::size_t offset;
};

// Decodes one UTF-8 sequence at i; invalid bytes read as U+FFFD, one byte long.
char32_t NextCodePoint(std::string_view text, std::size_t& i)
{
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // Length 0 means a stray continuation byte or an impossible lead; the other test catches a
    // sequence cut off by the end of the text.
    if (length == 0 || i + length > text.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte. For C3 A9 the mask is 0x1F, leaving 3, and the next
    // byte makes it (3 << 6) | 0x29 = 0xE9.
    char32_t cp = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) {
        unsigned char next = byte(i + k);
        // Steps over the lead byte alone, so that the byte which broke the sequence is read again
        // as a possible lead: C3 41 gives U+FFFD and then "A".
        if ((next & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += length;
    return cp;
}

// U+FFFD counts as a separator, so invalid bytes end a word. Fullwidth digits and letters are left
// out of the ranges and stay inside words.
bool IsSeparator(char32_t cp)
{
    if (cp < 0x80)
        return !((cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || cp == '\''
            || cp == '-');
    return cp == 0xA0 || (cp >= 0x2000 && cp <= 0x206F) || (cp >= 0x3000 && cp <= 0x303F)
        || (cp >= 0xFF01 && cp <= 0xFF0F) || (cp >= 0xFF1A && cp <= 0xFF20) || (cp >= 0xFF3B && cp <= 0xFF40)
        || (cp >= 0xFF5B && cp <= 0xFF65) || cp == 0xFEFF || cp == 0xFFFD || (cp >= 0x00A1 && cp <= 0x00BF);
}

// Hangul is not in these ranges, so Korean is split at its spaces like Latin text.
bool IsUnspacedScript(char32_t cp)
{
    return (cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x31F0 && cp <= 0x31FF) || (cp >= 0x3400 && cp <= 0x4DBF)
        || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF66 && cp <= 0xFF9F)
        || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Apostrophes and hyphens may stand inside a word but cannot make one: "don't" is one word, a lone
// "-" is none.
bool IsWordCharacter(char32_t cp)
{
    return cp != '\'' && cp != '-';
}

std::vector<Word> SplitWords(std::string_view text)
{
    std::vector<Word> words;
    constexpr std::size_t kNoWord = std::string_view::npos;
    std::size_t start = kNoWord;
    bool hasWordCharacter = false;
    auto close = [&] {
        if (start != kNoWord && hasWordCharacter)
            words.push_back({ start });
        start = kNoWord;
        hasWordCharacter = false;
    };
    for (std::size_t i = 0; i < text.size();) {
        std::size_t at = i;
        char32_t cp = NextCodePoint(text, i);
        if (IsSeparator(cp)) {
            close();
        } else if (IsUnspacedScript(cp)) {
            // Ends the run before the character, so "abc" followed by two Han characters gives
            // three words.
            close();
            words.push_back({ at });
        } else {
            if (start == kNoWord)
                start = at;
            hasWordCharacter = hasWordCharacter || IsWordCharacter(cp);
        }
    }
    // A word that reaches the end of the text has no separator after it to close it.
    close();
    return words;
}

}

LanguageCounts LanguageIdentifier::Identify(std::string_view text)
{
    LanguageCounts counts;
    std::vector<Word> words = SplitWords(text);
    if (words.empty())
        return counts;

    // Gives the detector no hints, so it judges by the text alone.
    CLD2::CLDHints hints { nullptr, nullptr, CLD2::UNKNOWN_ENCODING, CLD2::UNKNOWN_LANGUAGE };
    CLD2::Language top3[3];
    int percent3[3];
    double score3[3];
    CLD2::ResultChunkVector chunks;
    int textBytes = 0;
    bool reliable = false;
    int validPrefix = 0;
    CLD2::Language summary = CLD2::ExtDetectLanguageSummaryCheckUTF8(text.data(), static_cast<int>(text.size()),
        true, &hints, CLD2::kCLDFlagBestEffort, top3, percent3, score3, &chunks, &textBytes, &reliable,
        &validPrefix);

    std::optional<std::string> summaryCode = IsoLanguageCodes::FromDetectorCode(CLD2::LanguageCode(summary));
    auto add = [&](const std::string& code) {
        auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == code; });
        if (found == counts.end())
            counts.emplace_back(code, 1);
        else
            ++found->second;
    };

    // Words and chunks both run in text order, so the index only moves forward and one pass serves
    // all words. With chunks covering bytes 0 to 39 and 40 to 69, a word at offset 40 moves on to
    // the second.
    std::size_t chunk = 0;
    for (const Word& word : words) {
        while (chunk < chunks.size()
            && word.offset >= static_cast<std::size_t>(chunks[chunk].offset) + static_cast<std::size_t>(chunks[chunk].bytes))
            ++chunk;
        auto language = CLD2::UNKNOWN_LANGUAGE;
        // A word lying before the current chunk, or after the last one, keeps the unknown language
        // and so falls back to the summary.
        if (chunk < chunks.size() && word.offset >= static_cast<std::size_t>(chunks[chunk].offset))
            language = static_cast<CLD2::Language>(chunks[chunk].lang1);
        // A stretch too short to judge alone goes with the text's main language; a language the app's table
        // does not know is left out.
        std::optional<std::string> code = language == CLD2::UNKNOWN_LANGUAGE
            ? summaryCode
            : IsoLanguageCodes::FromDetectorCode(CLD2::LanguageCode(language));
        if (code)
            add(*code);
    }

    // Equal counts keep their order of first appearance: en 3, fr 3, de 1 becomes de, en, fr,
    // which leaves fr as the main language.
    std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return counts;
}

}
