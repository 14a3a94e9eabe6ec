#pragma once
// Opens an address of the product configuration the way the desktop opens links: a web page in the browser, a
// "mailto:" address in the mail composer, a "tel:" address in whatever handles calls. Only those schemes are opened;
// anything else (a file, a script, an option-looking text) is refused, logged. Main thread only.
//
//     PlatformServices::LinkOpener().Open("mailto:contact@example.org");

#include <string>

namespace Platform {

class ILinkOpener {
public:
    virtual ~ILinkOpener() = default;

    // False (logged) when the address is refused or nothing could open it.
    virtual bool Open(const std::string& address) = 0;
};

}
