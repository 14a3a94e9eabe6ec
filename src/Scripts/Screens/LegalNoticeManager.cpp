#include "Scripts/Screens/LegalNoticeManager.h"

#include "Scripts/Screens/PageLinks.h"

namespace Corvane::Scripts::Screens {

using Config = ProjectConfigs::ProjectConfig;

namespace {

constexpr PageLinks::Target kLinks[] {
    { LegalNoticeManager::kMailLink, &Config::appMailTo },
    { LegalNoticeManager::kPhoneLink, &Config::appPhoneTo },
};

}

void LegalNoticeManager::OnEnable()
{
    isReady = PageLinks::ReadyOnShow();
}

void LegalNoticeManager::Update()
{
    for (const auto& tapped : PageLinks::TappedLinks(isReady, { text.get() }))
        PageLinks::Follow(tapped.id, kLinks, "Screen_Legal_Notice");
}

}
