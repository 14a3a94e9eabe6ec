#pragma once
// The image-edition page "Screen_Edit_Image" in its least form: the photo centred on dark, shrinking until it goes
// on by itself, a line saying so, and Back in a top bar.

namespace Engine {
class GameObject;
}

namespace Scene {

// Fills the page object (a child of the pages' canvas) and wires its ScreenImageEditionManager.
void BuildScreenEditImage(Engine::GameObject& page);

}
