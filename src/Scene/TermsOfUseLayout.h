#pragma once
// The terms-of-use page "Screen_Terms_Of_Use" on white: a dark top bar with the back button and the title, the
// terms of the UI language scrolling under it between the margins. Back returns to the capture page, over which the router
// shows the first-run page again while the terms are not accepted.

namespace Engine {
class GameObject;
}

namespace Scene {

// Fills the page object (a child of the pages' canvas).
void BuildTermsOfUseScreen(Engine::GameObject& page);

}
