/*
 * Checks how FontLoader turns a bundle on disk into a font the text layout can use. The fixture
 * puts the loader on an App object, and bundles are copied into the device folder instead of being
 * downloaded. A load is a coroutine that raises the isLoadingAssetBundle setting, opens the bundle
 * over a frame and registers the font in the shared FontRegistry. The tests read the result from
 * the loader, the registry and the file that a layout really draws with.
 */
#include "Scripts/Tools/Editor/FontLoader.h"
#include "Scripts/Tools/Language/AlphabetLanguageDictionary.h"
#include "Scripts/Tools/Language/BuiltInFontFiles.h"
#include "Scripts/Tools/Service/FontDownloader.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/FontRegistry.h"
#include "Engine/Text/TextElement.h"
#include "Engine/Text/TextLayout.h"
#include "Language/FontBundleServer.h"
#include "Platform/Folders/IFolders.h"
#include "Platform/Services/PlatformServices.h"
#include "Support/FrameDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using Corvane::Scripts::Tools::Editor::FontLoader;
using Corvane::Scripts::Tools::Language::AlphabetLanguageDictionary;
using Corvane::Scripts::Tools::Language::BuiltInFontFiles;
using Corvane::Scripts::Tools::Service::FontDownloader;
using Corvane::Scripts::Tools::Storage::AppStorageManager;
using Corvane::Scripts::Tools::Storage::SettingsAccess;

namespace {

// A font name is a folder and an asset name joined by one backslash, written twice here as C++
// requires.
constexpr const char* kArabic = "NotoSans\\NotoSansArabic-Regular";
const char* const kArabicText = "نص حكيم له سر قاطع";

class FontLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Services are reset first, then the storage is initialised before the loader is added.
        // The frame at the end lets the new components wake before a test uses them.
        Platform::PlatformServices::Reset();
        auto* app = Engine::GameObject::Create("App");
        app->AddComponent<AppStorageManager>()->Init();
        loader = app->AddComponent<FontLoader>();
        driver.Step();
    }
    void TearDown() override { Platform::PlatformServices::Reset(); }

    static void Install(const std::string& bundle) { Tests::FontBundleServer::Install(bundle); }

    // Opening a bundle takes a frame; a font loaded already only toggles the flag.
    void Load(const std::string& fontName)
    {
        // Read before the start, because the load itself changes the answer.
        const bool opens = !loader->IsFontLoaded(fontName);
        static_cast<void>(loader->StartCoroutine(loader->LoadFontAsset(fontName)));
        // StartCoroutine runs the load up to its first wait before returning, so the flag can be
        // checked without a frame. For a font loaded already, it is down again by this point.
        EXPECT_EQ(SettingsAccess::TryGetBool("isLoadingAssetBundle"), opens);
        driver.Step(2);
        EXPECT_FALSE(SettingsAccess::TryGetBool("isLoadingAssetBundle"));
    }

    // The font file the registry's layout draws the text's first character with, the text set in fontName.
    static std::filesystem::path DrawnWith(const std::string& fontName, const std::string& text)
    {
        // A layout of its own, outside any scene object, but with the shared registry that the
        // loader fills.
        Engine::TextLayout layout(Engine::FontRegistry::Default());
        Engine::TextStyle style;
        style.fontName = fontName;
        // Gives the layout a font to fall back on when fontName is not registered yet.
        style.defaultFontName = "\\QuickSand";
        layout.SetStyle(style);
        layout.SetText(text);
        layout.SetRect({ 0, -400, 1000, 400 });
        // The choice of font files is made here; reading FontFileAt before it would not reflect
        // the text just set.
        layout.Rebuild();
        return layout.FontFileAt(0);
    }

    // Built with the fixture, so the runtime is there before SetUp creates the App object.
    Tests::FrameDriver driver;
    // Not owned: the component belongs to its game object and is invalid once that is destroyed.
    FontLoader* loader = nullptr;
};

}

TEST_F(FontLoaderTest, BecomesTheInstanceWhenItWakesWithTheBuiltInFontsOnlyInTheRegistry)
{
    // Later lines and the other tests rely on the loader being registered, so the test stops here
    // if it is not.
    ASSERT_EQ(FontLoader::instance.get(), loader);
    EXPECT_EQ(loader->defaultFontAsset, "\\QuickSand");
    EXPECT_EQ(loader->uiFontAsset, "NotoSans\\NotoSansJP-Regular");
    EXPECT_EQ(loader->builtInFontCount(), static_cast<int>(BuiltInFontFiles::Sources().size()));

    const Engine::FontRegistry& registry = Engine::FontRegistry::Default();
    EXPECT_TRUE(registry.IsKnown(loader->defaultFontAsset));
    EXPECT_TRUE(registry.IsKnown(loader->uiFontAsset));
    for (const BuiltInFontFiles::Source& source : BuiltInFontFiles::Sources()) {
        SCOPED_TRACE(source.fontName);
        EXPECT_TRUE(registry.IsKnown(source.fontName));
        EXPECT_EQ(registry.FamilyOf(source.fontName), source.family);
    }
    // The downloadable scripts' fonts come only through their bundles.
    for (const auto& [key, script] : AlphabetLanguageDictionary::AlphabetLanguages()) {
        if (script.IsFontDownloadable)
            EXPECT_FALSE(registry.IsKnown(script.DefaultFont)) << script.DefaultFont;
    }

    Engine::GameObject::Destroy(loader->gameObject());
    // The destruction is complete after a frame, and the instance then reads as null instead of
    // pointing at the dead component.
    driver.Step();
    EXPECT_EQ(FontLoader::instance.get(), nullptr);
}

TEST(FontLoaderNames, TheBundleAndTheAssetComeFromTheCompleteFontName)
{
    struct Case {
        const char* fontName;
        const char* bundle;
        const char* asset;
    };
    // The bundle name is not always the asset name in lower case: Gurmukhi would give
    // "notosansgurmukhi", while its bundle is "notosansgumukhi". BundleFileOf must keep that
    // spelling, as it has to match the script's download list.
    const Case cases[] = {
        { "NotoSans\\NotoSansArabic-Regular", "notosansarabic", "NotoSansArabic-Regular" },
        { "NotoSans\\NotoSansGurmukhi-Regular", "notosansgumukhi", "NotoSansGurmukhi-Regular" },
        { "NotoSans\\NotoSansSC-Regular", "notosanssc", "NotoSansSC-Regular" },
        { "NotoSans\\NotoSansKorean-Regular", "notosanskorean", "NotoSansKorean-Regular" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FontLoader::BundleFileOf(c.fontName), c.bundle);
        EXPECT_EQ(FontLoader::AssetNameOf(c.fontName), c.asset);
    }
    // Every downloadable script's font opens a bundle the script downloads.
    for (const auto& [key, script] : AlphabetLanguageDictionary::AlphabetLanguages()) {
        if (!script.IsFontDownloadable)
            continue;
        const auto& files = script.FontPathToDownload;
        EXPECT_NE(std::find(files.begin(), files.end(), FontLoader::BundleFileOf(script.DefaultFont)), files.end()) << key;
    }
}

TEST_F(FontLoaderTest, ALoadedBundleDrawsTheTextWithTheDownloadedFile)
{
    const auto bundle = FontDownloader().DeviceFolder() / "notosansarabic";
    // Taken before the bundle is installed, this shows that the match at the end comes from the
    // load.
    EXPECT_NE(DrawnWith(kArabic, kArabicText), bundle);

    Install("notosansarabic");
    Load(kArabic);
    EXPECT_TRUE(loader->IsFontLoaded(kArabic));
    EXPECT_EQ(loader->GetLoadedFontAsset(), kArabic);
    EXPECT_EQ(loader->GetLoadedBundle(), bundle);
    EXPECT_EQ(Engine::FontRegistry::Default().FileOf(kArabic), bundle);
    // Even with the same family installed on the system, the layout takes the downloaded file.
    EXPECT_EQ(DrawnWith(kArabic, kArabicText), bundle);
}

TEST_F(FontLoaderTest, ACollectionBundleGivesTheFaceItsDescriptionNames)
{
    // This bundle is a collection of several faces, and the family registered must be that of the
    // face its .meta names, not simply the first.
    Install("notosanssc");
    Load("NotoSans\\NotoSansSC-Regular");
    EXPECT_EQ(Engine::FontRegistry::Default().FamilyOf("NotoSans\\NotoSansSC-Regular"), "Noto Sans CJK SC");
}

TEST_F(FontLoaderTest, LoadingTheSameFontAgainKeepsTheOpenBundleAndAnotherFontClosesIt)
{
    Install("notosansarabic");
    Install("notosanshebrew");
    Load(kArabic);
    // Registering a font again would move this number, so an equal value after the second load
    // shows that the registry was left alone.
    const uint64_t generation = Engine::FontRegistry::Default().Generation();
    Load(kArabic);
    EXPECT_TRUE(loader->IsFontLoaded(kArabic));
    EXPECT_EQ(Engine::FontRegistry::Default().Generation(), generation);

    Load("NotoSans\\NotoSansHebrew-Regular");
    // The loader holds one font at a time: loading Hebrew ends Arabic as the loaded font, though
    // its registry entry remains.
    EXPECT_FALSE(loader->IsFontLoaded(kArabic));
    EXPECT_EQ(loader->GetLoadedBundle().filename(), "notosanshebrew");
    // What was taken from the closed bundle stays usable.
    EXPECT_TRUE(Engine::FontRegistry::Default().IsKnown(kArabic));
}

TEST_F(FontLoaderTest, ABundleThatIsMissingOrUnreadableLeavesNoFontLoaded)
{
    // Nothing is installed for Thai. Load still expects the flag to go up and come down, so a
    // missing file must end the load the normal way.
    Load("NotoSans\\NotoSansThai-Regular");
    EXPECT_FALSE(loader->IsFontLoaded("NotoSans\\NotoSansThai-Regular"));
    // The name must stay empty, or a later attempt would take the font as loaded and skip opening
    // it.
    EXPECT_EQ(loader->fontNameLoaded, "");

    // A bundle whose font bytes are something else.
    const auto folder = FontDownloader().DeviceFolder();
    Install("notosanslao");
    // Replaces only the font's bytes and leaves the description and manifest files intact, so the
    // refusal comes from the font itself.
    std::ofstream(folder / "notosanslao", std::ios::trunc) << "<html>Sign in</html>";
    Load("NotoSans\\NotoSansLao-Regular");
    EXPECT_FALSE(loader->IsFontLoaded("NotoSans\\NotoSansLao-Regular"));
    EXPECT_FALSE(Engine::FontRegistry::Default().IsKnown("NotoSans\\NotoSansLao-Regular"));
}

TEST_F(FontLoaderTest, ALoadCutShortStillClearsTheLoadingFlag)
{
    Install("notosansarabic");
    // Started directly and not through Load, which would step the frames to the end of the load.
    static_cast<void>(loader->StartCoroutine(loader->LoadFontAsset(kArabic)));
    EXPECT_TRUE(SettingsAccess::TryGetBool("isLoadingAssetBundle"));
    // Deactivating the object stops its coroutines, so the last part of the load never runs. The
    // flag must be cleared on this path too, or it would show a load in progress for good.
    loader->gameObject()->SetActive(false);
    driver.Step();
    EXPECT_FALSE(SettingsAccess::TryGetBool("isLoadingAssetBundle"));
}

TEST_F(FontLoaderTest, ALoadOntoATextPutsTheFontAndTheSizeBeforeItsContent)
{
    Install("notosansarabic");
    auto* object = Engine::GameObject::Create("Text");
    auto* text = object->AddComponent<Engine::TextElement>();
    text->SetText(kArabicText);
    loader->StartLoadFontAssetToTextMesh(kArabic, text, "<size=150%>");
    driver.Step(2);
    EXPECT_EQ(text->font(), kArabic);
    // The size tag goes in front of the text that was already set and does not replace it.
    EXPECT_EQ(text->text(), std::string("<size=150%>") + kArabicText);
    EXPECT_EQ(text->textLayout().FontFileAt(0), FontDownloader().DeviceFolder() / "notosansarabic");

    // A text that is gone by the end of the load is left alone.
    Engine::GameObject::Destroy(object);
    // A font that is still loaded would not open its bundle again, and the next text has to vanish
    // while a load is under way.
    loader->ResetBundle();
    auto* later = Engine::GameObject::Create("Later")->AddComponent<Engine::TextElement>();
    loader->StartLoadFontAssetToTextMesh(kArabic, later, "");
    // The text is destroyed between the start and the end of the load. The load must notice this
    // before touching it, and still complete for the loader, as the last check shows.
    Engine::GameObject::Destroy(later->gameObject());
    driver.Step(2);
    EXPECT_TRUE(loader->IsFontLoaded(kArabic));
}
