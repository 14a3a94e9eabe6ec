// The reading-settings popup on the result pages: every control shows its change on the page at once and writes
// it through the settings store; the popup reads itself back from the store, acts on the page in use, survives a
// restart, sends one settings PUT for a burst of changes, and never refreshes every frame for ever.

#include "Settings/PopupSettingsFixture.h"

#include "Language/FontBundleServer.h"

#include "Engine/Render/Screen.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Platform/Preferences/IPreferences.h"
#include "Scene/LayoutHelpers.h"
#include "Engine/UI/Selectable.h"
#include "Scripts/Tools/Rendering/GradientColoring.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

using namespace Tests;

namespace {

// The sentence contains b, d, p, q, u and n, so the groups used below, such as "b d" and "p q",
// find letters to mark.
constexpr const char* kText = "Le bébé boude dans le bain de papa quand il pleut";

// The page's adapted text carries marks (the element itself loses them to the bands drawn under it).
bool Marked()
{
    // True as soon as one mark is present, whichever group it belongs to. The check for removed
    // groups therefore needs both "b d" and "p q" switched off first.
    return Corvane::Scripts::Tools::Rendering::RenderedTextManager::instance->adaptedText.find("<style=confusion:") != std::string::npos;
}

struct PopupSettingsTest : PopupSettingsFixture { };

}

// The controls are worked one after another on a single open popup. The check runs twice, directly
// after the action and again after two frames, so a change that shows at once but is then
// overwritten by the popup's own refresh fails too.
TEST_F(PopupSettingsTest, EachControlChangesTheShownTextAtOnceAndWritesItsSetting)
{
    OpenPopup(kText);
    auto* popup = Popup();
    ASSERT_TRUE(portrait->PopupSettings->activeInHierarchy());
    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<void()> check;
    };
    // The order matters for the last three cases: "b d" is typed, "p q" is added to it, then both
    // are taken away. The slider cases call Release after SetValue because moving a slider shows
    // the value and letting go saves it.
    const Case cases[] {
        { "font", [&] { popup->fontDropdown->SetValue(1); },
            [&] {
                // Entry 1 of the font list is the Atkinson font. The built text must begin with
                // its tag, so position 0 is asked for rather than mere presence.
                EXPECT_EQ(Built().rfind("<font=\"Atkinson Hyperlegible\\Atkinson Hyperlegible\">", 0), 0u) << Built();
                EXPECT_EQ(store->GetIntAppDataValueFromKey("fontID"), 1);
            } },
        { "size", [&] { popup->fontSizeSlider->SetValue(44); Release(popup->fontSizeSlider.get()); },
            [&] { EXPECT_EQ(Text().fontSize(), 44); } },
        { "letter spacing", [&] { popup->charSpacingSlider->SetValue(80); Release(popup->charSpacingSlider.get()); },
            [&] { EXPECT_EQ(Text().characterSpacing(), 80); } },
        { "word spacing", [&] { popup->wordSpacingSlider->SetValue(10); Release(popup->wordSpacingSlider.get()); },
            [&] { EXPECT_EQ(Text().wordSpacing(), 10); } },
        { "line spacing", [&] { popup->lineSpacingSlider->SetValue(90); Release(popup->lineSpacingSlider.get()); },
            [&] { EXPECT_EQ(Text().lineSpacing(), 90); } },
        { "dark theme", [&] { popup->colorToggles[5]->background->SetIsOn(true); },
            [&] {
                EXPECT_EQ(Text().color(), Engine::Color::white());
                EXPECT_EQ(portrait->textBackground->color(), Engine::Color::black());
                // The store keeps colours as six digits without a leading #. The sign appears in
                // the settings sent to the server, as the burst test below shows.
                EXPECT_EQ(Setting("backgroundColor"), "000000");
                EXPECT_EQ(Setting("fontColor"), "FFFFFF");
                EXPECT_TRUE(store->GetBoolAppDataValueFromKey("backgroundIsDark"));
                // The themes exclude one another: choosing toggle 5 has to switch toggle 0 off.
                EXPECT_FALSE(popup->colorToggles[0]->background->isOn());
            } },
        { "group typed", [&] { popup->confusionInputField->SetText("b d"); },
            [&] {
                EXPECT_TRUE(Marked());
                EXPECT_EQ(Setting("confusion"), "b d");
                // Typing and tapping are two ways to the same setting, so a group typed into the
                // field must switch on its cell.
                EXPECT_TRUE(Cell("b d")->isOn());
            } },
        { "group chosen", [&] { Cell("p q")->SetIsOn(true); },
            [&] {
                // The new group goes after the stored one with a blank between: "b d" and "p q"
                // give "b d p q". The input field has to follow, although the change came from a
                // cell.
                EXPECT_EQ(Setting("confusion"), "b d p q");
                EXPECT_EQ(popup->confusionInputField->text(), "b d p q");
            } },
        { "groups removed", [&] { Cell("b d")->SetIsOn(false); Cell("p q")->SetIsOn(false); },
            [&] {
                EXPECT_FALSE(Marked());
                // Removing both groups must leave no stray blank behind, or the field would not
                // equal "".
                EXPECT_EQ(popup->confusionInputField->text(), "");
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        c.check();
        // The next frames' check finds the popup agreeing with the store: nothing is undone.
        driver->Step(2);
        c.check();
    }
}

TEST_F(PopupSettingsTest, DraggingASliderFollowsTheFingerInMemoryAndReleasingSavesIt)
{
    OpenPopup(kText);
    auto* slider = Popup()->fontSizeSlider.get();
    // A frame runs after each value, so the text is seen to follow the slider at 34, 40 and 47 and
    // not just at the end.
    for (int value : { 34, 40, 47 }) {
        slider->SetValue(static_cast<float>(value));
        driver->Step();
        EXPECT_EQ(Text().fontSize(), value);
    }
    // The preferences are read directly, past the settings store, because the store may already
    // hold the dragged value in memory. They still give 30 although the text is drawn at 47; the
    // release below is what carries 47 there.
    EXPECT_EQ(Platform::PlatformServices::Preferences().GetInt("fontSize"), 30);
    Release(slider);
    EXPECT_EQ(Platform::PlatformServices::Preferences().GetInt("fontSize"), 47);
}

// At most one gradient is chosen at a time. Clicking another button moves the choice, and clicking
// the chosen one again clears it. The test goes through Red, Pink, then Pink again, and follows
// the component, the selection frames and the stored name.
TEST_F(PopupSettingsTest, TheGradientButtonsTurnItOnAndASecondClickTurnsItOff)
{
    OpenPopup(kText);
    auto* popup = Popup();
    auto* gradient = Text().gameObject()->GetComponent<Corvane::Scripts::UI::GradientColoring>();
    // activeSelf reads the frame's own flag, whatever the state of the objects above it. Button 0
    // is Red and button 1 is Pink.
    auto frame = [&](int button) { return popup->gradientButtons[button]->FindChild("SelectionFrame")->activeSelf(); };
    Tap("Screen_Resultat/PopupSettings/Panel/Scroll/Content/RedGradientButton");
    driver->Step(2);
    EXPECT_TRUE(gradient->enabled());
    EXPECT_TRUE(frame(0));
    EXPECT_FALSE(frame(1));
    popup->OnGradientClick("Pink");
    driver->Step(2);
    EXPECT_EQ(Setting("gradientColorName"), "Pink");
    EXPECT_FALSE(frame(0));
    EXPECT_TRUE(frame(1));
    popup->OnGradientClick("Pink");
    driver->Step(2);
    EXPECT_FALSE(gradient->enabled());
    EXPECT_FALSE(frame(0) || frame(1));
    // Switching off also empties the stored name, so no gradient counts as chosen afterwards.
    EXPECT_EQ(Setting("gradientColorName"), "");
}

// The values go into the store before the popup opens, so what the controls show must have been
// read on opening and not left over from a change made through them.
TEST_F(PopupSettingsTest, OpeningShowsTheStoredSettingsAndTheCellsOfTheStoredGroups)
{
    store->EditAppData("fontSize", int32_t(52));
    store->EditAppData("fontID", int32_t(4));
    store->EditAppData("confusion", "b d p q");
    store->EditAppData("backgroundColor", "000A66");
    store->EditAppData("fontColor", "FFFFFF");
    OpenPopup(kText);
    auto* popup = Popup();
    EXPECT_EQ(popup->fontSizeSlider->value(), 52);
    EXPECT_EQ(popup->fontDropdown->value(), 4);
    EXPECT_EQ(popup->confusionInputField->text(), "b d p q");
    // White letters alone do not identify this theme, since toggle 5 pairs them with a black
    // background. The stored background 000A66 is what singles out toggle 6.
    EXPECT_TRUE(popup->colorToggles[6]->background->isOn());
    EXPECT_FALSE(popup->colorToggles[0]->background->isOn());
    EXPECT_TRUE(Cell("b d")->isOn());
    EXPECT_TRUE(Cell("p q")->isOn());
    EXPECT_FALSE(Cell("n m")->isOn());
    // Each font's name is drawn in that font.
    const auto& options = popup->fontDropdown->options();
    // An ASSERT, because entries 0 and 7 are read next and a shorter list would be read past its
    // end.
    ASSERT_EQ(options.size(), 9u);
    EXPECT_EQ(options[0].text, "<font=\"Andika\\Andika\">Andika");
    EXPECT_EQ(options[7].text, "<font=\"EcritureB\\EcritureB\"><size=150%>EcritureB");
}

TEST_F(PopupSettingsTest, ThePopupOfTheLandscapePageChangesThatPageAndOffersTheFontsOfItsText)
{
    // The Arabic font is on the device: no missing-font popup covers the page.
    Tests::FontBundleServer::Install("notosansarabic");
    // Set before the text is shown, so that the page and later the popup's font list take the text
    // for Arabic.
    store->EditAppData("sourceLanguageCode", "ar");
    ShowNewText("مرحبا بالعالم");
    portrait->SwitchFromAngle();
    driver->Step(2);
    ASSERT_TRUE(landscape->gameObject()->activeInHierarchy());
    // The text is already on the page, so an empty one is passed along with the page whose popup
    // is to open.
    OpenPopup("", landscape);
    auto* popup = Popup(landscape);
    ASSERT_TRUE(landscape->PopupSettings->activeInHierarchy());
    // The setting holds the name of another key, the one under which the font index for this
    // script is stored. The last checks of this test read that key.
    EXPECT_EQ(Setting("actualFontScript"), "ArabFontID");
    ASSERT_EQ(popup->fontDropdown->options().size(), 1u);
    // A downloaded script's font may be missing: its name is shown in the UI font.
    EXPECT_EQ(popup->fontDropdown->options()[0].text, "NotoSansArabic-Regular");

    // The two indexes differ on purpose. After font 0 is chosen, ArabFontID must have gone from 3
    // to 0 while fontID still reads 5, which shows that the choice went to the key of the text's
    // script and left the other untouched.
    store->EditAppData("fontID", int32_t(5));
    store->EditAppData("ArabFontID", int32_t(3));
    popup->fontSizeSlider->SetValue(61);
    Release(popup->fontSizeSlider.get());
    EXPECT_EQ(Text(landscape).fontSize(), 61);
    popup->OnFontChange(0);
    EXPECT_EQ(store->GetIntAppDataValueFromKey("ArabFontID"), 0);
    EXPECT_EQ(store->GetIntAppDataValueFromKey("fontID"), 5);
}

// The popup picks the font list by the language of the text being shown: the source language
// normally, the target language while the translation is shown. Where that language is "auto", the
// interface language decides.
TEST_F(PopupSettingsTest, TheFontListFollowsTheShownTextsLanguageAndAutoStandsForTheUILanguage)
{
    struct Case {
        const char* source;
        const char* target;
        bool translationShown;
        const char* uiLanguage;
        const char* script;
    };
    // In the second row the source "ja" wins over a French interface. In the last row the
    // translation is shown and its target is "auto", so the Japanese interface decides and the
    // French source plays no part.
    const Case cases[] {
        { "fr", "auto", false, "French", "fontID" },
        { "ja", "auto", false, "French", "JapnFontID" },
        { "auto", "auto", false, "Japanese", "JapnFontID" },
        { "auto", "auto", false, "French", "fontID" },
        { "fr", "ar", true, "French", "ArabFontID" },
        { "fr", "auto", true, "Japanese", "JapnFontID" },
    };
    // The Arabic font is on the device: no missing-font popup covers the page.
    Tests::FontBundleServer::Install("notosansarabic");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " / " + c.target + (c.translationShown ? " shown" : "") + " under " + c.uiLanguage);
        language->SwitchTranslationTo(c.uiLanguage);
        store->EditAppData("sourceLanguageCode", std::string(c.source));
        store->EditAppData("targetLanguageCode", std::string(c.target));
        ShowNewText(kText);
        // These two objects tell which text is shown. They are set after the new text and before
        // the popup opens, so the popup finds them in the state the row describes.
        portrait->translationOn->SetActive(c.translationShown);
        portrait->translationOff->SetActive(!c.translationShown);
        OpenPopup("", portrait);
        EXPECT_EQ(Setting("actualFontScript"), c.script);
        // Closed after each row so that the next one opens the popup afresh and the script is
        // worked out again.
        Popup()->ClosePopup();
        driver->Step();
    }
}

// While open, the popup compares its controls with the store and refreshes on a difference. Here
// the dropdown is made to differ from the stored font. With a Japanese interface that must not
// count, so the cell survives and the dropdown stays at 3.
TEST_F(PopupSettingsTest, WithAJapaneseInterfaceTheFontListTakesNoPartInTheCheck)
{
    language->SwitchTranslationTo("Japanese");
    store->EditAppData("language", "Japanese");
    OpenPopup(kText);
    driver->Step(2);
    // A full refresh would replace the cells, so holding on to one of them reveals it. The pointer
    // is weak so that it does not keep the cell alive itself.
    Engine::WeakPtr<Engine::GameObject> cell(Popup()->confusionCellsRoot->gameObject()->GetChild(0));
    // Without notification the dropdown moves but nothing is written, which leaves it at odds with
    // the store.
    Popup()->fontDropdown->SetValueWithoutNotify(3);
    driver->Step(3);
    EXPECT_TRUE(cell && !cell->isDestroyed());
    EXPECT_EQ(Popup()->fontDropdown->value(), 3);
}

// A value that no control can represent would differ from the store for ever, and comparing the
// two naively would refresh the popup in each frame. The rows try such values both stored before
// opening and changed while the popup is open.
TEST_F(PopupSettingsTest, AStoredValueThePopupCannotShowDoesNotRefreshItEveryFrame)
{
    struct Case {
        const char* name;
        std::function<void()> beforeOpening;
        std::function<void()> whileOpen;
    };
    const Case cases[] {
        { "a colour pair no theme has", [] {}, [&] { store->EditAppData("backgroundColor", "123456"); } },
        { "a font request left in the store", [] {}, [&] { store->EditAppData("languageFontToDownload", "ar"); } },
        { "a font index past the list", [&] { store->EditAppData("fontID", int32_t(99)); }, [] {} },
        { "a size past the slider", [&] { store->EditAppData("fontSize", int32_t(500)); }, [] {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.beforeOpening();
        OpenPopup(kText);
        c.whileOpen();
        // These frames leave room for the refresh that the change itself may rightly cause. The
        // cell is picked up afterwards, so just the refreshes that follow count against it.
        driver->Step(2);
        // A full refresh builds the cells again: the same cell living on shows that none ran.
        Engine::WeakPtr<Engine::GameObject> cell(Cell("b d")->gameObject());
        driver->Step(5);
        EXPECT_TRUE(cell && !cell->isDestroyed());
        Popup()->ClosePopup();
        // The rows share one store, so the odd values are replaced before the next row; otherwise
        // a failure could come from an earlier one.
        store->EditAppData("backgroundColor", "FFFFFF");
        store->EditAppData("languageFontToDownload", "");
        store->EditAppData("fontID", int32_t(0));
        store->EditAppData("fontSize", int32_t(30));
        driver->Step();
    }
}

TEST_F(PopupSettingsTest, ABurstOfChangesLeavesAsOneSettingsPut)
{
    OpenPopup(kText);
    // Opening the popup may itself have requests under way. They have to finish before the count
    // is taken, or they would be mistaken for part of the burst.
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    const int before = SettingsPuts();
    auto* popup = Popup();
    popup->fontDropdown->SetValue(3);
    driver->Step();
    popup->fontSizeSlider->SetValue(48);
    Release(popup->fontSizeSlider.get());
    driver->Step();
    popup->charSpacingSlider->SetValue(70);
    Release(popup->charSpacingSlider.get());
    driver->Step();
    popup->colorToggles[5]->background->SetIsOn(true);
    ASSERT_TRUE(StepUntil([&] { return Idle() && SettingsPuts() > before; }));
    // Waiting on after the first PUT gives a late second one time to appear; without this the
    // exact count below could pass too early.
    Frames(30);
    ASSERT_EQ(SettingsPuts(), before + 1);
    const auto put = server.Requests().back();
    // The body is JSON whose "config" entry is a string that itself contains JSON, hence two
    // parses. Numbers travel as strings, so the size is "48" and not 48, and colours carry a
    // leading #.
    const auto config = nlohmann::json::parse(nlohmann::json::parse(put.body)["config"].get<std::string>());
    EXPECT_EQ(config["fontID"], "3");
    EXPECT_EQ(config["fontSize"], "48");
    EXPECT_EQ(config["charSpacing"], "70");
    EXPECT_EQ(config["backgroundColor"], "#000000");
    EXPECT_EQ(config["fontColor"], "#FFFFFF");
}

// Just the store object is destroyed and made anew; the pages live on. Settings that survive must
// therefore come back from what the old store had saved, which is why the sliders are released
// before the popup closes.
TEST_F(PopupSettingsTest, ARestartShowsTheSameSettings)
{
    OpenPopup(kText);
    auto* popup = Popup();
    popup->fontDropdown->SetValue(2);
    popup->fontSizeSlider->SetValue(57);
    Release(popup->fontSizeSlider.get());
    popup->lineSpacingSlider->SetValue(75);
    Release(popup->lineSpacingSlider.get());
    popup->colorToggles[2]->background->SetIsOn(true);
    popup->OnGradientClick("Red");
    Cell("u n")->SetIsOn(true);
    popup->ClosePopup();
    driver->Step();

    // The app ends and starts again on the same stores.
    Engine::GameObject::Destroy(store->gameObject());
    driver->Step();
    // The fixture's own member is replaced so that its later use reaches the new store and not the
    // destroyed one.
    store = CreateStore(Storage::BuildModeEnum::Prod);
    driver->Step();
    OpenPopup(kText);
    popup = Popup();
    EXPECT_EQ(popup->fontDropdown->value(), 2);
    EXPECT_EQ(popup->fontSizeSlider->value(), 57);
    EXPECT_EQ(popup->lineSpacingSlider->value(), 75);
    EXPECT_TRUE(popup->colorToggles[2]->background->isOn());
    EXPECT_TRUE(popup->gradientButtons[0]->FindChild("SelectionFrame")->activeSelf());
    EXPECT_TRUE(Cell("u n")->isOn());
    EXPECT_EQ(Text().fontSize(), 57);
    EXPECT_EQ(Built().rfind("<font=\"Comic Sans\\Comic Sans\">", 0), 0u) << Built();
}

TEST_F(PopupSettingsTest, GradientButtonsShrinkOnceInANarrowPopupAndTouchAreasFollowTheScreen)
{
    OpenPopup(kText);
    auto* popup = Popup();
    auto* button = Engine::UI::RectTransform::Of(popup->gradientButtons[0].get());
    const Engine::Vector2 laid = button->sizeDelta();
    ASSERT_GE(laid.x, 250);
    auto* own = Engine::UI::RectTransform::Of(popup->gameObject());
    own->SetOffsetMin({ 0, 0 });
    own->SetOffsetMax({ -600, 0 });
    // The factor must apply to the size first laid out, not to the current one. A width of 250 has
    // to stay at 200 through all three refreshes; shrinking the shrunken size would give 200, 160
    // and 128.
    for (int refresh = 0; refresh < 3; ++refresh) {
        popup->RefreshParams(PopupSettingsManager::ConfusionCells::Keep);
        EXPECT_EQ(button->sizeDelta(), laid * 0.8f);
    }

    Engine::Screen::SetSize(1080, 1920);
    auto* touch = popup->fontSizeSlider->gameObject()->GetChild(0)->GetComponent<Engine::UI::Image>();
    // Cleared first, so that the padding checked below can only come from the call that follows.
    touch->SetRaycastPadding({});
    popup->SetSlidersAccordingToScreen();
    EXPECT_EQ(touch->raycastPadding(), (Engine::UI::Graphic::Padding { 111, 25, 111, 25 }));
}

TEST_F(PopupSettingsTest, OnBothPagesEveryControlIsATouchTargetAndNoTextIsBelow28)
{
    OpenPopup(kText);
    for (ScreenResultatManager* page : { portrait, landscape }) {
        SCOPED_TRACE(page->gameObject()->name());
        // The portrait popup was closed at the end of the first round. For the second, the page is
        // switched as when the device turns, and the landscape popup is opened through its own
        // page.
        if (page == landscape) {
            portrait->SwitchFromAngle();
            driver->Step();
            page->SwitchSettingsPopup();
            driver->Step();
        }
        ASSERT_TRUE(page->PopupSettings->activeInHierarchy());
        auto* popup = page->PopupSettings.get();
        int controls = 0;
        // Inactive objects are included, so controls hidden at the moment are measured as well.
        for (auto* selectable : popup->GetComponentsInChildren<Engine::UI::Selectable>(Engine::GameObject::Inactive::Include)) {
            const auto size = Engine::UI::RectTransform::Of(selectable->gameObject())->rect();
            EXPECT_GE(size.height, Scene::kTouchTarget) << selectable->gameObject()->name();
            EXPECT_GE(size.width, Scene::kTouchTarget) << selectable->gameObject()->name();
            ++controls;
        }
        // The sum is 23, the four sliders and two gradient buttons among them. It keeps the test
        // from passing because the search found few controls or none.
        EXPECT_GE(controls, 1 + 4 + 2 + 1 + 7 + 7 + 1);
        for (auto* text : popup->GetComponentsInChildren<Engine::TextElement>(Engine::GameObject::Inactive::Include))
            EXPECT_GE(text->fontSize(), Scene::kSmallestTextSize) << text->gameObject()->name();
        page->PopupSettings->SetActive(false);
    }
}
