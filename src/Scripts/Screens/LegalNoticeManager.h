#pragma once
// The legal-notice page "Screen_Legal_Notice": a UI text (the layout's localised label) whose links
// "mailToQuilbo" and "telToQuilbo" open the contact address and the phone number of the product configuration,
// once per touch.
//
//     page->AddComponent<LegalNoticeManager>()->text = element;
//
// Main thread; acts while the page is shown.

#include "Scripts/Screens/LinkedTextPage.h"

namespace Corvane::Scripts::Screens {

class LegalNoticeManager : public LinkedTextPage {
public:
    static constexpr const char* kMailLink = "mailToQuilbo";
    static constexpr const char* kPhoneLink = "telToQuilbo";

    LegalNoticeManager();
};

}
