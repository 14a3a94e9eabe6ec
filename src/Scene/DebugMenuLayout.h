#pragma once
// The developer page "Screen_Debug" (a side page, SidePageLayout): the last recognition's confidence ("Confidence"
// under its caption) and the two provider buttons ("GoogleButton", "AwsButton"). Back opens the app menu.

namespace Engine {
class GameObject;
}

namespace Scene {

void BuildDebugMenuScreen(Engine::GameObject& page);

}
