#pragma once
// The group search both builders of the adapted text share. Groups are searched in list order (longest first, so a
// longer group wins over the shorter groups inside it); each takes its occurrences left to right among letters no
// earlier match took, so matches never overlap and no mark ever holds another. Letters compare lower-cased, one code
// point for one, and keep their case in the marked text.
//
//     ConfusionMarker marker(ConfusionMarker::PrepareGroups(AppManager::instance->GetConfusionForProcessing()));
//     std::string marked;
//     marker.AppendMarked(marked, U"Bob", palette);   // <style=confusion:#FFA8A8>B</style>o<style=...>b</style>

#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::Rendering {

struct ConfusionMatch {
    int group = 0;     // index in the group list: its colour slot
    int position = 0;  // code points into the word
    int length = 0;
};

class ConfusionMarker {
public:
    ConfusionMarker() = default;
    explicit ConfusionMarker(std::vector<std::u32string> groups);

    // The processing list sorted again by length (code points), longest first, equal lengths in their order, and
    // lower-cased one code point for one.
    static std::vector<std::u32string> PrepareGroups(const std::vector<std::string>& groups);

    const std::vector<std::u32string>& groups() const { return m_groups; }

    // The matches of the groups in word, in the order found (group by group).
    std::vector<ConfusionMatch> Find(std::u32string_view word) const;

    // Appends word escaped for the rich text, with the given matches wrapped in their marks; the colour of group k
    // is palette[k mod palette size].
    static void AppendMarked(std::string& out, std::u32string_view word, std::vector<ConfusionMatch> matches, const std::vector<std::string>& palette);
    void AppendMarked(std::string& out, std::u32string_view word, const std::vector<std::string>& palette) const;

    static void AppendEscaped(std::string& out, std::u32string_view text);

private:
    std::vector<std::u32string> m_groups;
};

}
