/*
 * Activating the popup must show the default screen alone with the content scrolled to its top,
 * and a later switch must swap screens and scroll up again. One test wires a router to three
 * screens under a popup, then drives it through activation, a switch and a null screen.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Tools/Router/PopupSettingScreenRouter.h"
#include "UI/UITestScene.h"

#include <gtest/gtest.h>

using Corvane::Scripts::Tools::Router::PopupSettingScreenRouter;

TEST(PopupSettingScreenRouter, ShowsTheDefaultScreenWhenShownAndOneScreenAtATime)
{
    Tests::UITestScene scene;
    auto* popup = scene.Add("Popup", { 0, 0 }, { 1000, 1600 });
    auto* content = scene.Add("Content", { 0, 0 }, { 1000, 3000 }, popup);
    std::vector<Engine::GameObject*> screens;
    for (const char* name : { "Text", "Colors", "Voice" }) {
        screens.push_back(scene.Add(name, { 0, 0 }, { 1000, 800 }, content)->gameObject());
        screens.back()->SetActive(true);
    }
    // The popup stays inactive until the router has its fields, so the later SetActive(true) opens
    // with everything wired.
    popup->gameObject()->SetActive(false);
    auto* router = popup->gameObject()->AddComponent<PopupSettingScreenRouter>();
    router->popupSettingScreens = { screens[0], screens[1], screens[2] };
    router->defaultScreenForOpening = screens[1];
    router->scrollContainer = content->gameObject();
    // Only y may be reset: 777 has to become 0 while x keeps its 123.
    content->SetPosition({ 123, 777 });

    popup->gameObject()->SetActive(true);
    auto active = [&] {
        std::vector<bool> on;
        for (auto* s : screens)
            on.push_back(s->activeSelf());
        return on;
    };
    EXPECT_EQ(active(), (std::vector<bool> { false, true, false }));
    EXPECT_FLOAT_EQ(content->position().x, 123);
    EXPECT_FLOAT_EQ(content->position().y, 0);

    content->SetPosition({ 123, 400 });
    router->OpenScreen(screens[2]);
    EXPECT_EQ(active(), (std::vector<bool> { false, false, true }));
    EXPECT_FLOAT_EQ(content->position().y, 0);
    // A null screen closes the open one and puts nothing in its place.
    router->OpenScreen(nullptr);
    EXPECT_EQ(active(), (std::vector<bool> { false, false, false }));
}
