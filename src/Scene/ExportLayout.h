#pragma once
// What the export needs in the layout: the off-screen export text (outside the canvas, so the screen never draws
// it) under the ResultRendering object, and on each result page the share button and the message shown after an
// export.
//
//     BuildResultRendering(*GameObject::Create("ResultRendering"));
//     BuildExportControls(*pageRect, *manager);   // by the result page's layout

namespace Engine {
class GameObject;
namespace UI {
class RectTransform;
}
}
namespace Corvane::Scripts::Screens {
class ScreenResultatManager;
}

namespace Scene {

// 523 units wide, a point each on the page: a full strip of 770 rows fills the usable area of an A4 page.
inline constexpr float kExportTextWidth = 523;

void BuildResultRendering(Engine::GameObject& holder);
void BuildExportControls(Engine::UI::RectTransform& page, Corvane::Scripts::Screens::ScreenResultatManager& manager);

}
