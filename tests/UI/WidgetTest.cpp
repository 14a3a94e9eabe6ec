/*
 * Drives buttons, toggles, sliders, drop-downs and input fields, mostly with injected window
 * events, and checks their state and notifications. AddWidget puts a control on the canvas; Press,
 * MoveTo, Release and Tap step the frames that deliver their events, while Type and Key only queue
 * theirs and need a driver step after them. The screen is 540 x 960 at a canvas scale of 0.5, so
 * sizes in layout units are halved in pixels.
 */
#include "UI/UIInputScene.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::UI;

namespace {

// The Image gives the pointer something to hit, and the button tests read the fading colours from
// the control's target graphic. The object hangs from `parent`, or from the canvas root when that
// is null.
template<typename W>
W* AddWidget(Tests::UITestScene& scene, const char* name, Vector2 center, Vector2 size, RectTransform* parent = nullptr)
{
    auto* rect = scene.Add(name, center, size, parent);
    rect->gameObject()->AddComponent<Image>();
    return rect->gameObject()->AddComponent<W>();
}

}

// Both kinds of listener are registered alternately, so the expected list cannot come from
// registration order alone: the layout-bound group runs first, and order holds within a group.
TEST(ButtonTest, LayoutBoundListenersRunFirstThenAddedOnesInOrder)
{
    Tests::UIInputScene scene;
    auto* button = AddWidget<Button>(scene, "Button", { 0, 0 }, { 300, 150 });
    std::vector<std::string> calls;
    button->onClick.AddListener([&] { calls.push_back("added 1"); });
    button->onClick.AddPersistentListener([&] { calls.push_back("layout 1"); });
    const ListenerId second = button->onClick.AddListener([&] { calls.push_back("added 2"); });
    button->onClick.AddPersistentListener([&] { calls.push_back("layout 2"); });
    button->onClick.AddListener([&] { calls.push_back("added 3"); });
    // The id returned by AddListener picks out one listener; those around it keep their order.
    button->onClick.RemoveListener(second);
    scene.Tap(button->rectTransform());
    EXPECT_EQ(calls, (std::vector<std::string> { "layout 1", "layout 2", "added 1", "added 3" }));
    button->onClick.RemoveAllListeners();
    calls.clear();
    scene.Tap(button->rectTransform());
    EXPECT_EQ(calls, (std::vector<std::string> { "layout 1", "layout 2" })); // layout-bound listeners stay
}

TEST(ButtonTest, ClicksOnlyWhenInteractableAndReleasedOverIt)
{
    Tests::UIInputScene scene;
    auto* button = AddWidget<Button>(scene, "Button", { 0, 0 }, { 300, 150 });
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    const Vector2 center = Tests::UIInputScene::CenterOf(button->rectTransform());
    scene.Press(center);
    // The button is 150 pixels wide, so a point 200 to the right of its centre is outside it.
    scene.Release(center + Vector2(200, 0)); // released elsewhere
    EXPECT_EQ(clicks, 0);
    scene.Tap(center);
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    scene.Tap(center);
    // These three frames and the tap's two make 0.17 s, so the fade has ended and the exact colour
    // can be compared.
    scene.driver.Step(3); // the colour fades in 0.1 s
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    EXPECT_EQ(button->targetGraphic()->rendererColor(), button->colors().disabledColor); // the disabled colour shows
    // A press from code is refused just as a tap is.
    button->Press();
    EXPECT_EQ(clicks, 1);

    // The button itself is switched back on, so the refusal that follows comes from the group
    // alone.
    button->SetInteractable(true);
    auto* group = button->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    scene.Tap(center);
    EXPECT_EQ(clicks, 1); // a group above that is not interactable stops it too
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    group->SetInteractable(true);
    scene.Tap(center);
    EXPECT_EQ(clicks, 2);
}

TEST(ButtonTest, PressedColourShowsWhileTheFingerIsDown)
{
    Tests::UIInputScene scene;
    auto* button = AddWidget<Button>(scene, "Button", { 0, 0 }, { 300, 150 });
    const Vector2 center = Tests::UIInputScene::CenterOf(button->rectTransform());
    scene.Press(center);
    scene.driver.Step(5); // the fade takes 0.1 s
    EXPECT_EQ(button->targetGraphic()->rendererColor(), button->colors().pressedColor);
    scene.Release(center);
    scene.driver.Step(5);
    EXPECT_EQ(button->targetGraphic()->rendererColor(), button->colors().normalColor);
}

TEST(ToggleTest, NotifiesOnlyOnARealChange)
{
    Tests::UIInputScene scene;
    auto* toggle = AddWidget<Toggle>(scene, "Toggle", { 0, 0 }, { 200, 200 });
    std::vector<bool> seen;
    // Collects the notified values: the tap gives the first true and the last SetIsOn(true) the
    // second. The repeated true and the silent false between them add nothing, yet the silent
    // false is what makes the last call a real change.
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    scene.Tap(toggle->rectTransform());
    EXPECT_TRUE(toggle->isOn());
    toggle->SetIsOn(true); // no change
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle->isOn());
    toggle->SetIsOn(true);
    EXPECT_EQ(seen, (std::vector<bool> { true, true }));
}

TEST(ToggleTest, AGroupKeepsOneOn)
{
    Tests::UIInputScene scene;
    auto* groupObject = scene.Add("Group", { 0, 0 }, { 900, 300 });
    auto* group = groupObject->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> events;
    for (int i = 0; i < 3; ++i) {
        // Centres are 300 units apart and the toggles 200 wide, so they do not overlap and a tap
        // reaches one of them.
        auto* toggle = AddWidget<Toggle>(scene, ("T" + std::to_string(i)).c_str(), { -300.0f + 300 * i, 0 }, { 200, 200 }, groupObject);
        toggle->SetGroup(group);
        // `i` is captured by value because the loop variable is gone when the listener runs;
        // `events` outlives the loop and is shared by reference.
        toggle->onValueChanged.AddListener([&events, i](bool on) { events.push_back(std::to_string(i) + (on ? " on" : " off")); });
        toggles.push_back(toggle);
    }
    scene.driver.Step();
    EXPECT_TRUE(toggles[0]->isOn()); // none was on: the first is
    // Drops whatever the initial choice reported, so the list below holds the tap's events alone:
    // the old toggle goes off before the new one comes on.
    events.clear();

    scene.Tap(toggles[2]->rectTransform());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(events, (std::vector<std::string> { "0 off", "2 on" }));

    // A tap on a lit toggle would turn it off, but the group refuses this until
    // SetAllowSwitchOff(true) below.
    scene.Tap(toggles[2]->rectTransform()); // the last one on stays on
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(group->ActiveToggles().size(), 1u);

    toggles[1]->SetIsOnWithoutNotify(true); // the group turns the others off without notifying either
    EXPECT_FALSE(toggles[2]->isOn());
    EXPECT_EQ(events.size(), 2u);

    group->SetAllowSwitchOff(true);
    scene.Tap(toggles[1]->rectTransform());
    EXPECT_TRUE(group->ActiveToggles().empty());
}

TEST(SliderTest, ValueChangesNotifyOnlyWhenRealAndWholeNumbersRound)
{
    Tests::UIInputScene scene;
    auto* slider = AddWidget<Slider>(scene, "Slider", { 0, 0 }, { 800, 80 });
    slider->SetMinValue(15);
    slider->SetMaxValue(60);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    EXPECT_EQ(slider->value(), 15); // clamped into the range
    seen.clear();
    // Rounding comes before the comparison: 30.4 becomes 30 and notifies, while 30.2 and 30 match
    // it and do not. The silent 40 changes the value without a report, and 100 is clamped to 60
    // and notifies.
    slider->SetWholeNumbers(true);
    slider->SetValue(30.4f);
    slider->SetValue(30.2f); // rounds to the same value
    slider->SetValue(30);
    slider->SetValueWithoutNotify(40);
    slider->SetValue(100);
    EXPECT_EQ(seen, (std::vector<float> { 30, 60 }));
    EXPECT_EQ(slider->value(), 60);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);
}

TEST(SliderTest, DraggingSetsTheValueAndLiftingReportsPointerUp)
{
    Tests::UIInputScene scene;
    auto* slider = AddWidget<Slider>(scene, "Slider", { 0, 0 }, { 800, 80 });
    auto* fill = RectTransform::Create("Fill", slider->rectTransform());
    // With a size delta of zero the fill is as large as its anchors make it, and the slider moves
    // anchorMax.x to 0.75 for a value of 75.
    fill->SetSizeDelta({});
    slider->SetFillRect(fill);
    slider->SetMaxValue(100);
    slider->SetWholeNumbers(true);
    int changes = 0, ups = 0;
    slider->onValueChanged.AddListener([&](float) { ++changes; });
    slider->onPointerUp.AddListener([&] { ++ups; });
    // The track spans screen x 70 .. 470.
    scene.Press({ 170, 480 });
    // (170 - 70) / 400 = 0.25 of the track, and 0.25 * 100 = 25.
    EXPECT_EQ(slider->value(), 25);
    scene.MoveTo({ 370, 480 });
    EXPECT_EQ(slider->value(), 75);
    EXPECT_EQ(fill->anchorMax().x, 0.75f);
    scene.MoveTo({ 900, 480 }); // beyond the end
    EXPECT_EQ(slider->value(), 100);
    EXPECT_EQ(ups, 0);
    scene.Release({ 900, 480 });
    EXPECT_EQ(ups, 1);
    // The three changes are 25, 75 and 100; lifting at the last point adds none.
    EXPECT_EQ(changes, 3);
}

TEST(DropdownTest, OpeningCreatesTheDropdownListWithATemplateThenOneToggleAnOption)
{
    Tests::UIInputScene scene;
    auto* dropdown = AddWidget<Dropdown>(scene, "Fonts", { 0, 400 }, { 600, 120 });
    auto* caption = scene.Add("Label", { 0, 0 }, { 600, 120 }, dropdown->rectTransform())->gameObject()->AddComponent<Tests::PlainText>();
    dropdown->SetCaptionText(caption);
    // Makes the text part of an item's label. It is set before the tap because the items are built
    // when the list opens.
    dropdown->itemLabelFactory = [](GameObject* item) {
        return RectTransform::Create("Item Label", item)->gameObject()->AddComponent<Tests::PlainText>();
    };
    dropdown->AddOptions(std::vector<std::string> { "<font=\"Andika\\Andika\">Andika", "OpenDyslexic", "Comic" });
    // The silent setter still refreshes the caption.
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(caption->text(), "OpenDyslexic");
    std::vector<int> seen;
    dropdown->onValueChanged.AddListener([&](int v) { seen.push_back(v); });

    scene.Tap(dropdown->rectTransform());
    ASSERT_TRUE(dropdown->IsExpanded());
    GameObject* list = GameObject::Find("Canvas/Fonts/Dropdown List");
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list->GetComponent<ScrollRect>(), nullptr);
    // Inactive objects are included to catch the template, which makes four toggles for three
    // options and puts option n at index n + 1.
    auto toggles = list->GetComponentsInChildren<Toggle>(GameObject::Inactive::Include);
    ASSERT_EQ(toggles.size(), 4u);
    EXPECT_FALSE(toggles[0]->gameObject()->activeSelf()); // the item template
    EXPECT_EQ(toggles[0]->gameObject()->name(), "Item");
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(toggles[size_t(i)]->gameObject()->activeInHierarchy());
        // The value is 1, so the toggle at index 2 is the one that is on.
        EXPECT_EQ(toggles[size_t(i)]->isOn(), i - 1 == 1);
    }
    auto* label = toggles[1]->gameObject()->GetComponentInChildren<Tests::PlainText>();
    EXPECT_EQ(label->text(), "<font=\"Andika\\Andika\">Andika"); // rich text as it stands
    EXPECT_TRUE(seen.empty());

    scene.Tap(toggles[3]->rectTransform()); // the list draws over the page
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(seen, (std::vector<int> { 2 }));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(caption->text(), "Comic");
    // After one more frame the list must be gone from the tree, not merely closed.
    scene.driver.Step();
    EXPECT_EQ(GameObject::Find("Canvas/Fonts/Dropdown List"), nullptr);
}

TEST(DropdownTest, TouchingOutsideClosesTheListWithoutAChange)
{
    Tests::UIInputScene scene;
    auto* dropdown = AddWidget<Dropdown>(scene, "Voices", { 0, 400 }, { 600, 120 });
    // No caption or item label factory is set here; the list opens without them.
    dropdown->AddOptions(std::vector<std::string> { "A", "B" });
    int changes = 0;
    dropdown->onValueChanged.AddListener([&](int) { ++changes; });
    scene.Tap(dropdown->rectTransform());
    ASSERT_TRUE(dropdown->IsExpanded());
    // The drop-down spans y 650 to 710 on the screen, so this touch is far below it.
    scene.Tap(Vector2 { 270, 100 });
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(changes, 0);
}

TEST(DropdownTest, NearTheBottomTheListOpensAbove)
{
    Tests::UIInputScene scene;
    // The centre is at y = 480 - 425 = 55 and the bottom edge at 25, which leaves 25 pixels below.
    // The list's bottom edge therefore has to meet the drop-down's top edge at 85.
    auto* dropdown = AddWidget<Dropdown>(scene, "Low", { 0, -850 }, { 600, 120 });
    dropdown->AddOptions(std::vector<std::string> { "A", "B", "C", "D" });
    scene.Tap(dropdown->rectTransform());
    ASSERT_TRUE(dropdown->IsExpanded());
    auto* list = RectTransform::Of(dropdown->list());
    const auto corners = list->GetWorldCorners();
    EXPECT_GE(corners[0].y, 0);
    EXPECT_NEAR(corners[0].y, dropdown->rectTransform()->GetWorldCorners()[1].y, 1e-3f);
}

// A list too long for either side (a landscape window) stays on the screen and scrolls its items.
TEST(DropdownTest, AListThatFitsNeitherSideTakesTheLargerAndStaysOnTheScreen)
{
    // At 200 the drop-down spans y 550 to 610, with 550 pixels below it and 350 above; at -200 the
    // two are swapped. The allowed list height of 1800 units is 900 pixels, more than either side
    // holds.
    for (const float y : { 200.0f, -200.0f }) {
        Tests::UIInputScene scene;
        auto* dropdown = AddWidget<Dropdown>(scene, "Long", { 0, y }, { 600, 120 });
        dropdown->SetListMaxHeight(1800);
        std::vector<std::string> options;
        for (int i = 0; i < 20; ++i)
            options.push_back("Option " + std::to_string(i));
        dropdown->AddOptions(options);
        scene.Tap(dropdown->rectTransform());
        ASSERT_TRUE(dropdown->IsExpanded());
        auto* list = RectTransform::Of(dropdown->list());
        const auto corners = list->GetWorldCorners();
        const auto own = dropdown->rectTransform()->GetWorldCorners();
        EXPECT_GE(corners[0].y, -1e-3f) << y;
        EXPECT_LE(corners[1].y, 960 + 1e-3f) << y;
        // Above when the drop-down sits low, below when it sits high.
        if (y < 0)
            EXPECT_NEAR(corners[0].y, own[1].y, 1e-3f);
        else
            EXPECT_NEAR(corners[1].y, own[0].y, 1e-3f);
        auto* scroll = dropdown->list()->GetComponent<ScrollRect>();
        ASSERT_NE(scroll, nullptr);
        // The margin of one unit keeps a rounding difference from passing as overflow.
        EXPECT_GT(scroll->content()->rect().height, list->rect().height + 1) << "the items scroll";
    }
}

TEST(DropdownTest, SetWithoutNotifyAndClearOptionsNotifyNothingAndClearingKeepsTheValue)
{
    Tests::UIInputScene scene;
    auto* dropdown = AddWidget<Dropdown>(scene, "Languages", { 0, 0 }, { 600, 120 });
    int changes = 0;
    dropdown->onValueChanged.AddListener([&](int) { ++changes; });
    dropdown->SetValue(3); // no options yet: ignored
    EXPECT_EQ(dropdown->value(), 0);
    dropdown->AddOptions(std::vector<std::string> { "fr", "en", "ja", "de" });
    dropdown->SetValueWithoutNotify(3);
    EXPECT_EQ(dropdown->value(), 3);
    // The value outlives its options: it stays 3 with an empty list, so it cannot be taken for a
    // valid index.
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->value(), 3);
    EXPECT_TRUE(dropdown->options().empty());
    dropdown->AddOptions(std::vector<std::string> { "fr", "en" });
    // With two options 5 becomes 1, which differs from the value held, so this gives the single
    // notification; setting 1 again is no change.
    dropdown->SetValue(5); // clamped to the last option
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(changes, 1);
    dropdown->SetValue(1);
    EXPECT_EQ(changes, 1);
}

TEST(InputFieldTest, NotifiesOnEveryKeystrokeAndEndsTheEdit)
{
    Tests::UIInputScene scene;
    auto* field = AddWidget<InputField>(scene, "Confusion", { 0, 0 }, { 600, 120 });
    auto* shown = scene.Add("Text", { 0, 0 }, { 600, 120 }, field->rectTransform())->gameObject()->AddComponent<Tests::PlainText>();
    // Lets the tap through to the field's own Image.
    shown->SetRaycastTarget(false);
    field->SetTextComponent(shown);
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

    scene.Type("x"); // not focused: ignored
    scene.driver.Step();
    scene.Tap(field->rectTransform());
    EXPECT_TRUE(field->isFocused());
    // One text event with two characters gives two notifications, "b" and then "bé". The Backspace
    // that follows removes the whole é, although it takes two bytes in UTF-8.
    scene.Type("bé");
    scene.driver.Step();
    scene.Key("Backspace");
    scene.driver.Step();
    scene.Type("d");
    scene.driver.Step();
    EXPECT_EQ(changes, (std::vector<std::string> { "b", "bé", "b", "bd" }));
    EXPECT_EQ(shown->text(), "bd");
    scene.Key("Return");
    scene.driver.Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string> { "bd" }));

    scene.Tap(field->rectTransform());
    // The field spans y 450 to 510, so y 50 is outside it. The end is reported even though this
    // edit changed nothing.
    scene.Tap(Vector2 { 270, 50 }); // a press elsewhere ends the edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.size(), 2u);

    scene.Tap(field->rectTransform());
    // The text and Escape are queued for the same frame, so the x has to be handled before the key
    // ends the edit.
    scene.Type("x");
    scene.Key("Escape");
    scene.driver.Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.back(), "bdx"); // Escape keeps what was typed
}

TEST(InputFieldTest, AnIntegerFieldTakesDigitsOnly)
{
    Tests::UIInputScene scene;
    auto* field = AddWidget<InputField>(scene, "Page", { 0, 0 }, { 600, 120 });
    field->SetContentType(InputField::ContentType::IntegerNumber);
    field->ActivateInputField();
    // The text is filtered character by character: the letter and the point are dropped and the
    // digits around them kept, so one bad character does not reject the whole event.
    scene.Type("1a2.3");
    scene.driver.Step();
    EXPECT_EQ(field->text(), "123");
}
