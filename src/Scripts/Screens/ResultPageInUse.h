#pragma once
// Which result page the reader is on. Popups, the font download and the export act on the page in use: the
// landscape page while it is active, the portrait page otherwise (and whenever only it exists). Looking a page up
// by name alone always gives the portrait page; ask here instead.
//
//     if (auto* page = ResultPageInUse::Get())
//         page->RefreshDetectedText(ScreenResultatManager::RefreshPass::First);
//
// Pages are found under the router's pages. Main thread only.

namespace Corvane::Scripts::Screens {

class ScreenResultatManager;

class ResultPageInUse {
public:
    // The landscape page while it is active in the hierarchy, else the portrait page; null without either.
    static ScreenResultatManager* Get();
    static ScreenResultatManager* Portrait();
    static ScreenResultatManager* Landscape();
    // The page a switch from `page` shows.
    static ScreenResultatManager* Other(const ScreenResultatManager& page);
};

}
