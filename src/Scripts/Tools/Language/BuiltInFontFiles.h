#pragma once
// Where the built-in fonts come from on this machine: the Latin reading fonts, the UI font "\QuickSand" and the
// Japanese font, each found by its installed family. Where the named font has no free package, a free font of the
// same kind stands in (README.md lists them). The fonts of the downloadable scripts are not among them: they come
// only through their downloaded bundles (FontLoader).
//
//   BuiltInFontFiles::RegisterAll(Engine::FontRegistry::Default());

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class FontRegistry;
}

namespace Corvane::Scripts::Tools::Language {

class BuiltInFontFiles {
public:
    struct Source {
        // The table's name, "Folder\Asset".
        std::string fontName;
        // The installed face that serves it.
        std::string family;
        std::string style;
        // Preferred file among the family's files (a package may ship the same face as OTF and WOFF).
        std::string fileName;
        std::string package;
        // Empty when the face is the named font itself; else the font it stands in for.
        std::string standsInFor;
    };

    struct FontFile {
        std::filesystem::path path;
        // Face within a collection file (the CJK fonts share one).
        int faceIndex = 0;
    };

    // Every built-in font name, the UI font first, then in table order.
    static const std::vector<Source>& Sources();
    static const Source* FindSource(const std::string& fontName);

    // The installed file for a built-in font name; none for any other name, or when its package is missing.
    static std::optional<FontFile> Resolve(const std::string& fontName);
    // Every name that resolves; each one that does not is logged with the package that provides it.
    static std::vector<std::pair<std::string, FontFile>> ResolveAll();
    // Binds every name that resolves in the registry; returns how many it bound.
    static int RegisterAll(Engine::FontRegistry& registry);
};

}
