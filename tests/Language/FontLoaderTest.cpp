#include "Scripts/Tools/Editor/FontLoader.h"
#include "Scripts/Tools/Language/BuiltInFontFiles.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/FontRegistry.h"
#include "Support/FrameDriver.h"

#include <gtest/gtest.h>

using Corvane::Scripts::Tools::Editor::FontLoader;
using Corvane::Scripts::Tools::Language::BuiltInFontFiles;

TEST(FontLoader, BecomesTheInstanceWhenItWakesWithEveryTableFontInTheRegistry)
{
    Tests::FrameDriver driver;
    auto* object = Engine::GameObject::Create("FontLoader");
    auto* loader = object->AddComponent<FontLoader>();
    driver.Step();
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

    Engine::GameObject::Destroy(object);
    driver.Step();
    EXPECT_EQ(FontLoader::instance.get(), nullptr);
}
