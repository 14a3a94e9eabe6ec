/*
 * Paints the object's rectangle from a texture or a plain colour; the setters mark it dirty only
 * on a real change.
 */
#include "Engine/UI/RawImage.h"

#include "Engine/Render/Painter.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UI {

void RawImage::SetTexture(std::shared_ptr<Texture2D> texture)
{
    // This compares pointers, so new pixels in the same texture object do not mark it here.
    if (texture == m_texture)
        return;
    m_texture = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUVRect(Rect uv)
{
    if (uv == m_uvRect)
        return;
    m_uvRect = uv;
    SetVerticesDirty();
}

void RawImage::OnPaint(Painter& painter)
{
    auto* rect = rectTransform();
    if (!rect)
        return;
    const Rect r = rect->rect();
    if (m_texture)
        painter.DrawTexture(*m_texture, r, m_uvRect, drawColor());
    else
        painter.FillRect(r, drawColor());
}

}
