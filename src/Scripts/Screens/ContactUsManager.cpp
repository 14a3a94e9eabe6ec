#include "Scripts/Screens/ContactUsManager.h"

#include "Scripts/Screens/PageLinks.h"

namespace Corvane::Scripts::Screens {

namespace {

constexpr PageLinks::Target kLinks[] { { ContactUsManager::kMailLink, &ProjectConfigs::ProjectConfig::appMailTo } };

}

void ContactUsManager::OnEnable()
{
    isReady = PageLinks::ReadyOnShow();
}

void ContactUsManager::Update()
{
    for (const auto& tapped : PageLinks::TappedLinks(isReady, { text.get() }))
        PageLinks::Follow(tapped.id, kLinks, "Screen_Contact_Us");
}

}
