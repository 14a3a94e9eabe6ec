/*
 * Exercises three small UI components in a widget scene and judges them by what they leave behind:
 * an object's active state, a component's presence or a rectangle's size. The button responds to
 * direct calls, while the deactivator and rectifier are checked only after the driver has run
 * frames.
 */
#include "Widgets/WidgetScene.h"

#include "Engine/UI/Image.h"
#include "Scripts/UI/ActivableButton.h"
#include "Scripts/UI/DelayDeactivator.h"
#include "Scripts/UI/ScaleRectifier.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::UI;
using Corvane::Scripts::UI::ActivableButton;
using Corvane::Scripts::UI::DelayDeactivator;
using Corvane::Scripts::UI::ScaleRectifier;

TEST(SmallWidgetsTest, ActivableButtonFlipsItsDisplayAndCloseHidesIt)
{
    Tests::WidgetScene scene;
    auto* button = scene.Add("Crop", { 0, 0 }, { 132, 132 })->gameObject()->AddComponent<ActivableButton>();
    auto* display = scene.Add("Active", { 0, 0 }, { 132, 132 }, RectTransform::Of(button->gameObject()))->gameObject();
    // Starts hidden, so the first Activate has to show it and the second has to hide it.
    display->SetActive(false);
    button->activationDisplay = display->AddComponent<Image>();

    button->Activate();
    EXPECT_TRUE(display->activeSelf());
    button->Activate();
    EXPECT_FALSE(display->activeSelf());
    button->Activate();
    button->CloseButton();
    EXPECT_FALSE(display->activeSelf());
    // Closing an already hidden display must leave it hidden, unlike Activate, which would flip it
    // back on.
    button->CloseButton();
    EXPECT_FALSE(display->activeSelf());
}

TEST(SmallWidgetsTest, DelayDeactivatorHidesItsObjectOnceAfterItsDelay)
{
    Tests::WidgetScene scene;
    auto* object = scene.Add("Hint", { 0, 0 }, { 100, 100 })->gameObject();
    // Kept inactive during setup, so the delay is already 1 when the object is shown.
    object->SetActive(false);
    object->AddComponent<DelayDeactivator>()->delay = 1;
    object->SetActive(true);
    scene.driver.RunFor(0.9);
    EXPECT_TRUE(object->activeSelf());
    // Brings the total to 1.05, just past the delay of 1; at 0.9 the object was still showing.
    scene.driver.RunFor(0.15);
    EXPECT_FALSE(object->activeSelf());
    scene.driver.Step();
    EXPECT_EQ(object->GetComponent<DelayDeactivator>(), nullptr);

    // With the component gone, showing the object again starts no countdown, so it outlasts three
    // times the old delay.
    object->SetActive(true);
    scene.driver.RunFor(3);
    EXPECT_TRUE(object->activeSelf());
}

TEST(SmallWidgetsTest, ScaleRectifierExchangesWidthAndHeight)
{
    Tests::WidgetScene scene;
    auto* frame = scene.Add("Frame", { 0, 0 }, { 400, 300 });
    auto* picture = scene.Add("Picture", { 0, 0 }, { 10, 10 }, frame);
    auto* rectifier = frame->gameObject()->AddComponent<ScaleRectifier>();
    scene.driver.Step();
    // With no target assigned, a frame leaves the picture at 10 by 10.
    EXPECT_EQ(picture->sizeDelta(), Vector2(10, 10));
    rectifier->targetGraphic = picture;
    scene.driver.Step();
    // The 400 by 300 frame gives its height as the picture's width and its width as the height.
    EXPECT_EQ(picture->sizeDelta(), Vector2(300, 400));
}
