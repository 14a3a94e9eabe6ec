#pragma once
// A graphic that shows a texture's uvRect (normalized, rows from the bottom; a negative height mirrors it),
// tinted by its colour. Without a texture it shows its colour.

#include "Engine/Render/Rect.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/Graphic.h"

#include <memory>

namespace Engine::UI {

class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture2D>& texture() const { return m_texture; }
    void SetTexture(std::shared_ptr<Texture2D> texture);
    Rect uvRect() const { return m_uvRect; }
    void SetUVRect(Rect uv);

protected:
    void OnPaint(Painter& painter) override;

private:
    std::shared_ptr<Texture2D> m_texture;
    Rect m_uvRect { 0, 0, 1, 1 };
};

}
