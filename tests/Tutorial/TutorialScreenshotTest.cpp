// The whole tutorial as a reader sees it, each step once it is set up, in portrait and landscape and in the three
// UI languages: build-test/screenshots/tutorial-{en,fr,ja}-{portrait,landscape}-NN.png. A few pixels check that
// the dimming is cut away over the highlighted control and that the guide never sits on it.
#include "Tutorial/TutorialFixture.h"

#include "Support/Screenshot.h"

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
    static int Brightness(Engine::Color32 c) { return int(c.r) + int(c.g) + int(c.b); }

    // The guide and his bubble stay off the rectangle of `object`.
    void ExpectGuideClearOf(Engine::GameObject* object, const char* what)
    {
        auto corners = [](Engine::GameObject* o) {
            auto c = Engine::UI::RectTransform::Of(o)->GetWorldCorners();
            return std::pair<Engine::Vector2, Engine::Vector2> { { c[0].x, c[0].y }, { c[2].x, c[2].y } };
        };
        const auto target = corners(object);
        for (const char* part : { "Ozmund", "Bubble" }) {
            auto* guide = overlay->FindChild(part);
            if (!guide->activeSelf())
                continue;
            const auto box = corners(guide);
            const bool apart = box.second.x <= target.first.x || box.first.x >= target.second.x || box.second.y <= target.first.y
                || box.first.y >= target.second.y;
            EXPECT_TRUE(apart) << part << " covers " << what << " in step " << int(State());
        }
    }
};

TEST_P(TutorialScreenshot, EveryStepSetUp)
{
    const Shape& shape = GetParam();
    UseLanguage(shape.language);
    window->Resize(shape.landscape ? 960 : 540, shape.landscape ? 540 : 960);
    driver->Step(2);
    Open();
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
        if (state == S::WelcomeMessage) {
            // Dimmed: the page under the overlay shows darker than itself.
            EXPECT_LT(Brightness(At(*shot, { 20, float(window->Height()) - 220 })), 3 * 120);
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
        if (state == S::ShowScreenResult) {
            ExpectGuideClearOf(portrait->gameObject()->FindChild("BottomMenu/SettingsButton"), "the settings button");
            ExpectGuideClearOf(overlay->FindChild("ShownTextArea"), "the text that was read");
        }
        if (state == S::ShowLongPressAudioStart)
            ExpectGuideClearOf(overlay->FindChild("ShownTextArea"), "the words to press");
        if (state == S::InviteToSlideFontSize)
            ExpectGuideClearOf(Popup()->fontSizeSlider->gameObject(), "the font-size slider");
        if (state == S::AskForContinue)
            ExpectGuideClearOf(overlay->FindChild("AskForContinuePopup"), "the continue popup");
        if (state == S::ShowAudio)
            ExpectGuideClearOf(portrait->gameObject()->FindChild("BottomMenu/SpeechButton"), "the speech button");
        if (state == S::ShowTranslation)
            ExpectGuideClearOf(portrait->gameObject()->FindChild("BottomMenu/TranslateButton"), "the translate button");
        if (state == S::ShowRotation)
            ExpectGuideClearOf(portrait->gameObject()->FindChild("BottomMenu/TurnButton"), "the turn button");
        if (state == S::ShowBackButton)
            ExpectGuideClearOf(portrait->gameObject()->FindChild("TopMenu/BackButton"), "the back button");
        if (state == S::ConfusionPresetChange) {
            tutorial->popupScrollRect->SetVerticalNormalizedPosition(0);
            driver->RunFor(0.3);
            Shot("07b");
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

INSTANTIATE_TEST_SUITE_P(Languages, TutorialScreenshot,
    testing::Values(Shape { "English", "en", false }, Shape { "English", "en", true }, Shape { "French", "fr", false }, Shape { "French", "fr", true },
        Shape { "Japanese", "ja", false }, Shape { "Japanese", "ja", true }),
    [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.code) + (info.param.landscape ? "_landscape" : "_portrait"); });

}
}
