#pragma once
// Marks the confusable groups of one word of the bound result page, in the colours of the saved theme.
// Prepare() reads the groups and the palette once for a whole text; SetConfusions uses what it read (it prepares
// itself on first use). Bound to the page shown last. Main thread only.

#include "Scripts/Tools/Rendering/ConfusionMarker.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::Stores {
class ScreenVars;
}

namespace Corvane::Scripts::Tools::StringTools::WordConfusions {

class WordConfusionSetter {
public:
    static void Setup(Stores::ScreenVars* vars);
    // Reads the reader's groups (the app state's processing list) and the saved theme's palette.
    static void Prepare();
    // thisWord = word number wordIndex of the bound page, escaped, with its confusion marks; empty when there is
    // no such word.
    static void SetConfusions(int wordIndex, std::string& thisWord);

    static const Rendering::ConfusionMarker& marker() { return s_marker; }
    static const std::vector<std::string>& palette() { return s_palette; }
    // Changes whenever the groups are read again.
    static uint64_t generation() { return s_generation; }

    static inline Stores::ScreenVars* screenVars = nullptr;

private:
    static inline Rendering::ConfusionMarker s_marker;
    static inline std::vector<std::string> s_palette;
    static inline std::string s_preparedFrom;   // the "confusion" setting the groups were read from
    static inline bool s_prepared = false;
    static inline uint64_t s_generation = 0;
};

}
