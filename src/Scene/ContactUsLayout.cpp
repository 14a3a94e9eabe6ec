/*
 * Fills a side page with an introduction and a large centred link text, whose back action is
 * BackToAppMenu.
 */
#include "Scene/ContactUsLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Scene/LayoutHelpers.h"
#include "Scene/SidePageLayout.h"
#include "Scripts/Screens/ContactUsManager.h"

namespace Scene {

void BuildContactUsScreen(Engine::GameObject& page)
{
    auto side = BuildSidePage(page, "Contact us", BackToAppMenu);
    SideText("Intro", side.content, kContactUsIntro, kBodySize);
    auto* link = SideText("Text", side.content, kContactUsLink, kTitleSize);
    link->SetColor(Palette::primary);
    // Centred, so the middle of the text is the link.
    link->SetHorizontalAlignment(Engine::HorizontalAlignment::Center);
    // The manager is given only the link's text element; the introduction stays plain text it does
    // not know about.
    page.AddComponent<Corvane::Scripts::Screens::ContactUsManager>()->text = link;
}

}
