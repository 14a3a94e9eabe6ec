/*
 * Fills the terms page with the side page frame and three text blocks, then gives its manager the
 * blocks, the column's content and the scroll rect.
 */
#include "Scene/TermsOfUseLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Scene/LayoutHelpers.h"
#include "Scene/SidePageLayout.h"
#include "Scripts/Screens/TermsAndConditionsManager.h"

namespace Scene {

void BuildTermsOfUseScreen(Engine::GameObject& page)
{
    auto side = BuildSidePage(page, "Terms of use", BackToAppMenu);
    auto* manager = page.AddComponent<Corvane::Scripts::Screens::TermsAndConditionsManager>();
    // Empty keys leave the wording to the manager; the order of these calls is the order down the
    // column.
    manager->secondPart = SideText("SecondPart", side.content, "", kBodySize);
    manager->thirdPart = SideText("ThirdPart", side.content, "", kBodySize);
    manager->linkToPPAndCGU = SideText("LinkToPPAndCGU", side.content, "", kBodySize);
    manager->CGUContainer = side.content;
    manager->scrollView = side.scroll;
}

}
