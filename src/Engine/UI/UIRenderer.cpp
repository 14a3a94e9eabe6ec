/*
 * Draws UI through a list that is built for one drawing and then dropped. The window path clears
 * its surface and draws the active root canvases. The sub-tree path chains transforms from the
 * root's own space to a centred area and on to the context's device space, and the texture path
 * hands it a freshly cleared surface.
 */
#include "Engine/UI/UIRenderer.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Painter.h"
#include "Engine/Render/RenderSurface.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIDrawList.h"

#include <cairo.h>

namespace Engine::UI {

void UIRenderer::DrawCanvases(RenderSurface& surface, Color background)
{
    surface.Clear(background);
    auto painter = surface.CreatePainter();
    UIDrawList::FromCanvases().Draw(*painter);
}

void UIRenderer::RenderToContext(cairo_t* context, GameObject* root, float width, float height, float pixelsPerUnit)
{
    if (!context || cairo_status(context) != CAIRO_STATUS_SUCCESS) {
        Debug::LogError("UI render of {0} skipped: the drawing context is missing or failed", root ? root->name() : "nothing");
        return;
    }
    if (!root || width <= 0 || height <= 0) {
        Debug::LogError("UI render of a {0}x{1} area asked without a tree or an area: nothing drawn", width, height);
        return;
    }
    // Comes before the root's rectangle is read, as the layout update may change it.
    Canvas::ForceUpdateCanvases();
    Vector2 center;
    if (auto* rect = RectTransform::Of(root))
        center = rect->rect().center();
    // Applied right to left. With a 200x100 area, scale 2 and centre (10, 0), the point (20, 5)
    // becomes (10, 5), then (20, 10), then (120, 60).
    const Matrix2D rootToArea = Matrix2D::Translation({ width / 2.0f, height / 2.0f }) * Matrix2D::Scaling({ pixelsPerUnit, pixelsPerUnit })
        * Matrix2D::Translation(-center);
    // The area's y grows upwards from its bottom edge; the context's user space grows downwards from its top.
    const Matrix2D areaToUser { 1, 0, 0, -1, 0, height };
    cairo_matrix_t m;
    cairo_get_matrix(context, &m);
    const Matrix2D userToDevice { float(m.xx), float(m.yx), float(m.xy), float(m.yy), float(m.x0), float(m.y0) };
    cairo_save(context);
    cairo_set_operator(context, CAIRO_OPERATOR_OVER);
    // Whatever reaches past the area is cut, as the edge of a texture would cut it.
    cairo_rectangle(context, 0, 0, width, height);
    cairo_clip(context);
    {
        // The scope ends the painter before cairo_restore takes the clip and operator away.
        Painter painter(context, userToDevice * areaToUser);
        UIDrawList::FromSubtree(root, rootToArea).Draw(painter);
    }
    cairo_restore(context);
}

std::shared_ptr<Texture2D> UIRenderer::RenderToTexture(GameObject* root, int width, int height, Color background, float pixelsPerUnit)
{
    if (width <= 0 || height <= 0) {
        Debug::LogError("Off-screen render of {0}x{1} pixels asked: nothing rendered", width, height);
        return std::make_shared<Texture2D>(0, 0);
    }
    RenderSurface surface(width, height);
    surface.Clear(background);
    // A null root is logged there, and the texture is then plain background.
    RenderToContext(surface.cairo(), root, float(width), float(height), pixelsPerUnit);
    return surface.ToTexture();
}

}
