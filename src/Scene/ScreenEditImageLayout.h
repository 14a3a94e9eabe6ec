#pragma once
// The image-edition page "Screen_Edit_Image": in the preview phase, the photo centred on dark over a line telling
// that it can be tapped, with the loading circle under it; in the editor, a top bar (back, undo, redo, reset,
// done), the image between the bars with its crop frame and handles or its mask brush, the slider of the mode
// above a bottom bar of the three mode buttons (crop and turn, brightness, mask). The off-screen edition
// renderer is a root of its own, outside the canvas.

namespace Engine {
class GameObject;
}

namespace Scene {

// Fills the page object (a child of the pages' canvas) and wires its ScreenImageEditionManager.
void BuildScreenEditImage(Engine::GameObject& page);

}
