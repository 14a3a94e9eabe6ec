#pragma once
// Reading fonts by the names the language tables give them, "Folder\Asset" ("Andika\Andika",
// "NotoSans\NotoSansArabic-Regular"). A name is bound to a font file; files registered at run time (downloaded
// bundles) serve from the next layout on; a file that is not one of the system's fonts is drawn from that very file,
// even where a system font bears the same family. The system's fonts stay behind every registered one for
// fallback, so a character that the chosen font lacks is still shown. FindInstalled looks among those system fonts
// alone.
//
// Main thread only. Text layouts hold a reference: the registry must outlive them.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class FontRegistry {
public:
    class Impl;

    struct InstalledFace {
        std::filesystem::path file;
        // Face within a collection file.
        int faceIndex = 0;
    };

    FontRegistry();
    ~FontRegistry();
    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;

    // The registry of the app's text elements.
    static FontRegistry& Default();

    // Binds name to face faceIndex of the font file (a collection holds several faces); binding a name again
    // replaces its file. False, with a log line, when the file cannot be read as a font.
    bool Add(const std::string& name, const std::filesystem::path& fontFile, int faceIndex = 0);
    bool IsKnown(std::string_view name) const;
    // The family name found in the file bound to name; empty when the name is not known.
    std::string FamilyOf(std::string_view name) const;
    // The file bound to name; empty when the name is not known.
    std::filesystem::path FileOf(std::string_view name) const;

    // The system's outline face of family in style: the file named preferredFileName when the family has several
    // files, else its first OpenType one (.ttf, .otf, .ttc); none when no such face is installed.
    std::optional<InstalledFace> FindInstalled(const std::string& family, const std::string& style,
        const std::string& preferredFileName) const;

    // Changes whenever the fonts change, so that text shaped before is shaped again.
    uint64_t Generation() const;

    Impl& Backend() const { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
};

}
