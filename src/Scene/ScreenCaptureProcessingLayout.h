#pragma once
// The processing page "Screen_CaptureProcessing": a white page with, in its middle, one of four states: the
// progress circle with its line of text, the recognised check, the failure with retry and back, and the lost
// connection with retry and back; a white overlay covers the first moments of each visit.

namespace Engine {
class GameObject;
}

namespace Scene {

// Fills the page object (a child of the pages' canvas).
void BuildScreenCaptureProcessing(Engine::GameObject& page);

}
