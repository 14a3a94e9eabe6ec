/*
 * Checks that the font names in the script table and the sources of built-in fonts agree, and that
 * the files behind them can draw the text they are meant for. TableFonts gathers the names,
 * Resolve turns a name into a file path and face index, and MissingGlyphs compares that face with
 * sample text, an empty result meaning full coverage. The tests read the fonts installed on the
 * machine, so a missing font package makes them fail.
 */
#include "Scripts/Tools/Language/AlphabetLanguageDictionary.h"
#include "Scripts/Tools/Language/BuiltInFontFiles.h"

#include "Language/ScriptSamples.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Corvane::Scripts::Tools::Language;
using Tests::MissingGlyphs;
using Tests::Samples;

namespace {

// Every built-in font name of the script table (the scripts that download no bundle), with the script it renders.
std::vector<std::pair<std::string, std::string>> TableFonts()
{
    std::vector<std::pair<std::string, std::string>> fonts;
    for (const auto& [key, row] : AlphabetLanguageDictionary::AlphabetLanguages()) {
        // Downloaded scripts have no built-in source, so their names would fail each check made on
        // this list.
        if (row.IsFontDownloadable)
            continue;
        fonts.emplace_back(row.DefaultFont, key);
        for (const std::string& font : row.FontAvailable) {
            // The default was added above and is skipped here to avoid testing it twice. A font
            // shared by two scripts would still appear once for each, since each script needs its
            // own glyph check.
            if (font != row.DefaultFont)
                fonts.emplace_back(font, key);
        }
    }
    return fonts;
}

}

TEST(BuiltInFontFiles, EveryBuiltInTableFontNameHasASourceAndNoOtherNameHasOne)
{
    std::set<std::string> tableNames;
    for (const auto& [font, script] : TableFonts())
        tableNames.insert(font);
    std::set<std::string> sourceNames;
    for (const BuiltInFontFiles::Source& source : BuiltInFontFiles::Sources())
        sourceNames.insert(source.fontName);
    // The nine Latin reading fonts, the UI font and the Japanese font.
    tableNames.insert("\\QuickSand");
    EXPECT_EQ(tableNames.size(), 11u);
    // Set equality works both ways: it fails for a table name without a source and for a source
    // that no table name uses.
    EXPECT_EQ(sourceNames, tableNames);
    EXPECT_FALSE(BuiltInFontFiles::Resolve("NotoSans\\NotoSansArabic-Regular").has_value());
    // The set has dropped duplicates, so a difference in size means that a font name is listed
    // twice among the sources.
    EXPECT_EQ(BuiltInFontFiles::Sources().size(), sourceNames.size());
    EXPECT_FALSE(BuiltInFontFiles::Resolve("Arial\\Arial").has_value());
    EXPECT_FALSE(BuiltInFontFiles::Resolve("").has_value());
}

TEST(BuiltInFontFiles, EveryBuiltInTableFontRendersItsScriptWithNoMissingGlyph)
{
    for (const auto& [font, script] : TableFonts()) {
        SCOPED_TRACE(font + " (" + script + ")");
        std::optional<BuiltInFontFiles::FontFile> file = BuiltInFontFiles::Resolve(font);
        // The message is built when the check fails, and it relies on FindSource knowing the name,
        // which the set comparison in the first test establishes.
        ASSERT_TRUE(file.has_value()) << "install " << BuiltInFontFiles::FindSource(font)->package;
        EXPECT_TRUE(std::filesystem::is_regular_file(file->path)) << file->path;
        // A new built-in script in the table also needs a sample text; this stops the test before
        // at() would throw.
        ASSERT_TRUE(Samples().count(script));
        // The face index is needed beside the path, because one collection file can hold several
        // faces.
        EXPECT_EQ(MissingGlyphs(file->path, file->faceIndex, Samples().at(script)), "") << file->path;
    }
}

TEST(BuiltInFontFiles, LatinReadingFontsOtherThanTheSchoolCursivesCoverWesternEuropeanLetters)
{
    // The cursive stand-ins are French school fonts: letters outside French come from the fallback face.
    const std::set<std::string> frenchOnly = { "EcritureB\\EcritureB", "EcritureB-Line\\EcritureB-Line" };
    const std::string sample = "Zwölf Boxkämpfer jagen Viktor quer über den großen Sylter Deich. ¿El pingüino "
                               "Wenceslao hizo kilómetros bajo exhaustiva lluvia y frío, añorando a su querido cachorro? "
                               "Ærøskøbing, Åsa, Þórður, São João, Louÿs.";
    // The list is copied, so adding the UI font below does not change the shared table.
    std::vector<std::string> fonts = AlphabetLanguageDictionary().GetAlphabet("Latn").FontAvailable;
    fonts.push_back("\\QuickSand");
    for (const std::string& font : fonts) {
        if (frenchOnly.count(font))
            continue;
        SCOPED_TRACE(font);
        std::optional<BuiltInFontFiles::FontFile> file = BuiltInFontFiles::Resolve(font);
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(MissingGlyphs(file->path, file->faceIndex, sample), "") << file->path;
    }
}

TEST(BuiltInFontFiles, FamiliesAreNotMixedUp)
{
    std::optional<BuiltInFontFiles::FontFile> japanese = BuiltInFontFiles::Resolve("NotoSans\\NotoSansJP-Regular");
    ASSERT_TRUE(japanese.has_value());
    EXPECT_EQ(japanese->path.filename(), "NotoSansCJK-Regular.ttc");

    // The Latin reading fonts are nine different faces, none of them the UI font.
    std::set<std::filesystem::path> latinFiles;
    for (const std::string& font : AlphabetLanguageDictionary().GetAlphabet("Latn").FontAvailable)
        latinFiles.insert(BuiltInFontFiles::Resolve(font).value_or(BuiltInFontFiles::FontFile {}).path);
    // A name that does not resolve adds an empty path here, so the failure shows up in the checks
    // below.
    latinFiles.insert(BuiltInFontFiles::Resolve("\\QuickSand").value_or(BuiltInFontFiles::FontFile {}).path);
    EXPECT_EQ(latinFiles.size(), 10u);
    // The count of ten is not enough alone: with one unresolved name, nine real paths and the
    // empty one would also make ten.
    EXPECT_EQ(latinFiles.count(std::filesystem::path()), 0u);
}

TEST(BuiltInFontFiles, ResolveAllGivesEveryNameOnThisMachine)
{
    auto resolved = BuiltInFontFiles::ResolveAll();
    // Equal sizes mean that no source was dropped for want of its file.
    EXPECT_EQ(resolved.size(), BuiltInFontFiles::Sources().size());
    // The order matters as well: the UI font is expected ahead of the reading fonts.
    EXPECT_EQ(resolved.front().first, "\\QuickSand");
    EXPECT_EQ(resolved.front().second.path.filename(), "Quicksand-Regular.ttf");
}
