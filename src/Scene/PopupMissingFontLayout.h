#pragma once
// The missing-font popup's content on its page ("Popup_Missing_Font", dimmed by the page's own background): a
// white square panel that fits the portrait and the landscape layouts, with the cross at its top right, the state
// icons, the message, the download progress, the size text and one primary button (download, or done).

namespace Engine {
class GameObject;
}

namespace Scene {

void BuildPopupMissingFont(Engine::GameObject& page);

}
