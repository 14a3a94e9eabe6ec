#pragma once
// The UI-language page "Screen_Language" (a side page, SidePageLayout, on dark): a caption, then the list
// "Languages" whose cells ScreenSettingsLanguageManager makes from this layout's template: "Cell <Name>", a
// 132-high rounded frame ("Frame", its round mark "Mark" inside) and the language's own name ("Label"). Back opens
// the app menu.

namespace Engine {
class GameObject;
}

namespace Scene {

void BuildScreenLanguage(Engine::GameObject& page);

}
