/*
 * Shows the packaged policy text when the page is enabled, and gives the base page two link
 * identifiers, each paired with its config entry.
 */
#include "Scripts/Screens/PrivacyPolicyManager.h"

#include "Engine/Text/TextElement.h"
#include "Engine/UI/ScrollRect.h"
#include "Scripts/Screens/PackagedText.h"
#include "Scripts/Screens/TermsAndConditionsManager.h"
#include "Scripts/Tools/Translation/LanguageManager.h"

namespace Corvane::Scripts::Screens {

using Config = ProjectConfigs::ProjectConfig;
using Tools::Translation::LanguageManager;

namespace {

constexpr PageLinks::Target kLinks[] {
    { TermsAndConditionsManager::kPolicyFrLink, &Config::linkFrToExternPrivacyPolicy },
    { TermsAndConditionsManager::kPolicyEnLink, &Config::linkEnToExternPrivacyPolicy },
};

}

PrivacyPolicyManager::PrivacyPolicyManager()
    : LinkedTextPage("Screen_Privacy_Policy", kLinks)
{
}

void PrivacyPolicyManager::OnEnable()
{
    LinkedTextPage::OnEnable();
    auto* element = text.get();
    if (!element)
        return;
    // Without a language manager the language is empty, but the read still runs, and its result
    // alone decides between policy and message.
    const std::string language = LanguageManager::instance ? LanguageManager::instance->currentLanguage : std::string();
    const auto policy = PackagedText::Read(kPrivacyFolder, language);
    LanguageManager::GetText("", element); // the UI font
    element->SetText(policy ? *policy : LanguageManager::GetText(kUnreadableMessage));
    // Set on every showing, after the new text, so the scroll position of an earlier visit is not
    // kept.
    if (auto* scroll = scrollView.get())
        scroll->SetVerticalNormalizedPosition(1);
}

}
