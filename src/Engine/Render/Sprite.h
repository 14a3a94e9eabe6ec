#pragma once
// A region of a texture shown by an Image. The region is in texture pixels, rows from the bottom.

#include "Engine/Render/Rect.h"
#include "Engine/Render/Texture2D.h"

#include <memory>

namespace Engine {

struct Sprite {
    std::shared_ptr<Texture2D> texture;
    Rect rect; // pixels

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture)
    {
        auto sprite = std::make_shared<Sprite>();
        sprite->rect = Rect(0, 0, float(texture->width()), float(texture->height()));
        sprite->texture = std::move(texture);
        return sprite;
    }
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect)
    {
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = std::move(texture);
        sprite->rect = rect;
        return sprite;
    }
};

}
