#pragma once
// What the simplify button needs on each result page: the page's ApiSender, its mini loader (an accent line that
// fills and empties under the button's icon while a request is under way), the buttons it holds back meanwhile
// (translate, export, share, turn) and the message shown when no AI service is set up.
//
//     BuildSimplifyControls(*pageRect, *manager);   // by the result page's layout, after its bars

namespace Engine::UI {
class RectTransform;
}
namespace Corvane::Scripts::Screens {
class ScreenResultatManager;
}

namespace Scene {

void BuildSimplifyControls(Engine::UI::RectTransform& page, Corvane::Scripts::Screens::ScreenResultatManager& manager);

}
