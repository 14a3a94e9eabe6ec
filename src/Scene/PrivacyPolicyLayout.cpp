/*
 * Puts the shared side-page frame on the page, then gives the manager the text element it works on
 * and the scroll view around it, both taken from that one frame.
 */
#include "Scene/PrivacyPolicyLayout.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Scene/LayoutHelpers.h"
#include "Scene/SidePageLayout.h"
#include "Scripts/Screens/PrivacyPolicyManager.h"

namespace Scene {

void BuildPrivacyPolicyScreen(Engine::GameObject& page)
{
    auto side = BuildSidePage(page, "Privacy policy", BackToAppMenu);
    auto* manager = page.AddComponent<Corvane::Scripts::Screens::PrivacyPolicyManager>();
    manager->text = SideText("Text", side.content, "", kBodySize);
    manager->scrollView = side.scroll;
}

}
