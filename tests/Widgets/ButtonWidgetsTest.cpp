/*
 * Checks small widgets (switch, dropdown helpers, button greying, page swiping, timed and
 * translated labels, language cell), each in a fresh scene. A test builds objects, wires the
 * component's fields, acts through direct calls such as Press, Click or OnEndDrag, steps the
 * scene's driver by frames or seconds, then reads back colours, positions and texts. Work spread
 * over frames shows only after those steps, so their counts are part of what is tested. Where a
 * component should find its surroundings ready, its object is inactive during the setup and
 * activated afterwards. The voice speed test also sets the shared LanguageManager instance, which
 * must be in place before the label is read.
 */
#include "Widgets/WidgetScene.h"

#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Tools/Translation/LanguageManager.h"
#include "Scripts/UI/ApplyDisableColorToButtonIconAndLabel.h"
#include "Scripts/UI/CorvaneSwitch.h"
#include "Scripts/UI/DelayActivatorLabel.h"
#include "Scripts/UI/DropDownController.h"
#include "Scripts/UI/DropdownAutoScroll.h"
#include "Scripts/UI/LanguageCellManager.h"
#include "Scripts/UI/ScrollViewFixer.h"
#include "Scripts/UI/VoiceSpeedSliderValueToText.h"
#include "Support/LogCapture.h"
#include "Text/TextFonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::UI;
using Corvane::Scripts::Tools::DelayActivatorLabel;
using Corvane::Scripts::Tools::Translation::LanguageManager;
using Corvane::Scripts::UI::ApplyDisableColorToButtonIconAndLabel;
using Corvane::Scripts::UI::DropDownController;
using Corvane::Scripts::UI::DropdownAutoScroll;
using Corvane::Scripts::UI::LanguageCellManager;
using Corvane::Scripts::UI::ScrollViewFixer;
using Corvane::Scripts::UI::VoiceSpeedSliderValueToText;
using Corvane::UI::CorvaneSwitch;
using Tests::TextFonts;

namespace {

// The text may be left empty for labels that the widget under test fills in itself, such as the
// voice speed label.
TextElement* AddText(GameObject* object, std::string text = {})
{
    auto* element = object->AddComponent<TextElement>();
    element->SetFontRegistry(TextFonts::Registry());
    element->SetFont(TextFonts::Andika);
    element->SetFontSize(40);
    element->SetText(std::move(text));
    return element;
}

// Items are 120 high and the list at most 360, so about three options show at once and a longer
// list has to scroll. The options are named "Option 0" onwards, so a name carries the same
// zero-based number as its index.
Dropdown* AddDropdown(Tests::WidgetScene& scene, int optionCount)
{
    auto* object = scene.Add("Languages", { 0, 0 }, { 600, 120 })->gameObject();
    object->AddComponent<Image>();
    auto* dropdown = object->AddComponent<Dropdown>();
    std::vector<std::string> texts;
    for (int i = 0; i < optionCount; ++i)
        texts.push_back("Option " + std::to_string(i));
    dropdown->AddOptions(texts);
    dropdown->SetItemHeight(120);
    dropdown->SetListMaxHeight(360);
    return dropdown;
}

// Hands the click straight to the object's handlers, with default event data: no pointer position
// or hit test is involved, so the place of the object on screen does not matter.
void Click(GameObject* object)
{
    PointerEventData data;
    EventSystem::Execute<IPointerClickHandler>(object, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

}

TEST(ButtonWidgetsTest, TheSwitchFollowsItsButtonAndSetToggleNotifiesNobody)
{
    Tests::WidgetScene scene;
    auto* rect = scene.Add("Switch", { 0, 0 }, { 160, 80 });
    rect->gameObject()->AddComponent<Image>();
    auto* button = rect->gameObject()->AddComponent<Button>();
    int clicks = 0;
    // Counts real clicks next to the switch's own listener. The count staying at 1 further down
    // shows that SetToggle does not raise the button's event.
    button->onClick.AddPersistentListener([&] { ++clicks; });
    auto* knob = scene.Add("Handle", { -40, 0 }, { 60, 60 }, rect);
    auto* toggle = rect->gameObject()->AddComponent<CorvaneSwitch>();
    toggle->backGround = rect->gameObject();
    toggle->handle = knob->gameObject();
    toggle->handlePosX = -40;

    button->Press();
    EXPECT_TRUE(toggle->IsToggled());
    EXPECT_EQ(clicks, 1);
    // Eight frames are enough for the knob to travel the 80 units from -40 to its mirrored place
    // at 40.
    scene.driver.Step(8);
    EXPECT_FLOAT_EQ(knob->anchoredPosition().x, 40);

    // Setting off and then on makes both calls real changes, as the press left the switch on.
    toggle->SetToggle(false);
    toggle->SetToggle(true);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(toggle->IsToggled());

    // Off, the switch no longer listens.
    rect->gameObject()->SetActive(false);
    // The switch is on here, so one press must leave it off. Had it subscribed a second time on
    // coming back, the press would flip it twice and it would still be on.
    rect->gameObject()->SetActive(true);
    button->Press();
    EXPECT_FALSE(toggle->IsToggled());
    rect->gameObject()->SetActive(false);
    // The event is raised directly on the inactive object. A listener left behind would turn the
    // switch from off to on.
    button->onClick.Invoke();
    EXPECT_FALSE(toggle->IsToggled());
}

TEST(ButtonWidgetsTest, TheDropDownScrollPutsTheSelectedOptionInView)
{
    // The first, a middle and the last option cover both ends of the scroll range.
    for (int chosen : { 0, 4, 9 }) {
        Tests::WidgetScene scene;
        auto* dropdown = AddDropdown(scene, 10);
        dropdown->SetValueWithoutNotify(chosen);
        auto* scroll = dropdown->gameObject()->AddComponent<DropdownAutoScroll>();
        scroll->dropdown = dropdown;
        scene.driver.Step();

        dropdown->Show();
        scene.driver.Step(3);
        // The test gives the component only the dropdown; the scroll view belongs to the opened
        // list, so the component has to pick it up after Show.
        ASSERT_NE(scroll->scrollRect.get(), nullptr);
        // The position is 1 at the top and 0 at the bottom, so ten options divide the range into
        // nine steps: option 0 gives 1, option 4 gives 5/9 or about 0.556, option 9 gives 0.
        EXPECT_NEAR(scroll->scrollRect->verticalNormalizedPosition(), 1 - chosen / 9.0f, 1e-4) << chosen;

        // The chosen item lies inside the list's view.
        auto* view = scroll->scrollRect->viewRect();
        auto toggles = dropdown->list()->GetComponentsInChildren<Toggle>(GameObject::Inactive::Include);
        // Ten options yield eleven toggles because inactive ones are included and the first
        // belongs to no option. Option n is therefore toggle n + 1.
        ASSERT_EQ(toggles.size(), 11u);
        auto* item = toggles[size_t(chosen) + 1]->rectTransform();
        const auto corners = item->GetWorldCorners();
        const auto viewCorners = view->GetWorldCorners();
        // Corner 0 is a bottom corner and corner 1 a top one, so the two checks bound the item
        // from below and above, with half a unit left for rounding.
        EXPECT_GE(corners[0].y, viewCorners[0].y - 0.5f) << chosen;
        EXPECT_LE(corners[1].y, viewCorners[1].y + 0.5f) << chosen;
    }
}

// With one option the fraction chosen / (count - 1) used above would divide by zero, so this test
// compares world corners instead of the normalized position.
TEST(ButtonWidgetsTest, ADropDownWithOneOptionKeepsItsListAtTheTop)
{
    Tests::WidgetScene scene;
    auto* dropdown = AddDropdown(scene, 1);
    auto* scroll = dropdown->gameObject()->AddComponent<DropdownAutoScroll>();
    scroll->dropdown = dropdown;
    scene.driver.Step();
    Click(dropdown->gameObject());
    ASSERT_TRUE(dropdown->IsExpanded());
    scene.driver.Step(3);
    ASSERT_NE(scroll->scrollRect.get(), nullptr);
    // The last toggle is the single option, whatever comes before it in the list.
    auto* item = dropdown->list()->GetComponentsInChildren<Toggle>(GameObject::Inactive::Include).back()->rectTransform();
    auto* content = scroll->scrollRect->content();
    EXPECT_FLOAT_EQ(item->GetWorldCorners()[1].y, content->GetWorldCorners()[1].y);
    EXPECT_FLOAT_EQ(content->GetWorldCorners()[1].y, scroll->scrollRect->viewRect()->GetWorldCorners()[1].y);
}

TEST(ButtonWidgetsTest, DisabledOptionsAreCountedFromZeroAndGreyedWhenTheListOpens)
{
    Tests::WidgetScene scene;
    Tests::LogCapture log;
    auto* dropdown = AddDropdown(scene, 4);
    auto* controller = dropdown->gameObject()->AddComponent<DropDownController>();
    // Set before the list exists, so the controller has to apply it when the list opens.
    controller->indexesToDisable = { 2 };

    Click(dropdown->gameObject());
    ASSERT_TRUE(dropdown->IsExpanded());
    auto toggles = dropdown->list()->GetComponentsInChildren<Toggle>(GameObject::Inactive::Include);
    ASSERT_EQ(toggles.size(), 5u);
    const std::vector<bool> open { true, true, false, true };
    for (size_t option = 0; option < 4; ++option)
        EXPECT_EQ(toggles[option + 1]->interactable(), open[option]) << option;

    // Changes while the list is open show at once, and the same numbering serves the next opening.
    controller->EnableOption(2, true);
    controller->EnableOption("Option 0", false);
    // Option 0 was just disabled by name. Disabling it again by index must not add a second entry,
    // so the list is expected to hold a single 0.
    controller->EnableOption(0, false);
    EXPECT_EQ(controller->indexesToDisable, std::vector<int> { 0 });
    EXPECT_FALSE(toggles[1]->interactable());
    EXPECT_TRUE(toggles[3]->interactable());

    // The nearest invalid values on each side of the valid range 0 to 3.
    for (int bad : { -1, 4 }) {
        controller->EnableOption(bad, false);
        EXPECT_EQ(controller->indexesToDisable, std::vector<int> { 0 });
    }
    controller->EnableOption("No such option", false);
    EXPECT_EQ(controller->indexesToDisable, std::vector<int> { 0 });
    // One line for each refused call: index -1, index 4 and the unknown name. The repeated
    // disabling of option 0 logs nothing.
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(log.Contains("Index out of range -> ignored!"));

    dropdown->Hide();
    scene.driver.Step();
    Click(dropdown->gameObject());
    // Fetched again because the earlier pointers belong to the list that was closed.
    toggles = dropdown->list()->GetComponentsInChildren<Toggle>(GameObject::Inactive::Include);
    ASSERT_EQ(toggles.size(), 5u);
    // Option 0 is toggle 1 and option 1 is toggle 2. Numbering shifted up by one would grey option
    // 1 instead, and the second check would catch it.
    EXPECT_FALSE(toggles[1]->interactable());
    EXPECT_TRUE(toggles[2]->interactable());
}

TEST(ButtonWidgetsTest, AButtonThatCannotBeUsedGreysItsIconAndLabel)
{
    Tests::WidgetScene scene;
    auto* rect = scene.Add("Export", { 0, 0 }, { 200, 200 });
    rect->gameObject()->AddComponent<Image>();
    auto* button = rect->gameObject()->AddComponent<Button>();
    // Inactive until the icon, label and their colours are in place, so the component first
    // becomes active with the colours it must later restore.
    rect->gameObject()->SetActive(false);
    auto* icon = scene.Add("icon", { 0, 0 }, { 100, 100 }, rect);
    auto* iconImage = icon->gameObject()->AddComponent<Image>();
    const Color iconColor = Color::FromBytes(15, 41, 124);
    const Color textColor = Color::FromBytes(2, 17, 64);
    iconImage->SetColor(iconColor);
    // The label sits under the icon, not directly under the button, so looking only at the
    // button's immediate children would miss it.
    auto* label = AddText(scene.Add("Label", { 0, -80 }, { 200, 60 }, icon)->gameObject(), "Export");
    label->SetColor(textColor);
    rect->gameObject()->AddComponent<ApplyDisableColorToButtonIconAndLabel>();
    rect->gameObject()->SetActive(true);

    const Color disabled = button->colors().disabledColor;
    button->SetInteractable(false);
    scene.driver.Step();
    EXPECT_EQ(iconImage->color(), disabled);
    EXPECT_EQ(label->color(), disabled);

    // Icon and label started with different colours, so restoring one colour to both would fail.
    button->SetInteractable(true);
    scene.driver.Step();
    EXPECT_EQ(iconImage->color(), iconColor);
    EXPECT_EQ(label->color(), textColor);
}

TEST(ButtonWidgetsTest, ASwipeSnapsThePagesThirtyAFrame)
{
    Tests::WidgetScene scene;
    auto* view = scene.Add("Pages", { 0, 0 }, { 556, 800 });
    auto* content = scene.Add("Content", { 0, 0 }, { 1800, 800 }, view);
    // Anchored to the view's left edge with the pivot on the left, the content's offsetMin.x is
    // its scroll position, and going to a later page makes it more negative.
    content->SetAnchors({ 0, 0 }, { 0, 1 });
    content->SetPivot({ 0, 0.5f });
    content->SetOffsetMin({ 0, 0 });
    content->SetOffsetMax({ 1800, 0 });
    // Page centres lie at 300, 900 and 1500. Centring one in the 556 wide view puts the content at
    // 278 minus the centre: -22, -622 and -1222.
    for (int i = 0; i < 3; ++i)
        scene.Add("Page", { 300.0f + 600 * i, 0 }, { 556, 800 }, content);
    view->gameObject()->SetActive(false);
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    auto* fixer = view->gameObject()->AddComponent<ScrollViewFixer>();
    view->gameObject()->SetActive(true);
    ASSERT_EQ(fixer->content.get(), content);

    // Only the end of the drag is delivered, so the content is not moved by the swipe itself; the
    // fixer sees just the press and release points.
    auto swipe = [&](Vector2 from, Vector2 to) {
        PointerEventData data;
        data.pressPosition = from;
        data.position = to;
        fixer->OnEndDrag(data);
    };
    auto left = [&] { return content->offsetMin().x; };

    // Page 0 sits at -(300 - 278) = -22. A swipe to the right there keeps page 0 and puts it straight back.
    content->SetOffsetMin({ 40, content->offsetMin().y });
    swipe({ 100, 100 }, { 200, 110 });
    EXPECT_EQ(fixer->currentIndex, 0);
    // No frame has been stepped, and 40 to -22 is 62 units, so this is a direct placement and not
    // a slide of 30 a frame.
    EXPECT_FLOAT_EQ(left(), -22);

    // A swipe to the left goes to page 1, at -(900 - 278): 30 a frame, then exactly there.
    swipe({ 300, 100 }, { 100, 120 });
    EXPECT_EQ(fixer->currentIndex, 1);
    // The first 30 units are applied within OnEndDrag: -22 - 30 = -52. Eighteen frames then add
    // 540 to reach -592, and one more reaches -622.
    EXPECT_FLOAT_EQ(left(), -52);
    scene.driver.Step(18);
    EXPECT_FLOAT_EQ(left(), -592);
    scene.driver.Step();
    EXPECT_FLOAT_EQ(left(), -622);
    // Further frames must not carry the content past the page.
    scene.driver.Step(2);
    EXPECT_FLOAT_EQ(left(), -622);

    // Past the last page the index stays; a mainly vertical swipe keeps the page.
    swipe({ 300, 100 }, { 100, 100 });
    scene.driver.Step(30);
    swipe({ 300, 100 }, { 100, 100 });
    scene.driver.Step(30);
    EXPECT_EQ(fixer->currentIndex, 2);
    EXPECT_FLOAT_EQ(left(), -1222);
    swipe({ 100, 100 }, { 120, 400 });
    EXPECT_EQ(fixer->currentIndex, 2);
    // A press and release at the same point has no direction and must keep the page too.
    swipe({ 100, 100 }, { 100, 100 });
    EXPECT_EQ(fixer->currentIndex, 2);

    // A swipe back during a slide: only the new slide runs.
    swipe({ 100, 100 }, { 300, 100 });
    // The slide towards page 1 is still under way, four steps or 120 units from page 2, when the
    // opposite swipe arrives. If it kept running, the two would pull the content in opposite
    // directions.
    scene.driver.Step(3);
    swipe({ 300, 100 }, { 100, 100 });
    scene.driver.Step(30);
    EXPECT_EQ(fixer->currentIndex, 2);
    EXPECT_FLOAT_EQ(left(), -1222);
}

TEST(ButtonWidgetsTest, TheVoiceSpeedLabelNamesTheSpeedInTheUILanguage)
{
    Tests::WidgetScene scene;
    auto* manager = GameObject::Create("Languages")->AddComponent<LanguageManager>();
    LanguageManager::instance.Set(manager);
    // The table is filled by hand, with the English names as keys, so the expected texts do not
    // depend on loaded translations.
    manager->textTable = std::unordered_map<std::string, std::string> {
        { "Very slow", "Très lente" }, { "Slow", "Lente" }, { "Normal", "Normale" }, { "Fast", "Rapide" }, { "Very fast", "Très rapide" }
    };

    auto* sliderObject = scene.Add("Speed", { 0, 0 }, { 600, 60 })->gameObject();
    auto* slider = sliderObject->AddComponent<Slider>();
    slider->SetMinValue(0);
    slider->SetMaxValue(6);
    auto* labelObject = scene.Add("SpeedLabel", { 0, 100 }, { 600, 60 })->gameObject();
    AddText(labelObject);
    auto* label = labelObject->AddComponent<VoiceSpeedSliderValueToText>();
    label->slider = slider;

    // Values 1 to 5 name the speeds, while 0 and 6 fall outside and show the normal speed. 5.9
    // must still read as 5: the fraction is dropped, since rounding to 6 would show "Normale".
    const std::vector<std::pair<float, std::string>> cases {
        { 0, "Normal" }, { 1, "Très lente" }, { 2, "Lente" }, { 3, "Normale" }, { 4, "Rapide" }, { 5, "Très rapide" },
        { 5.9f, "Très rapide" }, { 6, "Normal" },
    };
    for (const auto& [value, shown] : cases) {
        slider->SetValue(value);
        scene.driver.Step();
        EXPECT_EQ(labelObject->GetComponent<TextElement>()->text(), shown) << value;
    }
}

TEST(ButtonWidgetsTest, TheTimedLabelHidesThreeSecondsAfterTheLastChange)
{
    Tests::WidgetScene scene;
    auto* popup = scene.Add("Popup", { 0, 0 }, { 400, 100 })->gameObject();
    auto* watched = AddText(scene.Add("Translation", { 0, 200 }, { 400, 100 })->gameObject(), "Hello");
    auto* holder = scene.Add("Holder", { 0, 0 }, { 10, 10 })->gameObject();
    holder->SetActive(false);
    auto* timer = holder->AddComponent<DelayActivatorLabel>();
    timer->popupLabel = popup;
    timer->translationLabel = watched;
    holder->SetActive(true);

    // The text changes at 2 s. At 4.9 s the popup still shows, though 3 s have passed since the
    // start, so the change restarted the wait; at 5.1 s, 3.1 s after the change, it is gone.
    scene.driver.RunFor(2);
    watched->SetText("Bonjour");
    scene.driver.RunFor(2.9);
    EXPECT_TRUE(popup->activeSelf());
    scene.driver.RunFor(0.2);
    EXPECT_FALSE(popup->activeSelf());
}

TEST(ButtonWidgetsTest, ALanguageCellShowsWhetherItIsChosen)
{
    Tests::WidgetScene scene;
    auto* cellObject = scene.Add("French", { 0, 0 }, { 600, 132 })->gameObject();
    auto* toggle = cellObject->AddComponent<Toggle>();
    // The frame and the mark nested in it are not handed to the cell, which must reach them
    // through its own objects, so this nesting matters.
    auto* frame = scene.Add("Frame", { 0, 0 }, { 600, 132 }, RectTransform::Of(cellObject))->gameObject()->AddComponent<Image>();
    auto* mark = scene.Add("Check", { 250, 0 }, { 60, 60 }, frame->rectTransform())->gameObject()->AddComponent<Image>();
    auto* cell = cellObject->AddComponent<LanguageCellManager>();
    cell->toggle = toggle;
    cell->label = AddText(scene.Add("Label", { 0, 0 }, { 400, 100 }, RectTransform::Of(cellObject))->gameObject());
    cell->language = "French";
    cell->SetText("Français");
    EXPECT_EQ(cell->label->text(), "Français");

    // Called directly, without going through the toggle. Chosen means dark mark and label on a
    // white frame; not chosen reverses this to white on a dark frame, whose blue is not the one
    // used for the chosen text.
    cell->OnClick(true);
    EXPECT_EQ(frame->color(), Color::white());
    EXPECT_EQ(mark->color(), Color::FromBytes(15, 41, 124));
    EXPECT_EQ(cell->label->color(), Color::FromBytes(15, 41, 124));
    cell->OnClick(false);
    EXPECT_EQ(frame->color(), Color::FromBytes(2, 17, 64));
    EXPECT_EQ(mark->color(), Color::white());
    EXPECT_EQ(cell->label->color(), Color::white());
}
