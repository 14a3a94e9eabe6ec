/*
 * Draws a cut-out of a UI tree by clipping the target to the area's size, shifting the tree under
 * that clip and rendering it whole. RenderArea does this on a fresh surface and returns the pixels
 * as a texture.
 */
#include "Engine/UI/AreaRenderer.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/RenderSurface.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIRenderer.h"

#include <cairo.h>
#include <cmath>

namespace Engine::UI {

void AreaRenderer::DrawArea(cairo_t* context, GameObject* root, const Rect& area)
{
    auto* rect = root ? RectTransform::Of(root) : nullptr;
    if (!rect) {
        Debug::LogError("Area render asked without a tree with a rectangle: nothing drawn");
        return;
    }
    const Rect r = rect->rect();
    cairo_save(context);
    // The clip is set before the translation, so it stays at the target's top-left corner.
    cairo_rectangle(context, 0, 0, area.width, area.height);
    cairo_clip(context);
    // RenderToContext shows root's whole rectangle with y growing down from its top: move the area's top-left to 0.
    cairo_translate(context, -(area.x - r.x), -((r.y + r.height) - (area.y + area.height)));
    // For a root from y 0 to 1000 and an area from 200 to 264, the shift is -(1000 - 264) = -736.
    UIRenderer::RenderToContext(context, root, r.width, r.height);
    cairo_restore(context);
}

std::shared_ptr<Texture2D> AreaRenderer::RenderArea(GameObject* root, const Rect& area, Color background)
{
    // Rounding up keeps a partly covered last pixel: 10.2 becomes 11.
    const int width = int(std::ceil(area.width)), height = int(std::ceil(area.height));
    if (width <= 0 || height <= 0) {
        Debug::LogError("Area render of {0}x{1} pixels asked: nothing rendered", width, height);
        return std::make_shared<Texture2D>(0, 0);
    }
    RenderSurface surface(width, height);
    surface.Clear(background);
    DrawArea(surface.cairo(), root, area);
    return surface.ToTexture();
}

}
