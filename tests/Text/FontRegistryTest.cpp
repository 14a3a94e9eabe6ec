#include "Engine/Text/FontRegistry.h"
#include "Engine/Text/TextLayout.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using Engine::FontRegistry;

namespace {

const char* AndikaFile = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
const char* DejaVuFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}

TEST(FontRegistryTest, NamesBecomeKnownWhenTheirFileIsAdded)
{
    FontRegistry registry;
    EXPECT_FALSE(registry.IsKnown("Andika\\Andika"));
    EXPECT_EQ(registry.FamilyOf("Andika\\Andika"), "");
    uint64_t generation = registry.Generation();
    ASSERT_TRUE(registry.Add("Andika\\Andika", AndikaFile));
    EXPECT_TRUE(registry.IsKnown("Andika\\Andika"));
    EXPECT_FALSE(registry.IsKnown("andika\\andika"));
    EXPECT_FALSE(registry.IsKnown("Andika"));
    EXPECT_EQ(registry.FamilyOf("Andika\\Andika"), "Andika");
    EXPECT_NE(registry.Generation(), generation);

    // A collection file serves the face asked for.
    ASSERT_TRUE(registry.Add("NotoSans\\NotoSansKR", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 1));
    EXPECT_EQ(registry.FamilyOf("NotoSans\\NotoSansKR"), "Noto Sans CJK KR");

    // Adding a name again binds it to the new file.
    ASSERT_TRUE(registry.Add("Andika\\Andika", DejaVuFile));
    EXPECT_EQ(registry.FamilyOf("Andika\\Andika"), "DejaVu Sans");
}

TEST(FontRegistryTest, FilesThatAreNoFontsAreRefusedAndLogged)
{
    FontRegistry registry;
    auto folder = std::filesystem::temp_directory_path() / ("quilbo-fonts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto notAFont = folder / "bundle.ttf";
    std::ofstream(notAFont) << "this is no font";
    Tests::LogCapture log;
    struct Case {
        std::string name;
        std::filesystem::path file;
        int face;
    };
    const std::vector<Case> cases = {
        { "Bad\\Text", notAFont, 0 },
        { "Bad\\Missing", folder / "missing.ttf", 0 },
        { "Bad\\Folder", folder, 0 },
        { "Bad\\Face", DejaVuFile, 5 },
        { "Bad\\Negative", DejaVuFile, -1 },
        { "", DejaVuFile, 0 },
    };
    uint64_t generation = registry.Generation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(registry.Add(c.name, c.file, c.face));
        EXPECT_FALSE(registry.IsKnown(c.name));
    }
    EXPECT_EQ(registry.Generation(), generation);
    EXPECT_TRUE(log.Contains("Bad\\Text"));
    EXPECT_TRUE(log.Contains("missing.ttf"));
    std::filesystem::remove_all(folder);
}

TEST(FontRegistryTest, AFontAddedAtRunTimeServesTheNextLayout)
{
    FontRegistry registry;
    ASSERT_TRUE(registry.Add("Default\\DejaVu", DejaVuFile));
    Engine::TextLayout layout(registry);
    Engine::TextStyle style;
    style.fontName = "Downloaded\\Andika";
    style.defaultFontName = "Default\\DejaVu";
    style.fontSize = 40;
    layout.SetStyle(style);
    layout.SetRect({ 0, -100, 1000, 100 });
    layout.SetText("Bonjour le monde");
    {
        Tests::LogCapture quiet;
        layout.Rebuild();
    }
    float fallbackWidth = layout.RenderedSize().x;

    // The bundle arrives: the same text, rebuilt, now shows the downloaded font.
    auto copy = std::filesystem::temp_directory_path() / ("quilbo-bundle-" + std::to_string(::getpid()) + ".ttf");
    std::filesystem::copy_file(AndikaFile, copy, std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(registry.Add("Downloaded\\Andika", copy));
    layout.Rebuild();
    EXPECT_GT(std::abs(layout.RenderedSize().x - fallbackWidth), 5);

    Engine::TextLayout andika(registry);
    style.fontName = "Downloaded\\Andika";
    andika.SetStyle(style);
    andika.SetRect({ 0, -100, 1000, 100 });
    andika.SetText("Bonjour le monde");
    andika.Rebuild();
    EXPECT_EQ(andika.RenderedSize(), layout.RenderedSize());
    std::filesystem::remove(copy);
}
