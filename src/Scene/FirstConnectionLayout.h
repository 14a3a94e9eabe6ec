#pragma once
// The first-run page "First_Connection_Screen" on white: a column in the page's middle that fits portrait and
// landscape alike: the illustration on its coloured disc, the three step bullets, the tip, the links to the terms
// and the privacy policy (last tip only), and the button. The page's script sets what each tip shows.

namespace Engine {
class GameObject;
}

namespace Scene {

// Fills the page object (a child of the pages' canvas).
void BuildFirstConnectionScreen(Engine::GameObject& page);

}
