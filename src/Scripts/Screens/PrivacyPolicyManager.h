#pragma once
// The privacy-policy page "Screen_Privacy_Policy": the policy of the UI language (Resources/Privacy/<language>.txt),
// read each time the page is shown; a missing file leaves a short message. Its links "”POL-FR”" and "”POL-EN”"
// (quotation marks U+201D, part of the identifier) open the French and the English policy online, once per touch.
//
//     page->AddComponent<PrivacyPolicyManager>()->text = element;
//
// Main thread; acts while the page is shown.

#include "Scripts/Screens/LinkedTextPage.h"

namespace Engine::UI {
class ScrollRect;
}

namespace Corvane::Scripts::Screens {

class PrivacyPolicyManager : public LinkedTextPage {
public:
    static constexpr const char* kPrivacyFolder = "Privacy";
    static constexpr const char* kUnreadableMessage = "The privacy policy cannot be shown.";

    PrivacyPolicyManager();

    Engine::WeakPtr<Engine::UI::ScrollRect> scrollView;

protected:
    void OnEnable() override;
};

}
