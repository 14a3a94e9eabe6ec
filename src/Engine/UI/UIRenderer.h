#pragma once
// Draws UI trees: the canvases onto the window's frame, or a sub-tree off screen into a texture.

#include "Engine/Render/Color.h"
#include "Engine/Render/Texture2D.h"

#include <memory>

namespace Engine {
class GameObject;
class RenderSurface;
}

namespace Engine::UI {

class UIRenderer {
public:
    // Clears the surface to `background` and draws every active root canvas.
    static void DrawCanvases(RenderSurface& surface, Color background);

    // Renders `root` and its descendants into a new width x height texture that starts as exactly `background`.
    // The view is `root`'s own space (its own position, rotation and scale are not applied): the texture's centre is
    // the centre of `root`'s rectangle, one pixel per layout unit times `pixelsPerUnit`. Children keep their
    // transforms, so turning a child turns it in the picture. The canvases are brought up to date first.
    static std::shared_ptr<Texture2D> RenderToTexture(GameObject* root, int width, int height, Color background, float pixelsPerUnit = 1);
};

}
