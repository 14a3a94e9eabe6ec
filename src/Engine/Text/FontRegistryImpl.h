#pragma once
// Inside of FontRegistry, for the text layout only: a Pango font map over a fontconfig configuration that holds the
// system fonts and every registered file.

#include "Engine/Text/FontRegistry.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <filesystem>
#include <map>
#include <string>

namespace Engine {

class FontRegistry::Impl {
public:
    Impl();
    ~Impl();

    PangoFontMap* FontMap() const { return m_fontMap; }
    // Null when fontconfig could not load its configuration.
    FcConfig* Config() const { return m_config; }
    // The face bound to name (family, weight, style, no size), or null.
    const PangoFontDescription* Find(std::string_view name) const;
    bool Add(const std::string& name, const std::filesystem::path& fontFile, int faceIndex);
    uint64_t Generation() const { return m_generation; }

    struct Entry {
        std::filesystem::path file;
        int faceIndex = 0;
        // The family the file names (the layout may know it under another, see Add).
        std::string family;
        PangoFontDescription* description = nullptr;
    };
    const Entry* EntryOf(std::string_view name) const;

private:
    bool IsSystemFile(const std::filesystem::path& fontFile) const;
    // Drops our reference and returns once Pango's threads are done with the map and it is finalized.
    static void ReleaseFontMapAndWait(PangoFontMap* fontMap);

    FcConfig* m_config = nullptr;
    PangoFontMap* m_fontMap = nullptr;
    std::map<std::string, Entry, std::less<>> m_entries;
    uint64_t m_generation = 1;
    int m_ownFamilies = 0;
};

}
