#pragma once
// The tappable links of the side pages (terms, privacy policy, legal notice, contact). A page's texts carry link
// tags whose identifiers name addresses of the product configuration; the page follows the links under a single
// touch once, in the frame that touch is first seen, and again only after every finger has been lifted.
//
//     for (const auto& tapped : PageLinks::TappedLinks(isReady, { text.get() }))
//         PageLinks::Follow(tapped.id, kLinks, "Screen_Contact_Us");
//
// Only configuration addresses are opened, and only web, mail and phone ones (Platform::SchemeOf), through the
// platform's link opener; an identifier of no row does nothing. Main thread.

#include "Scripts/ProjectConfigs/ProjectConfig.h"

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace Engine {
class TextElement;
}

namespace Corvane::Scripts::Screens {

class PageLinks {
public:
    // One row of a page's link table: the identifier in its text and the configuration address it opens.
    struct Target {
        const char* id;
        std::string ProjectConfigs::ProjectConfig::*address;
    };

    // A link found under the touch: the index of its element in the list given, and its identifier.
    struct Tapped {
        size_t element = 0;
        std::string id;
    };

    // When exactly one touch is down and `isReady` is false: sets `isReady` and gives the identifiers of the links
    // under it, element by element in the given order (an element that is missing or off gives none). With no
    // touch down `isReady` is cleared; with two or more it stays as it is.
    static std::vector<Tapped> TappedLinks(bool& isReady, std::initializer_list<Engine::TextElement*> elements);
    // The `isReady` of a page as it is shown: a finger already down (the tap that opened the page) is no tap on
    // its links.
    static bool ReadyOnShow();
    // Opens the address of the row whose identifier is `id` exactly; an unknown identifier opens nothing, nor does
    // an unset address or one that is no web, mail or phone address (both logged with the page's name).
    static void Follow(const std::string& id, std::span<const Target> table, const char* page);
};

}
