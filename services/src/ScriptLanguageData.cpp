/*
 * Turns a detected script name into the "+"-joined pack list for the recogniser, naming only packs
 * found installed. InstalledPacks scans a folder for the set the constructor keeps, and ForScript
 * picks candidates that Join filters against it.
 */
#include "ScriptLanguageData.h"

#include <filesystem>
#include <system_error>

namespace QuilboServices {

ScriptLanguageData::ScriptLanguageData(std::set<std::string> installedPacks)
    : installed(std::move(installedPacks))
{
}

std::set<std::string> ScriptLanguageData::InstalledPacks(const std::string& folder)
{
    std::set<std::string> packs;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty set instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto& path = entry.path();
        if (path.extension() == ".traineddata" && path.stem() != "osd")
            packs.insert(path.stem().string());
    }
    return packs;
}

// Keeps the order given and skips missing packs: chi_sim and jpn with only jpn installed gives
// "jpn", without a stray "+".
std::string ScriptLanguageData::Join(std::initializer_list<std::string_view> packs) const
{
    std::string joined;
    for (std::string_view pack : packs) {
        if (!installed.count(std::string(pack)))
            continue;
        if (!joined.empty())
            joined += '+';
        joined += pack;
    }
    return joined;
}

std::string ScriptLanguageData::ForScript(std::string_view script) const
{
    std::string packs;
    if (script == "Japanese" || script == "Hiragana" || script == "Katakana")
        packs = Join({ "jpn" });
    else if (script == "Han")
        packs = Join({ "chi_sim", "jpn" });
    else if (script == "Cyrillic")
        packs = Join({ "rus" });
    else if (script == "Arabic")
        packs = Join({ "ara" });
    else if (script == "Hebrew")
        packs = Join({ "heb" });
    // Reached both by unlisted scripts and by listed ones whose packs are all missing.
    if (packs.empty())
        packs = Join({ "eng", "fra", "deu", "spa", "ita", "por", "nld" });
    return packs;
}

}
