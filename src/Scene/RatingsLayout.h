#pragma once
// The rating prompt's manager on the canvas, with its message for a computer where the store page cannot be
// opened: a popup over every page, closed by its own button (src/Scripts/Tools/Ratings/README.md).

namespace Engine {
class GameObject;
}

namespace Scene {

// Adds the message as the canvas's last child (over every page; not a page of the router) and the manager.
void BuildRatings(Engine::GameObject& canvas);

}
