/*
 * Files followers under the rectangle they follow, in one map shared by the whole process, and
 * notes in the follower the key used, so that it can be taken out again after its target has
 * changed.
 */
#include "Scripts/UI/UIAttachToRectCache.h"

#include "Scripts/UI/UIAttachToRect.h"

#include <algorithm>

namespace Corvane::Scripts::Tools {

std::unordered_map<const Engine::UI::RectTransform*, std::vector<UIAttachToRect*>>& UIAttachToRectCache::Map()
{
    // Built at the first call, so it exists however early a follower registers.
    static std::unordered_map<const Engine::UI::RectTransform*, std::vector<UIAttachToRect*>> map;
    return map;
}

void UIAttachToRectCache::Register(UIAttachToRect* follower)
{
    if (!follower || !follower->targetToFollow)
        return;
    const Engine::UI::RectTransform* target = follower->targetToFollow.get();
    Map()[target].push_back(follower);
    follower->m_registeredTarget = target;
}

void UIAttachToRectCache::Unregister(UIAttachToRect* follower)
{
    if (!follower || !follower->m_registeredTarget)
        return;
    // The key the follower was registered under: its target may have changed or gone since.
    auto found = Map().find(follower->m_registeredTarget);
    follower->m_registeredTarget = nullptr;
    if (found == Map().end())
        return;
    auto& list = found->second;
    if (auto at = std::find(list.begin(), list.end(), follower); at != list.end())
        list.erase(at);
    if (list.empty())
        Map().erase(found);
}

std::vector<UIAttachToRect*> UIAttachToRectCache::GetFollowers(const Engine::UI::RectTransform* rect)
{
    if (!rect)
        return {};
    auto found = Map().find(rect);
    // The list is copied, so a caller can loop over the result while followers enter or leave the
    // map.
    return found == Map().end() ? std::vector<UIAttachToRect*> {} : found->second;
}

}
