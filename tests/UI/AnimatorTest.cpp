/*
 * Drives one Animator through its whole life in a test scene: a one-shot state, a looping state, a
 * stop and an unknown name. Tweens write straight into the rect, image and canvas group, so the
 * test steps frames and reads those components back.
 */
#include "UI/UIInputScene.h"

#include "Engine/UI/Animator.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::UI;

TEST(AnimatorTest, NamedStatesPlayStopAndReportWhatIsPlaying)
{
    Tests::UIInputScene scene;
    auto* rect = scene.Add("Button", { 0, 0 }, { 200, 200 });
    auto* image = rect->gameObject()->AddComponent<Image>();
    auto* group = rect->gameObject()->AddComponent<CanvasGroup>();
    auto* animator = rect->gameObject()->AddComponent<Animator>();
    animator->AddState("Pop", { Tween::ScaleTo(rect, { 0.5f, 0.5f, 1 }, { 1, 1, 1 }, 0.5f), Tween::Fade(group, 0, 1, 0.5f) });
    animator->AddState("Slide", { Tween::Move(rect, { 0, 0 }, { 300, 0 }, 1), Tween::Rotate(rect, 0, 90, 1),
                                    Tween::Tint(image, Color::white(), Color::black(), 1) },
        Animator::Loop::Repeat);

    animator->Play("Pop");
    EXPECT_TRUE(animator->IsPlaying("Pop"));
    EXPECT_EQ(rect->localScale(), Vector3(0.5f, 0.5f, 1));
    // Six frames make 0.2 s, so each is 1/30 s. Two fifths of the 0.5 s state have passed: scale
    // 0.5 + 0.5 * 0.4 = 0.7, alpha 0.4.
    scene.driver.Step(6); // 0.2 s
    EXPECT_NEAR(rect->localScale().x, 0.7f, 1e-4f);
    EXPECT_NEAR(group->alpha(), 0.4f, 1e-4f);
    scene.driver.Step(15);
    EXPECT_FALSE(animator->isPlaying());
    // A finished one-shot state keeps its name and its exact end values; only isPlaying tells that
    // it is over.
    EXPECT_EQ(animator->currentState(), "Pop");
    EXPECT_EQ(rect->localScale(), Vector3::one());
    EXPECT_EQ(group->alpha(), 1);

    animator->Play("Slide");
    scene.driver.Step(15);
    EXPECT_NEAR(rect->anchoredPosition().x, 150, 1e-2f);
    EXPECT_NEAR(rect->localEulerAngles().z, 45, 1e-2f);
    EXPECT_NEAR(image->color().r, 0.5f, 1e-3f);
    scene.driver.Step(21); // 1.2 s: a looping state starts over
    EXPECT_TRUE(animator->IsPlaying("Slide"));
    EXPECT_NEAR(rect->anchoredPosition().x, 60, 1e-1f);
    animator->Stop();
    const Vector2 frozen = rect->anchoredPosition();
    scene.driver.Step(10);
    // Stop leaves the values where they were, neither rewinding nor jumping to the end.
    EXPECT_EQ(rect->anchoredPosition(), frozen);
    EXPECT_FALSE(animator->IsPlaying("Slide"));

    Tests::LogCapture log;
    animator->Play("Missing");
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_TRUE(log.Contains("no state named Missing"));
}
