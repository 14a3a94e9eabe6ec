#pragma once
// The two result pages, "Screen_Resultat" (portrait) and "Screen_Resultat_Landscape": the reader's text on the
// reader's background filling the page between a top bar (back) and a bottom bar (read aloud / pause, translate,
// settings, simplify, export, turn). Both carry ScreenResultatManager, fed by the processing page's manager, and a
// ResultPageTurner that follows the window's shape.
//
//   BuildScreenResultat(*canvas->FindChild("Screen_Resultat"));

namespace Engine {
class GameObject;
}

namespace Scene {

// Build the processing page first: the result pages take their text from its manager.
void BuildScreenResultat(Engine::GameObject& page);
void BuildScreenResultatLandscape(Engine::GameObject& page);

}
