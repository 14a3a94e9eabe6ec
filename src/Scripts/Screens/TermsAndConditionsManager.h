#pragma once
// The terms-of-use page "Screen_Terms_Of_Use": the terms of the UI language in three texts one under the other in
// a scrolled container, read each time the page is shown (Resources/Terms/<language>.txt, its parts cut at lines
// of "%%": the terms themselves, the privacy and mediation part, the links to the full terms online). A missing
// file leaves a short message in the first text. Links, followed once per touch:
//   secondPart      "mailToQuilbo" the contact address
//   thirdPart       "”MED”" the European Commission's page, "”POL-FR”" / "”POL-EN”" the privacy policy online
//   linkToPPAndCGU  "”GTC”" the English terms online, "”CGU”" the French ones
// The quotation marks of those identifiers are U+201D and part of them; straight ones name no link.
//
//     page->AddComponent<TermsAndConditionsManager>()->secondPart = body;   // the layout sets every reference
//
// Main thread; acts while the page is shown.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine {
class TextElement;
}
namespace Engine::UI {
class RectTransform;
class ScrollRect;
}

namespace Corvane::Scripts::Screens {

class TermsAndConditionsManager : public Engine::Component {
public:
    static constexpr const char* kTermsFolder = "Terms";
    static constexpr const char* kUnreadableMessage = "The terms of use cannot be shown.";
    static constexpr const char* kMediationLink = "\u201DMED\u201D";
    static constexpr const char* kPolicyFrLink = "\u201DPOL-FR\u201D";
    static constexpr const char* kPolicyEnLink = "\u201DPOL-EN\u201D";
    static constexpr const char* kTermsEnLink = "\u201DGTC\u201D";
    static constexpr const char* kTermsFrLink = "\u201DCGU\u201D";
    static constexpr const char* kMailLink = "mailToQuilbo";

    // Bound to the page's scroll bar: the terms' vertical position, 1 the top, 0 the end.
    void OnScrollBarValueChange(float value);

    Engine::WeakPtr<Engine::TextElement> linkToPPAndCGU;
    Engine::WeakPtr<Engine::TextElement> secondPart;
    Engine::WeakPtr<Engine::TextElement> thirdPart;
    Engine::WeakPtr<Engine::UI::RectTransform> CGUContainer;
    Engine::WeakPtr<Engine::UI::ScrollRect> scrollView;
    bool isReady = false;

protected:
    void OnEnable() override;
    void Update() override;
};

}
