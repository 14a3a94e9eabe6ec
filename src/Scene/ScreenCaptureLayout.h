#pragma once
// The capture page "Screen_Capture": the camera picture filling the page; a dark top bar (menu at left, the
// hand-writing switch with its information button and the settings at right); a dark bottom bar (gallery and
// file at left, the round photo button in the middle, paste at right); the network banner and the page's popups
// (camera access, gallery access, ask-for-save, hand-writing information, the rating popup "PopupAskForReview"
// with its ReviewPromptTrigger). Also makes the root "CameraRendering", outside the canvas, whose copy of the
// preview the photo button renders.

namespace Engine {
class GameObject;
}

namespace Scene {

// Fills the page object (a child of the pages' canvas) and wires its ScreenCaptureManager.
void BuildScreenCapture(Engine::GameObject& page);

}
