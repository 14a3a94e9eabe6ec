#include "Engine/UI/UIRenderer.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Painter.h"
#include "Engine/Render/RenderSurface.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIDrawList.h"

namespace Engine::UI {

void UIRenderer::DrawCanvases(RenderSurface& surface, Color background)
{
    surface.Clear(background);
    auto painter = surface.CreatePainter();
    UIDrawList::FromCanvases().Draw(*painter);
}

std::shared_ptr<Texture2D> UIRenderer::RenderToTexture(GameObject* root, int width, int height, Color background, float pixelsPerUnit)
{
    if (width <= 0 || height <= 0) {
        Debug::LogError("Off-screen render of {0}x{1} pixels asked: nothing rendered", width, height);
        return std::make_shared<Texture2D>(0, 0);
    }
    Canvas::ForceUpdateCanvases();
    RenderSurface surface(width, height);
    surface.Clear(background);
    Vector2 center;
    if (auto* rect = RectTransform::Of(root))
        center = rect->rect().center();
    const Matrix2D rootToWorld = Matrix2D::Translation({ width / 2.0f, height / 2.0f }) * Matrix2D::Scaling({ pixelsPerUnit, pixelsPerUnit })
        * Matrix2D::Translation(-center);
    auto painter = surface.CreatePainter();
    UIDrawList::FromSubtree(root, rootToWorld).Draw(*painter);
    painter.reset();
    return surface.ToTexture();
}

}
