#pragma once
// Draws UI trees: the canvases onto the window's frame, or a sub-tree onto any Cairo context (the PDF export's page)
// or off screen into a texture. Off-screen renders go through RenderToContext, so a PDF page and a texture of the
// same tree show the same picture.
//
//   cairo_surface_t* page = cairo_pdf_surface_create(path, 595, 842);
//   cairo_t* cr = cairo_create(page);
//   UIRenderer::RenderToContext(cr, sheet, 595, 842);   // text stays text in the PDF
//   cairo_show_page(cr);

#include "Engine/Render/Color.h"
#include "Engine/Render/Texture2D.h"

#include <memory>

typedef struct _cairo cairo_t;

namespace Engine {
class GameObject;
class RenderSurface;
}

namespace Engine::UI {

class UIRenderer {
public:
    // Clears the surface to `background` and draws every active root canvas.
    static void DrawCanvases(RenderSurface& surface, Color background);

    // Draws `root` and its descendants over what `context` holds, clipped to the width x height area at the origin
    // of its user space (pixels of an image, points of a PDF page); the context's transform and clip apply, and its
    // state is restored afterwards. The view is `root`'s own space (its own position, rotation and scale are not
    // applied): the area's centre is the centre of `root`'s rectangle, one unit per layout unit times
    // `pixelsPerUnit`. Children keep their transforms. On a vector surface shapes stay shapes and text stays text.
    // The canvases are brought up to date first.
    static void RenderToContext(cairo_t* context, GameObject* root, float width, float height, float pixelsPerUnit = 1);

    // RenderToContext into a new width x height texture that starts as exactly `background`.
    static std::shared_ptr<Texture2D> RenderToTexture(GameObject* root, int width, int height, Color background, float pixelsPerUnit = 1);
};

}
