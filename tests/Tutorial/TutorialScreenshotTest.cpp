// The whole tutorial as a reader sees it, each step once it is set up, in portrait and landscape and in the three
// UI languages: build-test/screenshots/tutorial-{en,fr,ja}-{portrait,landscape}-NN.png. A few pixels check that
// the dimming is cut away over the highlighted control and that the guide never sits on it.
#include "Tutorial/TutorialFixture.h"

#include "Support/Screenshot.h"

#include "Engine/Text/TextElement.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Selectable.h"
#include "Scripts/Tools/Router/PopupSettingScreenRouter.h"
#include "Scene/TutorialArt.h"

#include <algorithm>
#include <cmath>

#include <cstdio>

namespace Tests {
namespace {

using S = TutorialState;

struct Shape {
    const char* language;
    const char* code;
    bool landscape;
};

class TutorialScreenshot : public TutorialFixture, public testing::WithParamInterface<Shape> {
protected:
    std::shared_ptr<Engine::Texture2D> Shot(const std::string& tag)
    {
        const Shape& shape = GetParam();
        return WriteScreenshot(*ui, std::string("tutorial-") + shape.code + "-" + (shape.landscape ? "landscape" : "portrait") + "-" + tag);
    }
    // A window pixel at a point in world units (y up).
    Engine::Color32 At(const Engine::Texture2D& shot, Engine::Vector2 world) const
    {
        return PixelFromTop(shot, int(world.x), window->Height() - 1 - int(world.y));
    }
    // The overlay opened in the parameter's language, in a window of its shape.
    void OpenInShape()
    {
        const Shape& shape = GetParam();
        UseLanguage(shape.language);
        window->Resize(shape.landscape ? 960 : 540, shape.landscape ? 540 : 960);
        driver->Step(2);
        Open();
    }
    static int Brightness(Engine::Color32 c) { return int(c.r) + int(c.g) + int(c.b); }

    using Box = std::pair<Engine::Vector2, Engine::Vector2>;
    static Box Corners(Engine::GameObject* o)
    {
        auto c = Engine::UI::RectTransform::Of(o)->GetWorldCorners();
        return { { std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y) }, { std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y) } };
    }
    static bool Apart(const Box& a, const Box& b)
    {
        return a.second.x <= b.first.x || a.first.x >= b.second.x || a.second.y <= b.first.y || a.first.y >= b.second.y;
    }

    // The guide and his bubble stay off the rectangle of `object`.
    void ExpectGuideClearOf(Engine::GameObject* object, const char* what)
    {
        const auto target = Corners(object);
        for (const char* part : { "Ozmund", "Bubble" }) {
            auto* guide = overlay->FindChild(part);
            if (!guide->activeSelf())
                continue;
            EXPECT_TRUE(Apart(Corners(guide), target)) << part << " covers " << what << " in step " << int(State());
        }
    }

    // Where the example's sentence shows in the window: the top of the picture as drawn (its aspect kept inside
    // its box), down to the foot the drawn page reports.
    Box SentenceBox() const
    {
        auto* image = overlay->FindChild("FakeImage/Image");
        auto* rect = Engine::UI::RectTransform::Of(image);
        const auto sprite = image->GetComponent<Engine::UI::Image>()->sprite();
        const Engine::Rect box = rect->rect();
        const float scale = std::min(box.width / sprite->rect.width, box.height / sprite->rect.height);
        const float width = sprite->rect.width * scale, height = sprite->rect.height * scale;
        const float foot = tutorial->imageText == TutorialManager::kFrenchExample ? tutorial->frenchExampleFoot : tutorial->englishExampleFoot;
        const Engine::Vector2 centre = box.center();
        const Engine::Vector2 a = rect->TransformPoint({ centre.x - width / 2, centre.y + height / 2 });
        const Engine::Vector2 b = rect->TransformPoint({ centre.x + width / 2, centre.y + height / 2 - height * foot });
        return { { std::min(a.x, b.x), std::min(a.y, b.y) }, { std::max(a.x, b.x), std::max(a.y, b.y) } };
    }
    // The lines the result text takes at the top of its view.
    Box ResultLines() const
    {
        auto* text = portrait->detectedTextUI.get();
        auto* rect = text->rectTransform();
        const Engine::Rect own = rect->rect();
        const float height = std::min(own.height, text->GetPreferredValues(own.width).y);
        const Engine::Vector2 a = rect->TransformPoint({ own.xMin(), own.yMax() });
        const Engine::Vector2 b = rect->TransformPoint({ own.xMax(), own.yMax() - height });
        return { { std::min(a.x, b.x), std::min(a.y, b.y) }, { std::max(a.x, b.x), std::max(a.y, b.y) } };
    }
    void ExpectGuideClearOf(const Box& target, const char* what)
    {
        for (const char* part : { "Ozmund", "Bubble" }) {
            auto* guide = overlay->FindChild(part);
            if (guide->activeSelf()) {
                EXPECT_TRUE(Apart(Corners(guide), target)) << part << " covers " << what << " in step " << int(State());
            }
        }
    }

    // A guide showing with one hand points it at `control`: within 45 degrees of the way from him to it.
    void ExpectHandTowards(Engine::GameObject* control, const char* what)
    {
        auto* guide = overlay->FindChild("Ozmund");
        if (!guide->activeSelf())
            return;
        const auto& sprites = tutorial->ozmundSprites;
        const auto shown = guide->GetComponent<Engine::UI::Image>()->sprite();
        const auto found = std::find(sprites.begin(), sprites.end(), shown);
        ASSERT_NE(found, sprites.end()) << "step " << int(State());
        Engine::Vector2 hand = Scene::GuideShowingDirections()[size_t(found - sprites.begin())];
        ASSERT_GT(hand.magnitude(), 0) << "a pose that shows nothing in step " << int(State());
        if (std::abs(Engine::UI::RectTransform::Of(guide)->localEulerAngles().y - 180) < 1)
            hand.x = -hand.x;
        const Engine::Vector2 way = CentreOf(control) - CentreOf(guide);
        const float cosine = (hand.x * way.x + hand.y * way.y) / (hand.magnitude() * way.magnitude());
        EXPECT_GT(cosine, std::cos(45 * 3.14159265f / 180)) << "the hand points away from " << what << " in step " << int(State());
    }

    // The leave button inside the window, off the result text's lines, off the settings popup and off every
    // control of the pages under the overlay (another close button most of all).
    void ExpectLeaveButtonClear()
    {
        auto* leave = overlay->FindChild("LeaveTutorialButton");
        const Box box = Corners(leave);
        const int step = int(State());
        EXPECT_GE(box.first.x, 0) << "step " << step;
        EXPECT_GE(box.first.y, 0) << "step " << step;
        EXPECT_LE(box.second.x, float(window->Width())) << "step " << step;
        EXPECT_LE(box.second.y, float(window->Height())) << "step " << step;
        if (portrait->gameObject()->activeInHierarchy()) {
            EXPECT_TRUE(Apart(box, ResultLines())) << "the leave button covers the result text in step " << step;
            if (portrait->PopupSettings->activeInHierarchy()) {
                EXPECT_TRUE(Apart(box, Corners(portrait->PopupSettings->FindChild("Panel")))) << "the leave button is on the popup in step " << step;
            }
        }
        for (auto* page : { capture->gameObject(), portrait->gameObject() }) {
            if (!page->activeInHierarchy())
                continue;
            for (auto* button : page->GetComponentsInChildren<Engine::UI::Button>()) {
                // The popup's own controls scroll under its edge: apart from the panel is apart from them.
                bool inPopup = false;
                for (auto* up = button->gameObject(); up && !inPopup; up = up->parent())
                    inPopup = up == portrait->PopupSettings.get() || up == capture->PopupSettings.get();
                if (!inPopup && button->gameObject()->activeInHierarchy()) {
                    EXPECT_TRUE(Apart(box, Corners(button->gameObject()))) << "the leave button is on " << button->gameObject()->name() << " in step " << step;
                }
            }
        }
    }
};

TEST_P(TutorialScreenshot, EveryStepSetUp)
{
    const Shape& shape = GetParam();
    OpenInShape();
    bool reachedFreeUse = false;
    for (int guard = 0; guard < 30; ++guard) {
        const S state = State();
        reachedFreeUse = reachedFreeUse || state == S::FreeUse;
        char tag[8];
        std::snprintf(tag, sizeof tag, "%02d", int(state));
        const double settle = state == S::ShowImportAndPictureButtons ? 1.8 : state == S::ShowScreenResult ? 3.8 : 0.8;
        driver->RunFor(settle);
        auto shot = Shot(tag);
        ASSERT_TRUE(shot);
        ExpectLeaveButtonClear();
        if (state == S::WelcomeMessage) {
            // Dimmed: the page under the overlay shows darker than itself.
            EXPECT_LT(Brightness(At(*shot, { 20, float(window->Height()) - 220 })), 3 * 120);
            // The sentence the tutorial will read stays in sight, and so does the guide welcoming the reader.
            ExpectGuideClearOf(SentenceBox(), "the example's sentence");
            EXPECT_TRUE(Shown("Ozmund"));
        }
        if (state == S::ShowImportAndPictureButtons) {
            // The example's sentence, at the top of its picture, stays readable beside the guide.
            auto* sentence = Engine::UI::RectTransform::Of(overlay->FindChild("ShownTextArea"));
            auto* picture = Engine::UI::RectTransform::Of(overlay->FindChild("FakeImage"));
            EXPECT_GT(sentence->rect().height, 60) << "step " << int(state);
            EXPECT_LE(sentence->GetWorldCorners()[2].y, picture->GetWorldCorners()[2].y + 1) << "step " << int(state);
            ExpectGuideClearOf(overlay->FindChild("ShownTextArea"), "the example's sentence");
            // The photo button's white disc shows through its hole, undimmed.
            auto* photo = Engine::UI::RectTransform::Of(capture->photoButton.get());
            const Engine::Vector2 rim = photo->TransformPoint({ photo->rect().width * 0.4f, 0 });
            EXPECT_GT(Brightness(At(*shot, rim)), 3 * 230);
            ExpectGuideClearOf(capture->photoButton.get(), "the photo button");
            ExpectGuideClearOf(capture->gameObject()->FindChild("BottomMenu/FileButton"), "the file button");
        }
        if (state == S::ValidateSettings) {
            // The button to tap and the letters just chosen both in sight.
            ExpectGuideClearOf(portrait->PopupSettings->FindChild("Panel/Tabs/CloseButton"), "the validate button");
            ExpectGuideClearOf(Popup()->confusionCellsRoot->gameObject(), "the confusion letters");
            ExpectHandTowards(portrait->PopupSettings->FindChild("Panel/Tabs/CloseButton"), "the validate button");
        }
        // The bottom bar's steps leave the text in sight too, in landscape as well.
        if (state == S::ShowAudio || state == S::ShowTranslation || state == S::ShowRotation)
            ExpectGuideClearOf(ResultLines(), "the result text");
        // The control each bar step shows: the guide keeps off it and points his showing hand at it.
        struct ShownControl {
            S step;
            const char* path;
            const char* what;
        };
        static const ShownControl kShownControls[] = {
            { S::ShowScreenResult, "BottomMenu/SettingsButton", "the settings button" },
            { S::ShowAudio, "BottomMenu/SpeechButton", "the speech button" },
            { S::ShowTranslation, "BottomMenu/TranslateButton", "the translate button" },
            { S::ShowRotation, "BottomMenu/TurnButton", "the turn button" },
            { S::ShowBackButton, "TopMenu/BackButton", "the back button" },
        };
        for (const auto& shown : kShownControls) {
            if (state == shown.step) {
                auto* control = portrait->gameObject()->FindChild(shown.path);
                ExpectGuideClearOf(control, shown.what);
                ExpectHandTowards(control, shown.what);
            }
        }
        if (state == S::ShowScreenResult)
            ExpectGuideClearOf(overlay->FindChild("ShownTextArea"), "the text that was read");
        if (state == S::ShowLongPressAudioStart)
            ExpectGuideClearOf(overlay->FindChild("ShownTextArea"), "the words to press");
        if (state == S::InviteToSlideFontSize)
            ExpectGuideClearOf(Popup()->fontSizeSlider->gameObject(), "the font-size slider");
        // A step that shows a whole tab of the popup leaves the tab row and every row the tab draws in sight.
        if (state == S::ShowAudioSettings || state == S::ShowTranslationSettings) {
            auto* popup = portrait->PopupSettings.get();
            auto* router = popup->GetComponent<Corvane::Scripts::Tools::Router::PopupSettingScreenRouter>();
            const auto type = state == S::ShowAudioSettings ? Corvane::Scripts::Screens::SettingsType::Audio : Corvane::Scripts::Screens::SettingsType::Translation;
            auto* screen = router->popupSettingScreens[size_t(Corvane::Scripts::Screens::SettingsScreenIndex(type))].get();
            std::vector<Engine::GameObject*> rows;
            for (auto* tab : popup->FindChild("Panel/Tabs")->GetComponentsInChildren<Engine::UI::Selectable>())
                rows.push_back(tab->gameObject());
            for (auto* control : screen->GetComponentsInChildren<Engine::UI::Selectable>())
                rows.push_back(control->gameObject());
            for (auto* caption : screen->GetComponentsInChildren<Engine::TextElement>())
                rows.push_back(caption->gameObject());
            EXPECT_GE(rows.size(), 4u) << "step " << int(state);
            for (auto* row : rows) {
                if (row->activeInHierarchy())
                    ExpectGuideClearOf(row, row->name().c_str());
            }
        }
        if (state == S::AskForContinue)
            ExpectGuideClearOf(overlay->FindChild("AskForContinuePopup"), "the continue popup");
        if (state == S::ConfusionPresetChange) {
            tutorial->popupScrollRect->SetVerticalNormalizedPosition(0);
            driver->RunFor(0.3);
            Shot("07b");
            ExpectConfusionFieldInView();
            ExpectGuideClearOf(Popup()->confusionCellsRoot->gameObject(), "the confusion presets");
        }
        if (state == S::ShowTranslation) {
            driver->RunFor(0.5);
            TapAnywhere();
            driver->RunFor(0.5);
            Shot("13b");
        }
        if (state == S::FreeUse) {
            DoStep(state);
            driver->RunFor(0.8);
            Shot("18b");
            // Free, the page follows the window again: a wide one turns it to landscape, which ends the overlay.
            EXPECT_EQ(overlay->activeInHierarchy(), !shape.landscape);
            EXPECT_EQ(On("Screen_Resultat_Landscape"), shape.landscape);
            break;
        }
        DoStep(state);
    }
    EXPECT_TRUE(reachedFreeUse);
}

// A turn of the window moves the texts the guide leaves in sight: he keeps clear of where they are now.
TEST_P(TutorialScreenshot, AfterATurnTheGuideKeepsClearOfTheTextWhereItNowIs)
{
    const Shape& shape = GetParam();
    UseLanguage(shape.language);
    const int w = shape.landscape ? 960 : 540, h = shape.landscape ? 540 : 960;
    window->Resize(w, h);
    driver->Step(2);
    // The guide clear of the text now, and again, measured anew, once the window has turned.
    auto expectClearBeforeAndAfterTurn = [&](const auto& text, const std::string& what, const char* shot) {
        ExpectGuideClearOf(text(), what.c_str());
        window->Resize(h, w);
        driver->RunFor(0.3);
        Shot(shot);
        ExpectGuideClearOf(text(), (what + " after the turn").c_str());
    };
    Open();
    driver->RunFor(0.8);
    expectClearBeforeAndAfterTurn([&] { return SentenceBox(); }, "the example's sentence", "turned-00");
    window->Resize(w, h);
    driver->RunFor(0.3);
    for (int guard = 0; guard < 10 && State() != S::ShowScreenResult; ++guard)
        DoStep(State());
    ASSERT_EQ(State(), S::ShowScreenResult);
    driver->RunFor(3.8);
    expectClearBeforeAndAfterTurn([&] { return ResultLines(); }, "the text that was read", "turned-03");
}

// While the leave button shrinks to its cross, its label is on one line inside the pill or not seen at all.
TEST_P(TutorialScreenshot, TheLeaveLabelNeverBreaksOrSpillsWhileThePillShrinks)
{
    OpenInShape();
    auto* pill = Engine::UI::RectTransform::Of(overlay->FindChild("LeaveTutorialButton"));
    auto* label = overlay->FindChild("LeaveTutorialButton/Text")->GetComponent<Engine::TextElement>();
    auto* cross = overlay->FindChild("LeaveTutorialButton/Cross");
    const float line = label->GetPreferredValues(1e6f).y;
    const float natural = label->GetPreferredValues(1e6f).x;
    bool sawLabel = false;
    for (int frame = 0; frame < 400 && !cross->activeSelf(); ++frame) {
        driver->Step();
        if (!label->gameObject()->activeInHierarchy() || label->color().a < 0.01f) {
            // The pill is never empty: once the label is gone the cross shows.
            EXPECT_TRUE(cross->activeSelf()) << "an empty pill at width " << pill->rect().width;
            continue;
        }
        sawLabel = true;
        const float width = pill->rect().width;
        EXPECT_LE(label->GetPreferredValues(label->rectTransform()->rect().width).y, line * 1.01f) << "two lines at width " << width;
        EXPECT_LE(natural, width) << "the label spills out at width " << width;
    }
    EXPECT_TRUE(sawLabel);
    EXPECT_TRUE(cross->activeSelf());
    // The pill goes on shrinking around the cross, to its end width.
    for (int frame = 0; frame < 60; ++frame) {
        driver->Step();
        EXPECT_TRUE(cross->activeSelf());
    }
    EXPECT_FLOAT_EQ(pill->rect().width, TutorialManager::kLeaveEndWidth);
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorialScreenshot,
    testing::Values(Shape { "English", "en", false }, Shape { "English", "en", true }, Shape { "French", "fr", false }, Shape { "French", "fr", true },
        Shape { "Japanese", "ja", false }, Shape { "Japanese", "ja", true }),
    [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.code) + (info.param.landscape ? "_landscape" : "_portrait"); });

}
}
