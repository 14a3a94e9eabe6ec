#pragma once
// The recognition-quality warning of a result page: the page's ConfidenceManager, its popup (a coloured pill of
// two caption lines under the top bar, away from the translation label above the bottom bar) and its information
// page (a white page over the result: the coloured banner with the title, the explanation, then the retake button
// and the quiet continue button).
//
//     BuildConfidenceControls(*pageRect, *manager);   // by the result page's layout, after its bars

namespace Engine::UI {
class RectTransform;
}
namespace Corvane::Scripts::Screens {
class ScreenResultatManager;
}

namespace Scene {

void BuildConfidenceControls(Engine::UI::RectTransform& page, Corvane::Scripts::Screens::ScreenResultatManager& manager);

}
