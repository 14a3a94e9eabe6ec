/*
 * Finds confusable letter groups in a word and writes the word out with each found stretch wrapped
 * in a coloured style mark. PrepareGroups makes the list the constructor expects, Find turns a
 * word into matches, and AppendMarked turns matches into text. A match carries its group's index,
 * so list order settles both who wins a letter and which colour it gets.
 */
#include "Scripts/Tools/Rendering/ConfusionMarker.h"

#include "Engine/Text/CharacterCase.h"
#include "Engine/Text/RichText.h"
#include "Engine/Text/Utf8.h"

#include <algorithm>

namespace Corvane::Scripts::Tools::Rendering {

// The groups must already be lower-cased: Find lowers the word but not the groups, so a group with
// a capital would match nothing.
ConfusionMarker::ConfusionMarker(std::vector<std::u32string> groups)
    : m_groups(std::move(groups))
{
}

std::vector<std::u32string> ConfusionMarker::PrepareGroups(const std::vector<std::string>& groups)
{
    std::vector<std::u32string> prepared;
    prepared.reserve(groups.size());
    for (const auto& group : groups) {
        std::u32string lowered = Engine::Utf8::Decode(group);
        for (char32_t& c : lowered)
            c = Engine::CharacterCase::ToLower(c);
        prepared.push_back(std::move(lowered));
    }
    // Sizes are code points, so "é" counts as one letter although it takes two bytes.
    std::stable_sort(prepared.begin(), prepared.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    return prepared;
}

std::vector<ConfusionMatch> ConfusionMarker::Find(std::u32string_view word) const
{
    std::vector<ConfusionMatch> matches;
    if (word.empty() || m_groups.empty())
        return matches;
    std::u32string lowered(word);
    for (char32_t& c : lowered)
        c = Engine::CharacterCase::ToLower(c);
    // Taken letters match nothing, whatever the group holds (a group of "%" included).
    std::vector<bool> taken(lowered.size(), false);
    for (size_t k = 0; k < m_groups.size(); ++k) {
        const std::u32string& group = m_groups[k];
        if (group.empty() || group.size() > lowered.size())
            continue;
        for (size_t from = 0; from + group.size() <= lowered.size();) {
            size_t at = lowered.find(group, from);
            if (at == std::u32string::npos)
                break;
            // With the groups "ch" and "c", "Chic" gives {0, 0, 2} first; "c" then meets the taken
            // letter 0, moves on and gives {1, 3, 1}.
            if (std::any_of(taken.begin() + at, taken.begin() + at + group.size(), [](bool t) { return t; })) {
                from = at + 1;
                continue;
            }
            std::fill(taken.begin() + at, taken.begin() + at + group.size(), true);
            matches.push_back({ static_cast<int>(k), static_cast<int>(at), static_cast<int>(group.size()) });
            from = at + group.size();
        }
    }
    return matches;
}

void ConfusionMarker::AppendEscaped(std::string& out, std::u32string_view text)
{
    for (char32_t c : text)
        Engine::Utf8::Append(out, c == U'<' ? Engine::RichText::EscapedLessThan : c);
}

void ConfusionMarker::AppendMarked(std::string& out, std::u32string_view word, std::vector<ConfusionMatch> matches, const std::vector<std::string>& palette)
{
    // Find returns matches group by group, but the copying below runs left to right. Overlapping
    // matches would make the unsigned difference wrap.
    std::sort(matches.begin(), matches.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
    size_t copied = 0;
    for (const auto& match : matches) {
        AppendEscaped(out, word.substr(copied, match.position - copied));
        out += "<style=confusion:";
        // Slots wrap: with eight colours, group 9 takes palette[1].
        out += palette.empty() ? std::string("#FFEB04") : palette[match.group % palette.size()];
        out += '>';
        AppendEscaped(out, word.substr(match.position, match.length));
        out += "</style>";
        copied = match.position + match.length;
    }
    AppendEscaped(out, word.substr(copied));
}

void ConfusionMarker::AppendMarked(std::string& out, std::u32string_view word, const std::vector<std::string>& palette) const
{
    AppendMarked(out, word, Find(word), palette);
}

}
