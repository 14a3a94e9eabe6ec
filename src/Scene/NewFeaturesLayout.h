#pragma once
// The what's-new pages "Screen_New_Features": a heading, the tip's illustration (drawn with the runtime's shapes
// and the icon font, one per tip, "illustration-" + the tip's id), its chip, title and text, and the button, in
// one column that fits a landscape page too (src/Scripts/Tools/NewFeature/README.md).

namespace Engine {
class GameObject;
}

namespace Scene {

void BuildNewFeaturesScreen(Engine::GameObject& page);

}
