#pragma once
// The app menu "Screen_App_Menu" (a side page, SidePageLayout): one row per entry, each a 132-high target with its
// icon and label ("LanguageButton", "TutorialButton", "NewFeaturesButton", "ShareButton", "RateButton",
// "TermsButton", "PrivacyButton", "LegalNoticeButton", "ContactButton", "DebugButton"), then the version label
// ("Version"). Back opens the capture page.

namespace Engine {
class GameObject;
}

namespace Scene {

void BuildScreenAppMenu(Engine::GameObject& page);

}
