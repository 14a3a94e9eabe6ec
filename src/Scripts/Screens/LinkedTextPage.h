#pragma once
// A side page that shows one text with links in it (the contact page, the legal notice, the privacy policy): the
// links of `text` are followed under a single touch once per touch (PageLinks), each identifier through the page's
// own table of configuration addresses, and a failure is logged with the page's name.
//
//     ContactUsManager::ContactUsManager() : LinkedTextPage("Screen_Contact_Us", kLinks) { }
//
// A subclass that overrides OnEnable calls this one's first. Main thread; acts while the page is shown.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Scripts/Screens/PageLinks.h"

#include <span>

namespace Engine {
class TextElement;
}

namespace Corvane::Scripts::Screens {

class LinkedTextPage : public Engine::Component {
public:
    Engine::WeakPtr<Engine::TextElement> text;
    bool isReady = false;

protected:
    // `pageName` and `links` outlive the page (string literals and constant tables).
    LinkedTextPage(const char* pageName, std::span<const PageLinks::Target> links);

    void OnEnable() override;
    void Update() override;

private:
    const char* pageName = "";
    std::span<const PageLinks::Target> links;
};

}
