#pragma once
// What a reader meets on the screen now, held against the house's looks: every text drawn smaller than the
// smallest UI size, every button whose hit area is under a fingertip's, every text left in English under another
// UI language. Sizes are in units of the reference layout (1080 x 1920 portrait, 1920 x 1080 landscape), whatever
// the window's size. Only what is drawn counts: active, not transparent, on the screen and inside its masks.
//
//     const auto table = Tests::ScreenReview::UiTexts("French");
//     for (const auto& finding : Tests::ScreenReview::SmallTexts({ "Screen_Resultat/ReaderView/DetectedText" }))
//         ADD_FAILURE() << finding;
//
// Findings read "PATH: what is wrong", PATH under the root canvas as a script's `tap` names it.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Tests {

class ScreenReview {
public:
    static constexpr float kSmallestText = 28;
    static constexpr float kSmallestTarget = 132;

    // Shown texts (any size tag in them included) below kSmallestText; texts at or under an `exempt` path are not
    // looked at (the reader's own text keeps the reader's size).
    static std::vector<std::string> SmallTexts(const std::set<std::string>& exempt = {});
    // Shown interactable buttons whose hit area (the raycast targets a press on reaches it through) is narrower or
    // lower than kSmallestTarget, or has none.
    static std::vector<std::string> SmallButtons(const std::set<std::string>& exempt = {});
    // Shown texts that are an English key of `table` whose translation differs, or a key of `englishTable` that
    // `table` lacks: left untranslated. Blanks compare equal whatever their width (the Japanese UI widens them).
    static std::vector<std::string> UntranslatedTexts(const std::map<std::string, std::string>& table,
        const std::map<std::string, std::string>& englishTable, const std::set<std::string>& exempt = {});

    // The key-to-text table of Resources/Languages/LANGUAGE.po.
    static std::map<std::string, std::string> UiTexts(const std::string& language);
};

}
