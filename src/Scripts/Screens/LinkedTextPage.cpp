/*
 * Keeps one touch flag per page from frame to frame: showing the page seeds it, and Update hands
 * it to PageLinks for both finding and following links.
 */
#include "Scripts/Screens/LinkedTextPage.h"

namespace Corvane::Scripts::Screens {

LinkedTextPage::LinkedTextPage(const char* name, std::span<const PageLinks::Target> table)
    : pageName(name)
    , links(table)
{
}

void LinkedTextPage::OnEnable()
{
    isReady = PageLinks::ReadyOnShow();
}

void LinkedTextPage::Update()
{
    for (const auto& tapped : PageLinks::TappedLinks(isReady, { text.get() }))
        PageLinks::Follow(tapped.id, links, pageName);
}

}
