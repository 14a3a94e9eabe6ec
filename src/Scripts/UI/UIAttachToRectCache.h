#pragma once
// Which responsive followers follow which rectangle, for the whole run. Followers enter when enabled and leave
// when disabled, so a change of a followed rectangle reaches exactly the followers that are on.

#include <unordered_map>
#include <vector>

namespace Engine::UI {
class RectTransform;
}

namespace Corvane::Scripts::Tools {

class UIAttachToRect;

class UIAttachToRectCache {
public:
    // Appends the follower to its target's list; nothing for a follower without a target.
    static void Register(UIAttachToRect* follower);
    // Removes the follower from the list it was registered in; an emptied list is dropped.
    static void Unregister(UIAttachToRect* follower);
    // The followers of a rectangle (empty for none or for an empty rectangle).
    static std::vector<UIAttachToRect*> GetFollowers(const Engine::UI::RectTransform* rect);

private:
    static std::unordered_map<const Engine::UI::RectTransform*, std::vector<UIAttachToRect*>>& Map();
};

}
