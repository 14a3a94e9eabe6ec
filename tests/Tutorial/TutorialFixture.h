/*
 * Drives the tutorial overlay through real input and reads its state back, never setting that
 * state itself. SetUp finds the overlay among the pages that ResultFixture built, Open shows it,
 * and WalkTo then alternates between reading the current state and having DoStep perform the
 * action that ends it. Moving on to the next state is left to TutorialManager. Open has to come
 * before WalkTo, and the clock advances only when a helper steps the driver, so a helper that acts
 * on the interface also runs the frames its effect needs.
 */
#pragma once
// The app's pages with the tutorial overlay over the capture page and the portrait result page, on the fake clock
// and a headless window whose mouse makes touches. WalkTo drives the tutorial to a step the way a reader would
// (taps where the step asks, the popup's controls moved as a finger would leave them).
//
//     Open();                       // the overlay over the capture page, step 0 shown
//     WalkTo(TutorialState::ShowScreenResult);

#include "Result/ResultFixture.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Slider.h"
#include "Scripts/Screens/PopupSettings/PopupSettingsManager.h"
#include "Scripts/Screens/TutorialManager.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"

#include <array>
#include <string>

namespace Tests {

using Corvane::Scripts::Screens::TutorialManager;
using Corvane::Scripts::Screens::TutorialState;

class TutorialFixture : public ResultFixture {
protected:
    void SetUp() override
    {
        // Builds the pages, so it must run before Find looks for the overlay.
        ResultFixture::SetUp();
        overlay = Find("Tutorial_Overlay");
        tutorial = overlay->GetComponent<TutorialManager>();
        // A fatal failure in SetUp makes the framework skip the test body, so tests can use
        // `tutorial` without checking it.
        ASSERT_TRUE(tutorial);
    }

    void UseLanguage(const std::string& name)
    {
        language->SwitchTranslationTo(name);
        // One frame lets the labels take up the new language before a test reads them.
        driver->Step();
    }

    // As the first-run pages and the menu open it: right after the capture page.
    void Open()
    {
        PageRouter::instance->LaunchScreen("Screen_Capture", "");
        PageRouter::instance->LaunchScreen("Tutorial_Overlay", "");
        driver->Step();
    }

    static std::string LanguageManagerText(const std::string& key) { return Corvane::Scripts::Tools::Translation::LanguageManager::GetText(key); }
    TutorialState State() const { return tutorial->currentState; }
    // The child must exist: the result of FindChild is used without a check.
    bool Shown(const std::string& overlayChild) const { return overlay->FindChild(overlayChild)->activeSelf(); }

    // The rect's centre is in the object's own space, and TransformPoint turns it into the point
    // to tap. Going through the centre keeps this right for a control whose pivot is elsewhere.
    Engine::Vector2 CentreOf(Engine::GameObject* object) const
    {
        auto* rect = Engine::UI::RectTransform::Of(object);
        return rect->TransformPoint(rect->rect().center());
    }
    // A point on the dimming, away from every control the steps show.
    Engine::Vector2 Anywhere() const { return { float(window->Width()) * 0.5f, float(window->Height()) * 0.55f }; }
    void TapAnywhere() { TapAt(Anywhere()); }
    // Leaves the finger down, so a test can run the clock for a long press before it calls Lift.
    void Press(Engine::Vector2 at)
    {
        // The move comes first so that the pointer is already over the target when the button goes
        // down.
        Mouse(Platform::WindowEvent::Type::MouseMove, at);
        Mouse(Platform::WindowEvent::Type::MouseDown, at);
        driver->Step();
    }
    void Lift(Engine::Vector2 at)
    {
        Mouse(Platform::WindowEvent::Type::MouseUp, at);
        driver->Step();
    }

    Corvane::Scripts::Screens::PopupSettingsManager* Popup() const
    {
        return portrait->PopupSettings->GetComponent<Corvane::Scripts::Screens::PopupSettingsManager>();
    }
    // The letters step: their caption, their field and the first letters show inside the popup's view, and the
    // cut-outs over field and letters stay inside it.
    void ExpectConfusionFieldInView() const
    {
        using Engine::UI::RectTransform;
        auto* scroll = tutorial->popupScrollRect.get();
        ASSERT_TRUE(scroll);
        // A scroll view without a viewport of its own is measured by its own rectangle.
        auto* view = scroll->viewport() ? scroll->viewport() : RectTransform::Of(scroll->gameObject());
        // Corners 0 and 2 are opposite ones, so the array reads left, bottom, right, top.
        const auto box = [](RectTransform* rect) {
            const auto c = rect->GetWorldCorners();
            return std::array<float, 4> { c[0].x, c[0].y, c[2].x, c[2].y };
        };
        const auto shown = box(view);
        const auto expectInside = [&](RectTransform* rect, const char* what) {
            // Inside the lambda a fatal failure leaves the lambda alone, and the checks of the
            // other parts still run.
            ASSERT_TRUE(rect) << what;
            const auto b = box(rect);
            // One unit of tolerance on each side absorbs rounding: with a view starting at 100, a
            // box at 99.5 passes and one at 98 fails.
            EXPECT_TRUE(b[0] >= shown[0] - 1 && b[1] >= shown[1] - 1 && b[2] <= shown[2] + 1 && b[3] <= shown[3] + 1)
                << what << " at " << b[0] << "," << b[1] << " - " << b[2] << "," << b[3] << " outside the view " << shown[0] << "," << shown[1]
                << " - " << shown[2] << "," << shown[3];
        };
        auto* field = Popup()->confusionInputField->rectTransform();
        expectInside(field, "the letters' field");
        expectInside(RectTransform::Of(field->gameObject()->parent()->FindChild("ConfusionCaption")), "the letters' caption");
        auto* cells = Popup()->confusionCellsRoot->gameObject();
        // Guards GetChild(0) below, which needs at least one cell.
        ASSERT_GT(cells->childCount(), 0);
        expectInside(RectTransform::Of(cells->GetChild(0)), "the first letters");
        for (const char* mask : { "CutoutMask0", "CutoutMask1" })
            expectInside(RectTransform::Of(overlay->FindChild(mask)), mask);
    }
    Engine::UI::Button* ResultButton(const char* path) const
    {
        return portrait->gameObject()->FindChild(path)->GetComponent<Engine::UI::Button>();
    }

    // What the reader does in `state` to end it.
    void DoStep(TutorialState state)
    {
        using S = TutorialState;
        switch (state) {
        case S::WelcomeMessage:
        case S::AskForCameraPermission:
            // The tap comes after the step has been up for more than a second.
            driver->RunFor(1.1);
            TapAnywhere();
            break;
        case S::ShowImportAndPictureButtons:
            driver->RunFor(1.1);
            // This step is ended by the photo button itself; the tap goes to its centre and not to
            // the dimming.
            TapAt(CentreOf(capture->photoButton.get()));
            break;
        case S::ShowScreenResult:
            driver->RunFor(3.2);
            TapAt(CentreOf(portrait->gameObject()->FindChild("BottomMenu/SettingsButton")));
            break;
        case S::InviteToClickOnFontDropDown:
            TapAt(CentreOf(Popup()->fontDropdown->gameObject()));
            break;
        case S::InviteToClickOnFontChoice:
            // Closing the list is enough to end the step, so no font is chosen and the setting
            // stays as it was.
            Popup()->fontDropdown->Hide();
            driver->Step();
            break;
        case S::InviteToSlideFontSize:
            // Moves relative to the present value, so the slider needs room above it for a change
            // to happen.
            Popup()->fontSizeSlider->SetValue(Popup()->fontSizeSlider->value() + 4);
            driver->Step();
            break;
        case S::ConfusionPresetChange:
            tutorial->popupScrollRect->SetVerticalNormalizedPosition(0);
            driver->Step(3);
            // Adds to the saved letters, so the new value differs from the old whatever it was:
            // "ab" becomes "ab bd". The setting is saved directly, with no typing in the field.
            Corvane::Scripts::Tools::Storage::SettingsAccess::TrySave(
                "confusion", Corvane::Scripts::Tools::Storage::SettingsAccess::TryGetString("confusion") + " bd");
            driver->Step();
            break;
        case S::ValidateSettings:
            TapAt(CentreOf(portrait->PopupSettings->FindChild("Panel/Tabs/CloseButton")));
            break;
        case S::AskForContinue:
            TapAt(CentreOf(overlay->FindChild("AskForContinuePopup/ContinueButton")));
            break;
        case S::ShowLongPressAudioStart:
            driver->RunFor(0.6);
            // Stands for the long press on a word: changing the selected index, say from 3 to 5,
            // is what the tutorial sees.
            portrait->wordSelectedForAudio = portrait->wordSelectedForAudio + 2;
            driver->Step();
            break;
        case S::ShowTranslation:
            driver->RunFor(1.1);
            TapAnywhere();
            // These seconds belong to the step. Without them WalkTo could read the state before it
            // has moved on and perform the same step again.
            driver->RunFor(8.2);
            break;
        // Steps without a case of their own end with a tap on the dimming, and a newly added state
        // falls in here too.
        default:
            driver->RunFor(1.1);
            TapAnywhere();
            break;
        }
    }

    void WalkTo(TutorialState target)
    {
        // Returns at once when the target is already showing. The limit of 40 stops the walk if a
        // step fails to advance or the target lies behind; the check below then fails with both
        // states as numbers.
        for (int guard = 0; guard < 40 && State() != target; ++guard)
            DoStep(State());
        // A fatal failure here leaves WalkTo but not the test that called it.
        ASSERT_EQ(int(State()), int(target));
    }

    // Both pointers are borrowed from the page tree and stay null until SetUp has run.
    Engine::GameObject* overlay = nullptr;
    TutorialManager* tutorial = nullptr;
};

}
