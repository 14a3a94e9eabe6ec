#pragma once
// The loading page "Screen_Capture_Loading": a dimmed background over the whole app and a progress circle in its
// middle, driven by its LoaderManager.

namespace Engine {
class GameObject;
}

namespace Scene {

// Fills the page object (a child of the pages' canvas, beside "Screen_CaptureProcessing").
void BuildScreenCaptureLoading(Engine::GameObject& page);

}
