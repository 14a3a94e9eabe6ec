/*
 * Sends taps, drags and held presses through a UI scene and checks who reacts. One test lets a
 * listener throw and looks for the rest of the frame still running; the next runs six kinds of
 * widget against three ways of blocking them, first blocked, then usable; the last blocks a button
 * in the middle of a press. The helpers pair each widget with its own check for having reacted, so
 * that one loop can serve all kinds.
 */
#include "UI/UIInputScene.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Scrollbar.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using namespace Engine;
using namespace Engine::UI;

namespace {

class Counter : public Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

}

TEST(EventSystemTest, AThrowingClickListenerIsLoggedAndTheFrameGoesOn)
{
    Tests::LogCapture log;
    Tests::UIInputScene scene;
    auto* rect = scene.Add("Button", { 0, 0 }, { 300, 150 });
    auto* image = rect->gameObject()->AddComponent<Image>();
    auto* button = rect->gameObject()->AddComponent<Button>();
    button->SetTransition(Selectable::Transition::None);
    // Added before the listener that paints the image: the throwing one runs first, so a black
    // image proves that the call went on to the next listener.
    button->onClick.AddListener([] { throw std::runtime_error("boom"); });
    button->onClick.AddListener([image] { image->SetColor(Color::black()); });
    auto* later = GameObject::Create("Later")->AddComponent<Counter>();
    scene.driver.Step();
    const int updates = later->updates;
    const int drawn = scene.ui.framesDrawn();

    scene.Tap(rect);
    EXPECT_EQ(image->color(), Color::black()); // the next listener still ran
    // A tap takes two frames, the press and the release, hence one update for each.
    EXPECT_EQ(later->updates, updates + 2);
    EXPECT_GT(scene.ui.framesDrawn(), drawn);
    EXPECT_TRUE(log.Contains("A listener of a UI event threw during OnPointerClick of Canvas/Button (Engine::UI::Button): boom"))
        << log.Joined();
}

namespace {

enum class Block { None, OwnFlag, CanvasGroupAbove, ComponentDisabled };

// A widget under test: the part that can be blocked, and a check for having reacted. The check's
// closure holds whatever it compares with, because the factory that made it has returned by then.
struct Widget {
    Selectable* selectable = nullptr;
    std::function<bool()> reacted;
};

template<typename W>
W* AddWidget(Tests::UITestScene& scene, RectTransform* parent)
{
    auto* rect = scene.Add("Widget", { 0, 0 }, { 800, 120 }, parent);
    rect->gameObject()->AddComponent<Image>();
    return rect->gameObject()->AddComponent<W>();
}

// Blocks with true and unblocks with false through the same switch, so the two halves of the test
// differ in nothing else.
void Apply(Block block, Widget& widget, CanvasGroup* group, bool blocked)
{
    switch (block) {
    case Block::None: break;
    case Block::OwnFlag: widget.selectable->SetInteractable(!blocked); break;
    case Block::CanvasGroupAbove: group->SetInteractable(!blocked); break;
    case Block::ComponentDisabled: widget.selectable->SetEnabled(!blocked); break;
    }
}

}

TEST(EventSystemTest, AWidgetThatCannotBeUsedGetsNoPointerEvents)
{
    struct Kind {
        const char* name;
        std::function<Widget(Tests::UITestScene&, RectTransform*)> make;
    };
    const Kind kinds[] = {
        { "button", [](Tests::UITestScene& s, RectTransform* p) {
             auto* w = AddWidget<Button>(s, p);
             // Shared ownership: the listener and the check both outlive this lambda, so a local
             // counter would be gone when the click comes.
             auto clicks = std::make_shared<int>(0);
             w->onClick.AddListener([clicks] { ++*clicks; });
             return Widget { w, [clicks] { return *clicks > 0; } };
         } },
        { "toggle", [](Tests::UITestScene& s, RectTransform* p) {
             auto* w = AddWidget<Toggle>(s, p);
             const bool was = w->isOn();
             return Widget { w, [w, was] { return w->isOn() != was; } };
         } },
        { "slider", [](Tests::UITestScene& s, RectTransform* p) {
             auto* w = AddWidget<Slider>(s, p);
             return Widget { w, [w] { return w->value() != 0; } };
         } },
        { "scroll bar", [](Tests::UITestScene& s, RectTransform* p) {
             auto* w = AddWidget<Scrollbar>(s, p);
             return Widget { w, [w] { return w->value() != 0; } };
         } },
        { "drop-down", [](Tests::UITestScene& s, RectTransform* p) {
             auto* w = AddWidget<Dropdown>(s, p);
             return Widget { w, [w] { return w->IsExpanded(); } };
         } },
        { "input field", [](Tests::UITestScene& s, RectTransform* p) {
             auto* w = AddWidget<InputField>(s, p);
             return Widget { w, [w] { return w->isFocused(); } };
         } },
    };
    for (const Kind& kind : kinds) {
        for (Block block : { Block::OwnFlag, Block::CanvasGroupAbove, Block::ComponentDisabled }) {
            // A new scene for each of the 18 combinations (6 kinds, 3 blocks), so no value or
            // focus carries over from the one before.
            Tests::UIInputScene scene;
            auto* panel = scene.Add("Panel", { 0, 0 }, { 1080, 1920 });
            auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
            Widget widget = kind.make(scene, panel);
            scene.driver.Step();
            const Vector2 at = Tests::UIInputScene::CenterOf(widget.selectable->rectTransform()) + Vector2(100, 0);
            const std::string label = std::string(kind.name) + " / case " + std::to_string(int(block));

            Apply(block, widget, group, true);
            // A drag this short has to count as a click for the button and the toggle, and still
            // change the value of the slider and the scroll bar.
            scene.Drag(at, at + Vector2(20, 0), 2);
            EXPECT_FALSE(widget.reacted()) << label;

            Apply(block, widget, group, false);
            scene.Drag(at, at + Vector2(20, 0), 2);
            EXPECT_TRUE(widget.reacted()) << label; // the same gesture works once it can be used
        }
    }
}

TEST(EventSystemTest, APressHeldWhenTheWidgetTurnsNonInteractableEnds)
{
    Tests::UIInputScene scene;
    auto* rect = scene.Add("Button", { 0, 0 }, { 300, 150 });
    rect->gameObject()->AddComponent<Image>();
    auto* button = rect->gameObject()->AddComponent<Button>();
    const Vector2 center = Tests::UIInputScene::CenterOf(rect);
    scene.Press(center);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    // The button is blocked while the pointer is still down and so misses the release. Unless
    // blocking itself drops the press, making it usable again would show it as Pressed with
    // nothing held.
    button->SetInteractable(false);
    scene.Release(center); // the release no longer reaches it
    button->SetInteractable(true);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);
}
