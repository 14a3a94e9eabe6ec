#pragma once
// The first-run page "First_Connection_Screen": three tip pages, one after the other, each with a button to the
// next; the third also shows the links to the terms of use ("CGU") and the privacy policy ("PP"), and its button
// accepts the terms, opens the capture page and starts the guided tutorial. The step reached is saved at every
// tap ("firstTimePageStep"), so a restart shows the tip reached; a stored step of 3 accepts as the page shows, a
// larger or negative one shows nothing and accepts nothing.
//
// The page draws what the step table gives: the illustration (an icon glyph) on its coloured disc, the step
// bullets, the tip, the button (outlined, or filled on the last tip) and its label. Texts are UI texts, shown
// again when the UI language changes.
//
//     page->AddComponent<FirstConnectionScreen>()->tipsScreen = tip;   // the layout sets every reference
//
// Main thread; acts while the page is shown.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Color.h"

#include <array>
#include <string>

namespace Engine {
class GameObject;
class TextElement;
}
namespace Engine::UI {
class Image;
}

namespace Corvane::Scripts::Screens {

class FirstConnectionScreen : public Engine::Component {
public:
    static constexpr int kTipCount = 3;

    // The button of the shown tip page; also run by the page for a stored step of 3.
    void OnNextTipButton();
    // Follows a link of the links text: "CGU" the terms of use, "PP" the privacy policy; anything else nothing.
    void OpenLink(const std::string& id);

    Engine::WeakPtr<Engine::TextElement> pictureScreenIllu;
    Engine::WeakPtr<Engine::UI::Image> pictureScreenIlluBg;
    // One bullet per tip; the one of the shown tip is filled.
    std::array<Engine::WeakPtr<Engine::UI::Image>, kTipCount> pictureScreenPuce;
    Engine::WeakPtr<Engine::UI::Image> pictureButtonScreen;
    // The inside of the outlined button, hidden for the filled one.
    Engine::WeakPtr<Engine::UI::Image> buttonInside;
    Engine::WeakPtr<Engine::TextElement> tipsScreen;
    Engine::WeakPtr<Engine::TextElement> buttonScreen;
    Engine::WeakPtr<Engine::TextElement> linkScreenText;
    Engine::WeakPtr<Engine::GameObject> linkScreen;

    // The illustrations, glyphs of the app's icon font.
    char32_t firstScreenIllu = 0xE412;  // camera
    char32_t secondScreenIllu = 0xE429; // tune
    char32_t thirdScreenIllu = 0xEA19;  // book

    int currentStep = -1;
    int firstTimePageStep = 0;
    std::string firstTips = "Snap a picture of the text you want to adapt";
    std::string secondTips = "Select text settings";
    std::string thirdTips = "Enjoy easy reading";
    std::string firstButtonText = "Next Tip";
    std::string secondButtonText = "Next Tip";
    std::string thirdButtonText = "Start the Quilbo experience";
    // The links text, a UI text whose translations keep the two links.
    std::string linkText = "By starting, you accept the <link=CGU><u>terms of use</u></link> and the <link=PP><u>privacy policy</u></link>.";

protected:
    void Start() override;
    void Update() override;

private:
    void ShowStep(int step);
    void FollowTappedLink();

    std::string m_shownLanguage;
    bool m_touchHandled = false;
};

}
