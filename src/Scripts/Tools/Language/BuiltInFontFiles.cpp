/*
 * Maps the app's built-in font names to font files installed on the system. A fixed table gives
 * the family, style and file name to look for under each name, and a font registry finds the file.
 * Resolve looks up one name in the default registry, while RegisterAll resolves the whole table in
 * the registry it is given and binds the results there. A font that is not installed is left out
 * and does not stop the others.
 */
#include "Scripts/Tools/Language/BuiltInFontFiles.h"

#include "Engine/Core/Debug.h"
#include "Engine/Text/FontRegistry.h"


namespace Corvane::Scripts::Tools::Language {

namespace {

// Each row gives the app's font name, then the family, style, file name and package. The last text
// is filled where a different family takes the place of the named face, and is empty otherwise.
// The first text must equal the name used in the script table, backslash included, because
// FindSource compares whole strings.
std::vector<BuiltInFontFiles::Source> BuildSources()
{
    const std::string cjk = "fonts-noto-cjk";
    return {
        { "\\QuickSand", "Quicksand", "Regular", "Quicksand-Regular.ttf", "fonts-quicksand", "" },
        { "Andika\\Andika", "Andika", "Regular", "Andika-Regular.ttf", "fonts-sil-andika", "" },
        // Another face drawn for legibility first, with every look-alike letter told apart.
        { "Atkinson Hyperlegible\\Atkinson Hyperlegible", "B612", "Regular", "B612-Regular.otf", "fonts-b612",
            "Atkinson Hyperlegible" },
        { "Comic Sans\\Comic Sans", "Comic Neue", "Regular", "ComicNeue-Regular.otf", "fonts-comic-neue", "Comic Sans" },
        // A humanist sans with the same large x-height and open shapes.
        { "Luciole\\Luciole", "Open Sans", "Regular", "OpenSans-Regular.ttf", "fonts-open-sans", "Luciole" },
        { "OpenDyslexic\\OpenDyslexic", "OpenDyslexic", "Regular", "OpenDyslexic-Regular.otf", "fonts-opendyslexic", "" },
        // A geometric sans of the same lineage.
        { "Poppins\\Poppins", "URW Gothic", "Book", "URWGothic-Book.otf", "fonts-urw-base35", "Poppins" },
        // Another face drawn for dyslexic readers, plainer than OpenDyslexic itself.
        { "Sylexiad Sans\\Sylexiad Sans", "OpenDyslexicAlta", "Regular", "OpenDyslexicAlta-Regular.otf",
            "fonts-opendyslexic", "Sylexiad Sans" },
        // French school cursive, plain and on ruled lines.
        { "EcritureB\\EcritureB", "Ecolier_court", "Regular", "Ecolier-court.ttf", "fonts-ecolier-court", "EcritureB" },
        { "EcritureB-Line\\EcritureB-Line", "Ecolier_lignes_court", "Regular", "Ecolier-lignes-court.ttf",
            "fonts-ecolier-lignes-court", "EcritureB-Line" },
        // The Japanese reading font is also the font of the Japanese UI texts.
        { "NotoSans\\NotoSansJP-Regular", "Noto Sans CJK JP", "Regular", "NotoSansCJK-Regular.ttc", cjk, "" },
    };
}

std::optional<BuiltInFontFiles::FontFile> FindInstalled(const BuiltInFontFiles::Source& source,
    const Engine::FontRegistry& registry)
{
    auto face = registry.FindInstalled(source.family, source.style, source.fileName);
    if (!face)
        return std::nullopt;
    // The face index goes with the path because one file can hold several faces, as a .ttc
    // collection does.
    return BuiltInFontFiles::FontFile { face->file, face->faceIndex };
}

// The result keeps table order but can be shorter than Sources(), since a font that is not found
// gives a warning naming the package to install, and no entry.
std::vector<std::pair<std::string, BuiltInFontFiles::FontFile>> ResolveAllIn(const Engine::FontRegistry& registry)
{
    std::vector<std::pair<std::string, BuiltInFontFiles::FontFile>> resolved;
    for (const BuiltInFontFiles::Source& source : BuiltInFontFiles::Sources()) {
        if (std::optional<BuiltInFontFiles::FontFile> file = FindInstalled(source, registry)) {
            resolved.emplace_back(source.fontName, *file);
            continue;
        }
        Engine::Debug::LogWarning("No installed font for \"{0}\": install the package {1} (family \"{2}\")",
            source.fontName, source.package, source.family);
    }
    return resolved;
}

}

const std::vector<BuiltInFontFiles::Source>& BuiltInFontFiles::Sources()
{
    // Built once, so the pointers FindSource returns into this list stay valid.
    static const std::vector<Source> sources = BuildSources();
    return sources;
}

const BuiltInFontFiles::Source* BuiltInFontFiles::FindSource(const std::string& fontName)
{
    for (const Source& source : Sources()) {
        if (source.fontName == fontName)
            return &source;
    }
    return nullptr;
}

std::optional<BuiltInFontFiles::FontFile> BuiltInFontFiles::Resolve(const std::string& fontName)
{
    const Source* source = FindSource(fontName);
    // An empty result has two causes, a name outside the table or a font that is not installed;
    // neither is logged here, unlike in ResolveAll.
    if (!source)
        return std::nullopt;
    return FindInstalled(*source, Engine::FontRegistry::Default());
}

std::vector<std::pair<std::string, BuiltInFontFiles::FontFile>> BuiltInFontFiles::ResolveAll()
{
    return ResolveAllIn(Engine::FontRegistry::Default());
}

int BuiltInFontFiles::RegisterAll(Engine::FontRegistry& registry)
{
    int bound = 0;
    // Fonts are looked up in the same registry they are added to. Only additions that succeed
    // count: of 11 rows, with 2 not installed and 1 refused by Add, the result is 8.
    for (const auto& [name, file] : ResolveAllIn(registry))
        bound += registry.Add(name, file.path, file.faceIndex) ? 1 : 0;
    return bound;
}

}
