/*
 * Fills three text elements with the parts of one packaged terms file and follows the links tapped
 * in them. OnEnable reads and distributes the parts, then scrolls to the top; Update asks for
 * tapped links and looks each one up in the table of the element it was tapped in. The order
 * second part, third part, links is shared by the element lists and the link tables, so a change
 * to one must be made in all.
 */
#include "Scripts/Screens/TermsAndConditionsManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/ScrollRect.h"
#include "Scripts/Screens/PackagedText.h"
#include "Scripts/Screens/PageLinks.h"
#include "Scripts/Tools/Translation/LanguageManager.h"

#include <array>

namespace Corvane::Scripts::Screens {

using Config = ProjectConfigs::ProjectConfig;
using Tools::Translation::LanguageManager;

namespace {

constexpr PageLinks::Target kSecondPartLinks[] { { TermsAndConditionsManager::kMailLink, &Config::appMailTo } };
constexpr PageLinks::Target kThirdPartLinks[] {
    { TermsAndConditionsManager::kMediationLink, &Config::linkToEuropeanCommission },
    { TermsAndConditionsManager::kPolicyFrLink, &Config::linkFrToExternPrivacyPolicy },
    { TermsAndConditionsManager::kPolicyEnLink, &Config::linkEnToExternPrivacyPolicy },
};
constexpr PageLinks::Target kTermsLinks[] {
    { TermsAndConditionsManager::kTermsEnLink, &Config::linkEnToExternGtc },
    { TermsAndConditionsManager::kTermsFrLink, &Config::linkFrToExternGtc },
};

}

void TermsAndConditionsManager::OnEnable()
{
    isReady = PageLinks::ReadyOnShow();
    const std::string language = LanguageManager::instance ? LanguageManager::instance->currentLanguage : std::string();
    const auto file = PackagedText::Read(kTermsFolder, language);
    std::vector<std::string> parts = file ? PackagedText::Parts(*file) : std::vector<std::string> { LanguageManager::GetText(kUnreadableMessage) };
    // The list is brought to exactly three entries: further parts are dropped and lacking ones
    // become empty. The unreadable message, a single part, therefore leaves two empty texts, which
    // are hidden below.
    parts.resize(3);
    const std::array<Engine::TextElement*, 3> elements { secondPart.get(), thirdPart.get(), linkToPPAndCGU.get() };
    for (size_t i = 0; i < elements.size(); ++i) {
        auto* element = elements[i];
        if (!element)
            continue;
        LanguageManager::GetText("", element); // the UI font
        element->SetText(parts[i]);
        element->gameObject()->SetActive(!parts[i].empty());
    }
    // Shown again, the terms start at their top.
    OnScrollBarValueChange(1);
}

void TermsAndConditionsManager::Update()
{
    for (const auto& tapped : PageLinks::TappedLinks(isReady, { secondPart.get(), thirdPart.get(), linkToPPAndCGU.get() })) {
        // Indexed by tapped.element, the position in the list passed above, so the same link
        // identifier could mean different targets in different texts.
        static constexpr std::span<const PageLinks::Target> kTables[] { kSecondPartLinks, kThirdPartLinks, kTermsLinks };
        PageLinks::Follow(tapped.id, kTables[tapped.element], "Screen_Terms_Of_Use");
    }
}

void TermsAndConditionsManager::OnScrollBarValueChange(float value)
{
    if (auto* scroll = scrollView.get())
        scroll->SetVerticalNormalizedPosition(value);
}

}
