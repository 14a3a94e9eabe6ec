#pragma once
// The app menu "Screen_App_Menu" (a side page, SidePageLayout, as wide as the page): under "Entries", one row per
// entry, each a 132-high target with its icon and label, in one column in portrait and two in landscape ("LanguageButton", "TutorialButton", "NewFeaturesButton", "ShareButton", "RateButton",
// "TermsButton", "PrivacyButton", "LegalNoticeButton", "ContactButton", "DebugButton"), then the version label
// ("Version"). Back opens the capture page.

namespace Engine {
class GameObject;
}

namespace Scene {

void BuildScreenAppMenu(Engine::GameObject& page);

}
