#pragma once
// The PDF page picker "PdfViewer" over a page (the capture page, or a result page under its top bar): the area
// dimmed to 50% black under a white panel (radius 24) that fills it within the margins. A top zone with the title; the page preview, which keeps
// the page's shape; then the page row (previous, the page field, "/ N", next) and the actions: extract the page
// (primary) or see its stored result, and cancel (quiet). Targets are at least 132 px, texts at least 28 px.

#include <functional>

namespace Engine {
class GameObject;
}

namespace Engine::UI {
class RectTransform;
}

namespace Scene {

// Builds the picker (inactive) over `area`; its extract button runs `onExtract` (the owner's confirm of the typed
// page), which must not outlive the owner it reaches.
Engine::GameObject* BuildPopUpAskForPage(Engine::UI::RectTransform* area, std::function<void()> onExtract);

}
