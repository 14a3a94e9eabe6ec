#pragma once
// The contact page "Screen_Contact_Us": a UI text (the layout's localised label) whose link "mailto" opens the
// product configuration's contact address in the mail composer, once per touch.
//
//     page->AddComponent<ContactUsManager>()->text = element;
//
// Main thread; acts while the page is shown.

#include "Scripts/Screens/LinkedTextPage.h"

namespace Corvane::Scripts::Screens {

class ContactUsManager : public LinkedTextPage {
public:
    static constexpr const char* kMailLink = "mailto";

    ContactUsManager();
};

}
