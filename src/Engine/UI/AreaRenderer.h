#pragma once
// Draws a part of a UI tree: `area`, a rectangle of root's local space (y up), becomes the top-left area of its own
// size in the target, one unit per pixel (or point). What lies outside `area` is not drawn. The PDF export draws its
// strips this way, and takes a texture of a strip's last rows to see where its text is cut.
//
//     auto rows = AreaRenderer::RenderArea(root, Rect(r.x, bottom, r.width, 64), background);

#include "Engine/Render/Color.h"
#include "Engine/Render/Rect.h"
#include "Engine/Render/Texture2D.h"

#include <memory>

typedef struct _cairo cairo_t;

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class AreaRenderer {
public:
    // Over what the context holds, under the context's transform and clip; the context is left as found.
    static void DrawArea(cairo_t* context, GameObject* root, const Rect& area);
    // Into a new texture of the area's whole size in pixels, which starts as exactly `background`.
    static std::shared_ptr<Texture2D> RenderArea(GameObject* root, const Rect& area, Color background);
};

}
