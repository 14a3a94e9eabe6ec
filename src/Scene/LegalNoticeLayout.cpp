/*
 * Adds the notice's paragraphs to a side page in array order and gives the manager the one that
 * holds the links.
 */
#include "Scene/LegalNoticeLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Scene/LayoutHelpers.h"
#include "Scene/SidePageLayout.h"
#include "Scripts/Screens/LegalNoticeManager.h"

#include <iterator>
#include <string>

namespace Scene {

void BuildLegalNoticeScreen(Engine::GameObject& page)
{
    auto side = BuildSidePage(page, "Legal notice", BackToAppMenu);
    auto* manager = page.AddComponent<Corvane::Scripts::Screens::LegalNoticeManager>();
    for (size_t i = 0; i < std::size(kLegalNoticeParagraphs); ++i) {
        const bool links = i == kLegalNoticeLinksParagraph;
        // The objects are named "Paragraph 0", "Text", "Paragraph 2" and "Paragraph 3". The
        // temporary name string lives until the call returns.
        auto* text = SideText(links ? "Text" : ("Paragraph " + std::to_string(i)).c_str(), side.content, kLegalNoticeParagraphs[i], kBodySize);
        if (links)
            manager->text = text;
    }
}

}
