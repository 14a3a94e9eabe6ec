#include "Scene/TutorialArt.h"

#include "Scene/Palette.h"

// Plain stand-in pictures, of the sizes the overlay lays out, until the drawn ones replace them.

namespace Scene {

namespace {

std::shared_ptr<Engine::Sprite> Plain(int width, int height, Engine::Color color)
{
    return Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(width, height, color));
}

}

std::vector<std::shared_ptr<Engine::Sprite>> BuildGuideSprites()
{
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    for (int i = 0; i < 7; ++i)
        sprites.push_back(Plain(300, 400, Palette::primary));
    return sprites;
}

std::vector<std::shared_ptr<Engine::Sprite>> BuildGuideAppearFrames()
{
    return { Plain(300, 400, Palette::clear), Plain(300, 400, Palette::primary) };
}

std::vector<std::shared_ptr<Engine::Sprite>> BuildGuideWandFrames()
{
    return { Plain(300, 400, Palette::primary), Plain(300, 400, Palette::dark) };
}

std::vector<std::shared_ptr<Engine::Sprite>> BuildTutorialFlags()
{
    std::vector<std::shared_ptr<Engine::Sprite>> flags;
    for (int i = 0; i < 4; ++i)
        flags.push_back(Plain(240, 160, Palette::hairline));
    return flags;
}

std::shared_ptr<Engine::Sprite> BuildTutorialExamplePage(const std::string&)
{
    return Plain(800, 1100, Palette::white);
}

}
