/*
 * Runs the first-use tour from one saved counter, firstTimePageStep. Start loads it, and Update
 * redraws when the counter or the UI language differs from what was last shown. A tap on the
 * button only raises and saves the counter in OnNextTipButton, leaving the drawing to the next
 * Update. When the counter reaches kTipCount, that same method accepts the terms through the page
 * router and launches the capture page, then the tutorial.
 */
#include "Scripts/Screens/FirstConnectionScreen.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Text/TextElement.h"
#include "Engine/Text/Utf8.h"
#include "Engine/UI/Image.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Tools/Router/PageRouter.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"
#include "Scripts/Tools/Translation/LanguageManager.h"

namespace Corvane::Scripts::Screens {

using Tools::Router::PageRouter;
using Tools::Storage::SettingsAccess;
using Tools::Translation::LanguageManager;

namespace {

constexpr Engine::Color kPrimary = Engine::Color::FromBytes(0x0F, 0x29, 0x7C);
constexpr Engine::Color kBulletOff = Engine::Color::FromBytes(0xE2, 0xE2, 0xE2);
constexpr std::array<Engine::Color, FirstConnectionScreen::kTipCount> kIllustrationBackgrounds {
    Engine::Color::FromBytes(0xFF, 0xF0, 0xF2),
    Engine::Color::FromBytes(0xEA, 0xFF, 0xF4),
    Engine::Color::FromBytes(0xFE, 0xFA, 0xE7),
};

void SaveAppParams()
{
    if (auto* app = Managers::AppManager::instance.get())
        app->SaveAppParams();
}

void Launch(const char* page)
{
    if (auto* router = PageRouter::instance.get())
        router->LaunchScreen(page, "");
}

}

void FirstConnectionScreen::Start()
{
    // currentStep starts at -1, so a loaded step of 0 already counts as a change and the first
    // Update draws the tip.
    firstTimePageStep = SettingsAccess::TryGetInt("firstTimePageStep", 0);
}

void FirstConnectionScreen::Update()
{
    const std::string language = LanguageManager::instance ? LanguageManager::instance->currentLanguage : std::string();
    if (currentStep != firstTimePageStep || language != m_shownLanguage) {
        // Recorded before acting, so the next frame finds nothing to do unless the step or the
        // language changes again.
        currentStep = firstTimePageStep;
        m_shownLanguage = language;
        if (currentStep >= kTipCount)
            OnNextTipButton();
        else
            ShowStep(currentStep);
    }
    FollowTappedLink();
}

void FirstConnectionScreen::ShowStep(int step)
{
    // Also guards the array lookups below, which index by step; a negative step leaves the page as
    // it was.
    if (step < 0 || step >= kTipCount)
        return;
    const std::array<char32_t, kTipCount> illustrations { firstScreenIllu, secondScreenIllu, thirdScreenIllu };
    const std::array<const std::string*, kTipCount> tips { &firstTips, &secondTips, &thirdTips };
    const std::array<const std::string*, kTipCount> labels { &firstButtonText, &secondButtonText, &thirdButtonText };
    const bool last = step == kTipCount - 1;

    if (auto* illustration = pictureScreenIllu.get()) {
        std::string glyph;
        // The icon is a single code point turned into UTF-8 for the text element: 0xE412 becomes
        // the bytes EE 90 92.
        Engine::Utf8::Append(glyph, illustrations[size_t(step)]);
        illustration->SetText(glyph);
    }
    if (auto* background = pictureScreenIlluBg.get())
        background->SetColor(kIllustrationBackgrounds[size_t(step)]);
    for (int i = 0; i < kTipCount; ++i) {
        if (auto* bullet = pictureScreenPuce[size_t(i)].get())
            bullet->SetColor(i == step ? kPrimary : kBulletOff);
    }
    if (auto* tip = tipsScreen.get())
        tip->SetText(LanguageManager::GetText(*tips[size_t(step)], tip));
    if (auto* button = pictureButtonScreen.get())
        button->SetColor(kPrimary);
    if (auto* inside = buttonInside.get())
        inside->gameObject()->SetActive(!last);
    if (auto* label = buttonScreen.get()) {
        label->SetText(LanguageManager::GetText(*labels[size_t(step)], label));
        // On the last tip the inside is hidden and the whole button shows kPrimary, so a label in
        // that colour would vanish into it.
        label->SetColor(last ? Engine::Color::white() : kPrimary);
    }
    if (auto* links = linkScreenText.get())
        links->SetText(LanguageManager::GetText(linkText, links));
    if (auto* links = linkScreen.get())
        links->SetActive(last);
}

void FirstConnectionScreen::OnNextTipButton()
{
    auto* router = PageRouter::instance.get();
    // A stored step of 3 or more skips this block, so the counter never rises past kTipCount here.
    if (firstTimePageStep < kTipCount) {
        ++firstTimePageStep;
        SettingsAccess::TrySave("firstTimePageStep", int32_t(firstTimePageStep));
        if (router) {
            router->SetIsFirstTimeOnApp(true);
            router->SetHasAcceptedCGU(false);
        }
        SaveAppParams();
    }
    // A tap on step 0 or 1 ends here with the counter at 1 or 2. A tap on step 2 makes it 3 and
    // goes on to accept, as does a stored 3, while a stored 4 stops.
    if (firstTimePageStep != kTipCount)
        return;
    if (!router) {
        Engine::Debug::LogWarning("FirstConnectionScreen: no page router, the terms are not accepted");
        return;
    }
    router->SetHasAcceptedCGU(true);
    Launch("Screen_Capture");
    // A missing setting counts as true, so the parameters are saved in that case too.
    if (SettingsAccess::TryGetBool("isFirstTimeOnApp", true))
        SaveAppParams();
    router->SetIsFirstTimeOnApp(false);
    Launch("Tutorial_Overlay");
}

void FirstConnectionScreen::OpenLink(const std::string& id)
{
    // These ids must match the link tags in linkText and in its translations.
    if (id == "CGU")
        Launch("Screen_Terms_Of_Use");
    else if (id == "PP")
        Launch("Screen_Privacy_Policy");
}

// One link per touch: the page acts when a single touch goes down on a link, not again while it stays down.
void FirstConnectionScreen::FollowTappedLink()
{
    // No finger, or more than one, arms the page again, so going from two fingers down to one
    // counts as a new touch.
    if (Engine::Input::touchCount() != 1) {
        m_touchHandled = false;
        return;
    }
    if (m_touchHandled)
        return;
    // Set before the hit test, so a touch that starts beside a link and slides onto it opens
    // nothing.
    m_touchHandled = true;
    auto* links = linkScreenText.get();
    if (!links || !links->gameObject()->activeInHierarchy())
        return;
    const int index = links->FindIntersectingLink(Engine::Input::GetTouch(0).position);
    const auto& info = links->textInfo().linkInfo;
    // A negative index means no link was hit; the size check keeps the lookup inside linkInfo.
    if (index >= 0 && size_t(index) < info.size())
        OpenLink(info[size_t(index)].id);
}

}
