#pragma once
// Opens a link (a web page, a store page) with the desktop's own handler. The caller decides which links may be
// opened; the opener hands the text over unchanged, as one argument. Main thread only.

#include <string>

namespace Platform {

class ILinkOpener {
public:
    virtual ~ILinkOpener() = default;

    // False (logged) when the link could not be handed over.
    virtual bool Open(const std::string& link) = 0;
};

}
