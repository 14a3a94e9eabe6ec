#include "Scripts/Tools/Editor/FontLoader.h"
#include "Scripts/Tools/Language/BuiltInFontFiles.h"

#include "Engine/Core/GameObject.h"
#include "Support/FrameDriver.h"

#include <gtest/gtest.h>

using Corvane::Scripts::Tools::Editor::FontLoader;
using Corvane::Scripts::Tools::Language::BuiltInFontFiles;

TEST(FontLoader, BecomesTheInstanceWhenItWakesWithTheBuiltInFontsKnown)
{
    Tests::FrameDriver driver;
    auto* object = Engine::GameObject::Create("FontLoader");
    auto* loader = object->AddComponent<FontLoader>();
    driver.Step();
    ASSERT_EQ(FontLoader::instance.get(), loader);
    EXPECT_EQ(loader->defaultFontAsset, "\\QuickSand");
    EXPECT_EQ(loader->uiFontAsset, "NotoSans\\NotoSansJP-Regular");
    EXPECT_EQ(loader->builtInFontCount(), static_cast<int>(BuiltInFontFiles::Sources().size()));

    Engine::GameObject::Destroy(object);
    driver.Step();
    EXPECT_EQ(FontLoader::instance.get(), nullptr);
}
