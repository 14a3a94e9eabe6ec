#pragma once
// The PDF page picker "PdfViewer" over the capture page: the page dimmed to 50% black under a white panel
// (radius 24) that fills the page within the margins. A top zone with the title; the page preview, which keeps
// the page's shape; then the page row (previous, the page field, "/ N", next) and the actions: extract the page
// (primary) or see its stored result, and cancel (quiet). Targets are at least 132 px, texts at least 28 px.

namespace Engine {
class GameObject;
}

namespace Engine::UI {
class RectTransform;
}

namespace Corvane::Scripts::Screens {
class ScreenCaptureManager;
}

namespace Scene {

// Builds the picker (inactive) under `page`; its extract button confirms the typed page on `owner`.
Engine::GameObject* BuildPopUpAskForPage(Engine::UI::RectTransform* page, Corvane::Scripts::Screens::ScreenCaptureManager* owner);

}
