#pragma once
// The tutorial overlay "Tutorial_Overlay": over the page under it, from the bottom up, the example page shown on
// the capture page, the dimming (a cut-out image that every shown mask makes a hole in), the touch-blocking click
// limits, the plain masks (taps pass to the control under them), the masks with a button (they take the tap and
// end the step), the guide with his appearing effect, the speech bubble (title and body on the primary colour, the
// guide's green marks readable on it), the swipe hint, the continue-or-leave popup, the translation guide with
// his flag, the example loader, and the leave button, which stays reachable under the top bar in every step.
// Everything the steps place is anchored at the overlay's centre, so portrait and landscape share the layout.

namespace Engine {
class GameObject;
}

namespace Scene {

// Fills the overlay page object (a child of the pages' canvas) and adds its TutorialManager.
void BuildTutorialOverlay(Engine::GameObject& page);

}
