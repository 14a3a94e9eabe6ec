/*
 * Turns a touch into link identifiers and an identifier into an opened address. The caller owns
 * the isReady flag and passes it in every frame; set, it means that the present touch has been
 * used up. What TappedLinks finds goes to Follow, which looks it up in the page's table.
 */
#include "Scripts/Screens/PageLinks.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Text/TextElement.h"
#include "Platform/Links/ILinkOpener.h"
#include "Platform/Links/LinkScheme.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/ProjectConfigs/ProjectConfigManager.h"

namespace Corvane::Scripts::Screens {

std::vector<PageLinks::Tapped> PageLinks::TappedLinks(bool& isReady, std::initializer_list<Engine::TextElement*> elements)
{
    const int touches = Engine::Input::touchCount();
    if (touches == 0) {
        isReady = false;
        return {};
    }
    if (touches != 1 || isReady)
        return {};
    // Set before the search, so a touch that hits no link is used up too, and sliding the finger
    // onto a link later opens nothing.
    isReady = true;
    const auto point = Engine::Input::GetTouch(0).position;
    std::vector<Tapped> found;
    size_t position = 0;
    for (auto* element : elements) {
        // Counted before the skip, so the index still matches the caller's list: with the first
        // element missing, a link in the second is reported as element 1.
        const size_t elementIndex = position++;
        if (!element || !element->gameObject()->activeInHierarchy())
            continue;
        const int index = element->FindIntersectingLink(point);
        const auto& links = element->textInfo().linkInfo;
        if (index >= 0 && size_t(index) < links.size())
            found.push_back({ elementIndex, links[size_t(index)].id });
    }
    return found;
}

bool PageLinks::ReadyOnShow()
{
    return Engine::Input::touchCount() > 0;
}

void PageLinks::Follow(const std::string& id, std::span<const Target> table, const char* page)
{
    for (const auto& row : table) {
        if (id != row.id)
            continue;
        auto* configs = ProjectConfigs::ProjectConfigManager::instance.get();
        // The row holds a pointer to a member, so the address is read from the active
        // configuration at the moment of the tap; without a configuration it stays null and is
        // reported like an empty one.
        const std::string* address = configs && configs->activeConfig ? &((*configs->activeConfig).*row.address) : nullptr;
        if (!address || address->empty()) {
            Engine::Debug::LogWarning("{0}: the link {1} has no address in the product configuration", page, id);
            return;
        }
        if (Platform::SchemeOf(*address) == Platform::LinkScheme::Refused) {
            Engine::Debug::LogWarning("{0}: the link {1} is not a web, mail or phone address; it is not opened", page, id);
            return;
        }
        Platform::PlatformServices::LinkOpener().Open(*address);
        return;
    }
}

}
