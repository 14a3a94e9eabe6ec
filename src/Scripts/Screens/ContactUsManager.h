#pragma once
// The contact page "Screen_Contact_Us": a UI text (the layout's localised label) whose link "mailto" opens the
// product configuration's contact address in the mail composer, once per touch.
//
//     page->AddComponent<ContactUsManager>()->text = element;
//
// Main thread; acts while the page is shown.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine {
class TextElement;
}

namespace Corvane::Scripts::Screens {

class ContactUsManager : public Engine::Component {
public:
    static constexpr const char* kMailLink = "mailto";

    Engine::WeakPtr<Engine::TextElement> text;
    bool isReady = false;

protected:
    void OnEnable() override;
    void Update() override;
};

}
