/*
 * Finds the result pages through the router by exact name and picks one by whether the landscape
 * page is active. Nothing is cached, so each call reflects the router's present state.
 */
#include "Scripts/Screens/ResultPageInUse.h"

#include "Engine/Core/GameObject.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/Router/PageRouter.h"

namespace Corvane::Scripts::Screens {

namespace {

ScreenResultatManager* PageNamed(const char* name)
{
    auto* router = Tools::Router::PageRouter::instance.get();
    if (!router)
        return nullptr;
    // GetPageWithName gives the first page for a name no page bears.
    Engine::GameObject* page = router->GetPageWithName(name);
    // Without the name comparison, a missing landscape page would yield the router's first page
    // instead of null.
    if (!page || page->name() != name)
        return nullptr;
    return page->GetComponent<ScreenResultatManager>();
}

}

ScreenResultatManager* ResultPageInUse::Portrait() { return PageNamed(ScreenResultatManager::kPortraitPage); }
ScreenResultatManager* ResultPageInUse::Landscape() { return PageNamed(ScreenResultatManager::kLandscapePage); }

ScreenResultatManager* ResultPageInUse::Get()
{
    auto* landscape = Landscape();
    if (landscape && landscape->gameObject()->activeInHierarchy())
        return landscape;
    if (auto* portrait = Portrait())
        return portrait;
    // Reached only without a portrait page; the landscape page is then inactive or null, so
    // callers must test the result.
    return landscape;
}

ScreenResultatManager* ResultPageInUse::Other(const ScreenResultatManager& page)
{
    return page.IsLandscapePage() ? Portrait() : Landscape();
}

}
