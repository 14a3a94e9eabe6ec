#pragma once
// The terms-of-use page "Screen_Terms_Of_Use" (a side page, SidePageLayout): the terms of the UI language in three
// texts, "SecondPart", "ThirdPart" and "LinkToPPAndCGU", one under the other in the scrolled column, their links
// followed by TermsAndConditionsManager. Back opens the app menu, or, until the terms are accepted, the capture page
// with the first-run page over it.

namespace Engine {
class GameObject;
}

namespace Scene {

// Fills the page object (a child of the pages' canvas).
void BuildTermsOfUseScreen(Engine::GameObject& page);

}
