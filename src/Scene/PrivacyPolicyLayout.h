#pragma once
// The privacy-policy page "Screen_Privacy_Policy" (a side page, SidePageLayout): the policy of the UI language in
// the scrolled column ("Text"), its links followed by PrivacyPolicyManager. Back as on the terms page.

namespace Engine {
class GameObject;
}

namespace Scene {

void BuildPrivacyPolicyScreen(Engine::GameObject& page);

}
