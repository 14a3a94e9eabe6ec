#include "Engine/Text/FontRegistry.h"
#include "Engine/Text/FontRegistryImpl.h"
#include "Engine/Text/TextLayout.h"
#include "Support/LeakChecker.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <thread>

using Engine::FontRegistry;

namespace {

const char* AndikaFile = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
const char* DejaVuFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Pango sorts every new fontset on a thread of its own, which holds the font map and the configuration until it
// ends. While a registry is held here, the sorts of its configuration (fontconfig's, taken over below) start only
// once nothing but those threads holds its map: the registry's teardown then always meets them still to run.
std::atomic<PangoFontMap*> heldMap { nullptr };
std::atomic<FcConfig*> heldConfig { nullptr };
std::atomic<unsigned> heldSorts { 0 };

}

extern "C" FcFontSet* FcFontSetSort(FcConfig* config, FcFontSet** sets, int count, FcPattern* pattern, FcBool trim,
    FcCharSet** coverage, FcResult* result)
{
    using Sort = FcFontSet* (*)(FcConfig*, FcFontSet**, int, FcPattern*, FcBool, FcCharSet**, FcResult*);
    static const auto sort = reinterpret_cast<Sort>(dlsym(RTLD_NEXT, "FcFontSetSort"));
    PangoFontMap* map = heldMap.load();
    if (map && config == heldConfig.load()) {
        ++heldSorts;
        while (g_atomic_int_get(reinterpret_cast<gint*>(&G_OBJECT(map)->ref_count)) > static_cast<gint>(heldSorts.load()))
            std::this_thread::yield();
    }
    return sort(config, sets, count, pattern, trim, coverage, result);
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

TEST(FontRegistryTest, ARegistryGoesOnlyOncePangoHasLetGoOfItsFonts)
{
    std::atomic<bool> finalized = false;
    struct LetGo {
        ~LetGo() { heldMap = nullptr; }
    };
    {
        LetGo letGo;
        FontRegistry registry;
        ASSERT_TRUE(registry.Add("Andika\\Andika", AndikaFile));
        PangoFontMap* map = registry.Backend().FontMap();
        g_object_set_data_full(G_OBJECT(map), "test-finalized", &finalized,
            [](gpointer flag) { static_cast<std::atomic<bool>*>(flag)->store(true); });
        heldSorts = 0;
        heldConfig = registry.Backend().Config();
        heldMap = map;
        Engine::TextLayout layout(registry);
        Engine::TextStyle style;
        style.fontName = "Andika\\Andika";
        style.defaultFontName = "Andika\\Andika";
        style.fontSize = 30;
        layout.SetStyle(style);
        layout.SetRect({ 0, -100, 1000, 100 });
        // Each size is a fontset of its own; the layout needs the first font of each, never the sorted rest.
        layout.SetText("Bonjour <size=20>le</size> <size=40>monde</size>");
        layout.Rebuild();
        ASSERT_EQ(layout.Info().lineCount, 1);
    }
    EXPECT_GT(heldSorts.load(), 0u);
    EXPECT_TRUE(finalized.load());
#if defined(QUILBO_LEAK_CHECKER)
    // Alone in its process (as CTest runs it), nothing of fontconfig's is left alive for the checker to misread.
    if (::testing::UnitTest::GetInstance()->test_to_run_count() == 1)
        EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}
