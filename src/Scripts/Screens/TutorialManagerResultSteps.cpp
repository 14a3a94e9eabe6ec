// The tutorial's steps 3 to 18, on the portrait result page and its settings popup.
#include "Scripts/Screens/TutorialManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Slider.h"
#include "Scripts/Screens/PopupSettings/PopupSettingsManager.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/Router/PopupSettingScreenRouter.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Corvane::Scripts::Screens {

namespace {

using Engine::UI::RectTransform;
using Tools::Storage::SettingsAccess;

// Ready-made sentences for ShowTranslationsExample, which puts them on the result page in turn.
// They say the same thing in four languages and are shown as written, not looked up in the UI text
// table.
constexpr const char* kFrenchDemo = "Bienvenue sur Quilbo, l'application d'aide à la lecture";
constexpr const char* kEnglishDemo = "Welcome on Quilbo, the application that helps you read";
constexpr const char* kSpanishDemo = "Bienvenido en Quilbo, la aplicacion de ayuda de lectura";
constexpr const char* kBrazilianDemo = "Bem-vindo ao Quilbo, o aplicativo de ajuda leitura";

// Null when there is no popup or it has no manager. The callers test for that and then skip the
// step or go without the control.
PopupSettingsManager* PopupManagerOf(Engine::GameObject* popup)
{
    return popup ? popup->GetComponent<PopupSettingsManager>() : nullptr;
}

// The screen's bottom, in the overlay's centre-based units, as the steps under the popup place the guide.
float BottomAnchor(float screenHeight) { return std::trunc(70 - screenHeight / 2); }

}

// Fills the two tables of step actions. The actions capture nothing but this and look their
// controls up when they run, so the tables can be built before the popup or the result page
// exists. A step without an end action simply has no entry in stateEnd.
void TutorialManager::BuildResultSteps()
{
    stateStart[TutorialState::ShowScreenResult] = [this] { StartTrigger(ShowScreenResult()); };
    // The hole of this step carries a button that takes the tap, so the real settings button never
    // opens the popup: this end action does. It must run before the next step starts, as that one
    // looks for controls inside the popup.
    stateEnd[TutorialState::ShowScreenResult] = [this] { SwitchPopupSettings(SettingsType::Personnalisation); };
    stateStart[TutorialState::InviteToClickOnFontDropDown] = [this] { InviteToClickOnFontDropDown(); };
    stateStart[TutorialState::InviteToClickOnFontChoice] = [this] { InviteToClickOnFontChoice(); };
    stateStart[TutorialState::InviteToSlideFontSize] = [this] { InviteToSlideFontSize(); };
    // The end of the slider step already shows the invitation to scroll. EndStep has hidden the
    // old holes and limits by then, so what this places stays up for the next step.
    stateEnd[TutorialState::InviteToSlideFontSize] = [this] { InviteToSwipeUpInPopupSettings(); };
    stateStart[TutorialState::ConfusionPresetChange] = [this] { StartTrigger(ShowConfusionPresets()); };
    // Gives back the scrolling that ShowConfusionPresets froze while its holes lay over the
    // letters and the field.
    stateEnd[TutorialState::ConfusionPresetChange] = [this] {
        if (popupScrollRect)
            popupScrollRect->SetEnabled(true);
    };
    stateStart[TutorialState::ValidateSettings] = [this] { ValidateSettings(); };
    // The tap went to the mask and not to the close button under it, so the popup is closed here.
    // The same call opened it at the end of step 3.
    stateEnd[TutorialState::ValidateSettings] = [this] { SwitchPopupSettings(SettingsType::Personnalisation); };
    stateStart[TutorialState::AskForContinue] = [this] { AskForContinue(); };
    stateEnd[TutorialState::AskForContinue] = [this] {
        if (AskForContinuePopup)
            AskForContinuePopup->SetActive(false);
        SetDimming(true);
    };
    stateStart[TutorialState::ShowAudio] = [this] { ShowAudioButton(); };
    stateStart[TutorialState::ShowAudioSettings] = [this] { ShowAudioSettings(); };
    stateEnd[TutorialState::ShowAudioSettings] = [this] { SwitchPopupSettings(SettingsType::Audio); };
    stateStart[TutorialState::ShowLongPressAudioStart] = [this] { ShowLongPressAudioStart(); };
    // Undoes the undimming that let the reader press a word in the text.
    stateEnd[TutorialState::ShowLongPressAudioStart] = [this] { SetDimming(true); };
    stateStart[TutorialState::ShowTranslation] = [this] { ShowTranslationButton(); };
    // Puts back what ShowTranslationsExample changed: dimming on, and the second guide picture
    // that accompanied the sentences hidden.
    stateEnd[TutorialState::ShowTranslation] = [this] {
        SetDimming(true);
        if (tradOzmund)
            tradOzmund->gameObject()->SetActive(false);
    };
    stateStart[TutorialState::ShowTranslationSettings] = [this] { ShowTranslationSettings(); };
    stateEnd[TutorialState::ShowTranslationSettings] = [this] { SwitchPopupSettings(SettingsType::Translation); };
    stateStart[TutorialState::DownloadResults] = [this] { ShowDownload(); };
    stateStart[TutorialState::ShowRotation] = [this] { ShowRotation(); };
    stateStart[TutorialState::ShowBackButton] = [this] { ShowBackButton(); };
    stateStart[TutorialState::FreeUse] = [this] { ShowFinalMessage(); };
    // FreeUse uses both halves of a step: the start shows the closing message, and the touch that
    // ends it runs this action, which opens the page up. EndStep then stays in FreeUse instead of
    // moving on.
    stateEnd[TutorialState::FreeUse] = [this] { SetupFreeUseMode(); };
}

// ---- Result page and popup access ------------------------------------------------------------------------------

Engine::GameObject* TutorialManager::ResultChild(const char* path) const
{
    auto* result = screenResultManager.get();
    if (!result)
        return nullptr;
    // An empty path stands for the page object itself, which ShowFinalMessage uses as its
    // reference.
    return *path ? result->gameObject()->FindChild(path) : result->gameObject();
}

RectTransform* TutorialManager::ResultRect(const char* path) const { return RectTransform::Of(ResultChild(path)); }

Engine::GameObject* TutorialManager::PopupSettingsObject() const
{
    auto* result = screenResultManager.get();
    return result ? result->PopupSettings.get() : nullptr;
}

// The popup's frame: the panel its sub-screens scroll in.
RectTransform* TutorialManager::PopupFrame() const
{
    auto* scroll = popupScrollRect.get();
    auto* parent = scroll ? scroll->gameObject()->parent() : nullptr;
    return RectTransform::Of(parent);
}

// Over the lines the result text takes at the top of its view (all of the view when they fill it).
RectTransform* TutorialManager::ShownTextArea()
{
    // The area is measured afresh at each call, so call this after the text has changed. The
    // result is null when the area, the text or the overlay is missing, or when a corner can't be
    // converted.
    auto* area = shownTextArea.get();
    auto* element = screenResultManager ? screenResultManager->detectedTextUI.get() : nullptr;
    auto* overlay = OverlayRect();
    auto* text = element ? element->rectTransform() : nullptr;
    if (!area || !text || !overlay)
        return nullptr;
    const Engine::Rect own = text->rect();
    // The smaller of the view's height and the height the text needs at this width. A 900 high
    // view with 240 of text gives 240; with 1200 of text it gives 900, since the rest is out of
    // view.
    const float height = std::min(own.height, element->GetPreferredValues(own.width).y);
    Engine::Vector2 topLeft, bottomRight;
    // The corners go through world space because the text and the overlay have spaces of their
    // own. With y pointing up, the block starts at yMax and ends at yMax minus the height.
    if (!overlay->InverseTransformPoint(text->TransformPoint({ own.xMin(), own.yMax() }), topLeft)
        || !overlay->InverseTransformPoint(text->TransformPoint({ own.xMax(), own.yMax() - height }), bottomRight))
        return nullptr;
    // Middle of the block measured from the overlay's centre, to match the centre anchors set
    // below. Corners (-300, 500) and (300, 260) in an overlay centred on 0 give the position (0,
    // 380) and a size of 600 by 240.
    const Engine::Vector2 centre = (topLeft + bottomRight) * 0.5f - overlay->rect().center();
    area->SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
    area->SetAnchoredPosition(centre);
    area->SetSizeDelta({ std::abs(bottomRight.x - topLeft.x), std::abs(topLeft.y - bottomRight.y) });
    m_textMeasured = ShownText::ResultLines;
    return area;
}

// Opens the popup on the sub-screen of the given type, or closes it if it is open. One call does
// both, so the steps must use it in pairs: an unpaired call would leave the next step working with
// a popup in the wrong state.
void TutorialManager::SwitchPopupSettings(SettingsType type)
{
    auto* result = screenResultManager.get();
    if (!result)
        return;
    result->SwitchSettingsPopup();
    // The popup opens on its default sub-screen, which is the display one: a toggle would hide the very
    // sub-screen the step explains, so an opening shows the asked one and a closing leaves the popup as it is.
    auto* popup = PopupSettingsObject();
    // After a closing there is no sub-screen to choose, so the type matters just for an opening.
    if (!popup || !popup->activeInHierarchy())
        return;
    auto* router = popup->GetComponent<Tools::Router::PopupSettingScreenRouter>();
    // The cast to an unsigned type lets the single bound check below also refuse a negative index,
    // which would become a huge number.
    const size_t index = size_t(SettingsScreenIndex(type));
    if (router && index < router->popupSettingScreens.size() && router->popupSettingScreens[index])
        router->OpenScreen(router->popupSettingScreens[index].get());
}

// Makes the result page show a given text as if it came from the clipboard. Both settings are
// written before the refresh, so that a refresh reading them finds the new text. Without a result
// page the settings are still written and nothing is redrawn.
void TutorialManager::RefreshClipboardResult(const std::string& input)
{
    SettingsAccess::TrySave("textToUseOnTutorialResultScreen", input);
    SettingsAccess::TrySave("resultFromClipboard", true);
    if (auto* result = screenResultManager.get())
        result->RefreshDetectedText(ScreenResultatManager::RefreshPass::First);
}

void TutorialManager::SetFlag(const std::string& country)
{
    // A code's place here is its index in tradFlags: UK 0, FR 1, ES 2, BR 3. The layout must fill
    // the sprites in this order, which is not the order the demonstration plays them in. An
    // unknown code or a missing sprite leaves the flag as it was.
    static const char* const kCountries[] = { "UK", "FR", "ES", "BR" };
    for (size_t i = 0; i < std::size(kCountries); ++i) {
        if (country == kCountries[i] && i < tradFlags.size() && tradFlagDisplay) {
            tradFlagDisplay->SetSprite(tradFlags[i]);
            return;
        }
    }
}

// Export and share are off from step 3 until free use. ShowDownload lights them up through plain
// masks, which let taps through, so being disabled is what keeps a tap there from starting an
// export or a share.
void TutorialManager::SetDownloadButtons(bool state)
{
    for (const char* path : { "BottomMenu/ExportButton", "TopMenu/ShareButton" }) {
        if (auto* object = ResultChild(path)) {
            if (auto* button = object->GetComponent<Engine::UI::Button>())
                button->SetEnabled(state);
        }
    }
}

// Read-aloud, turn and translate stay blocked from step 3 until free use, for the same reason:
// their steps use plain masks. The settings button isn't in this list.
void TutorialManager::SetResultBottomButtonsInteractable(bool interactable)
{
    for (const char* path : { "BottomMenu/SpeechButton", "BottomMenu/TurnButton", "BottomMenu/TranslateButton" }) {
        if (auto* object = ResultChild(path)) {
            if (auto* button = object->GetComponent<Engine::UI::Button>())
                button->SetInteractable(interactable);
        }
    }
}

// Undoes both blocks in one go, for a tutorial that ends before free use. It can run at any time,
// even twice or without a result page, as missing buttons are skipped.
void TutorialManager::GiveResultPageBack()
{
    SetResultBottomButtonsInteractable(true);
    SetDownloadButtons(true);
}

// ---- Steps 3 to 9: the settings popup --------------------------------------------------------------------------

Engine::Routine TutorialManager::ShowScreenResult()
{
    // The step is remembered before the first wait. The reader can leave the tutorial during a
    // wait, so after each one the routine stops if the step has changed, instead of placing holes
    // over another step.
    const TutorialState state = currentState;
    PositionClickLimitOnBottomMenu();
    co_await Engine::WaitForSeconds { 2 };
    if (currentState != state)
        co_return;
    SetDimming(false);
    if (FakeLoader)
        FakeLoader->SetActive(false);
    // Blocked before the undimmed second that follows, in which the reader sees the plain page
    // with its text.
    SetResultBottomButtonsInteractable(false);
    co_await Engine::WaitForSeconds { 1 };
    if (currentState != state)
        co_return;
    SetDimming(true);
    // This step starts no trigger: the mask with a button takes the tap itself. The mask has to be
    // placed before the limits and the guide, since both are arranged around it.
    PositionCutoutMask(ButtonMask(0), ResultRect("BottomMenu/SettingsButton"), 0, Pop::Yes);
    PositionClickLimitsAroundButton(Limits::Sides);
    SetDownloadButtons(false);
    const auto& texts = TextsOf(state);
    // The reader is told the text was read: it stays in sight.
    SetOzmund(ButtonMask(0), texts.title, texts.body, -400, 700, GuideAnimation::Appear, { ButtonMask(0), ShownTextArea() });
}

void TutorialManager::InviteToClickOnFontDropDown()
{
    auto* manager = PopupManagerOf(PopupSettingsObject());
    // The Japanese interface skips both font steps: this one ends at once and
    // InviteToClickOnFontChoice does the same, so the reader goes from step 3 straight to the size
    // slider. A popup without a manager takes the same way out rather than waiting for a control
    // that isn't there.
    if (IsJapaneseUI() || !manager) {
        EndStep();
        return;
    }
    fontDropDown = manager->fontDropdown;
    PositionCutoutMask(PlainMask(0), fontDropDown ? fontDropDown->rectTransform() : nullptr, fontDropDownMaskLift, Pop::Yes);
    PositionClickLimitsAroundButton(Limits::All);
    const auto& texts = TextsOf(currentState);
    SetOzmund(PopupFrame(), texts.title, texts.body, 200, 1050, GuideAnimation::Appear, { PlainMask(0) });
    StartTrigger(WaitForFontDropDownToBeExpandedAndEndStep());
}

void TutorialManager::InviteToClickOnFontChoice()
{
    auto* manager = PopupManagerOf(PopupSettingsObject());
    if (IsJapaneseUI() || !manager) {
        EndStep();
        return;
    }
    fontDropDown = manager->fontDropdown;
    auto* dropdown = fontDropDown.get();
    // The open list is taken to be the dropdown's last child. That holds while the dropdown is
    // expanded, which is the condition that ended the previous step; without children there is no
    // list to cut out.
    Engine::GameObject* list = dropdown && dropdown->gameObject()->childCount() > 0
        ? dropdown->gameObject()->GetChild(dropdown->gameObject()->childCount() - 1)
        : nullptr;
    PositionCutoutMask(PlainMask(0), RectTransform::Of(list), 0, Pop::Yes, 0, fontListMaskBottomInset);
    PositionClickLimitsAroundButton(Limits::All);
    const auto& texts = TextsOf(currentState);
    SetOzmund(PopupFrame(), texts.title, texts.body, 200, 550, GuideAnimation::Still, { PlainMask(0) });
    StartTrigger(WaitForUserFontFamilyChangeOrCloseDropdownAndEndStep());
}

void TutorialManager::InviteToSlideFontSize()
{
    auto* manager = PopupManagerOf(PopupSettingsObject());
    if (manager)
        fontSizeSlider = manager->fontSizeSlider;
    // The Japanese interface needs its own shift for this hole; the others use none. If there is
    // no slider, the trigger started below finds its condition met and the step doesn't hang.
    PositionCutoutMask(PlainMask(0), fontSizeSlider ? fontSizeSlider->rectTransform() : nullptr, IsJapaneseUI() ? japaneseSliderMaskLift : 0, Pop::Yes);
    PositionClickLimitsAroundButton(Limits::All);
    const auto& texts = TextsOf(currentState);
    // The font list the reader has just used stays in sight too.
    SetOzmund(PopupFrame(), texts.title, texts.body, 200, 750, GuideAnimation::Still,
        { PlainMask(0), manager && manager->fontDropdown ? manager->fontDropdown->rectTransform() : nullptr });
    StartTrigger(WaitForUserFontSizeChangeAndEndStep());
}

// Runs as the end action of the slider step, while currentState still names that step. This is why
// the text comes from a constant: TextsOf(currentState) would give the slider's text again.
void TutorialManager::InviteToSwipeUpInPopupSettings()
{
    SetDimming(false);
    if (popupScrollRect)
        popupScrollRect->SetEnabled(true);
    SetOzmund(PopupFrame(), "", kSwipeUpBody, 200, 550, GuideAnimation::Still, { fontSizeSlider ? fontSizeSlider->rectTransform() : nullptr });
    if (swipeUp)
        swipeUp->SetActive(true);
    PositionClickLimitOnBottomMenu();
}

// The scroll position that puts the top of `row`, a row of the scroll's content, at the top of its view.
static std::optional<float> ScrolledToTop(Engine::UI::ScrollRect* scroll, RectTransform* row)
{
    auto* content = scroll->content();
    auto* view = scroll->viewport() ? scroll->viewport() : RectTransform::Of(scroll->gameObject());
    if (!content || !view || !row)
        return std::nullopt;
    // How far the content can move. Zero or less means that it fits its view; the test below then
    // returns nothing, which also avoids a division by zero.
    const float scrollable = content->rect().height - view->rect().height;
    Engine::Vector2 top;
    const auto corners = row->GetWorldCorners();
    if (scrollable <= 0 || !content->InverseTransformPoint({ corners[1].x, corners[1].y }, top))
        return std::nullopt;
    const float fromContentTop = content->rect().yMax() - top.y;
    // Position 1 is the top of the list and 0 its bottom. With 2000 of content in a view of 800,
    // 1200 can scroll: a row 300 below the top gives 1 - 300/1200 = 0.75. A row 1500 below gives
    // -0.25, clamped to 0, so it shows lower than the top of the view.
    return std::clamp(1 - fromContentTop / scrollable, 0.0f, 1.0f);
}

// Works in two parts: it first waits until the reader has scrolled down, then brings the confusion
// letters to a known place, freezes the list and puts the holes over them.
Engine::Routine TutorialManager::ShowConfusionPresets()
{
    const TutorialState state = currentState;
    PositionClickLimitOnBottomMenu();
    if (Ozmund)
        Ozmund->gameObject()->SetActive(false);
    const bool japanese = IsJapaneseUI();
    // The scroll position falls from 1 to 0 on the way down, so the reader must pass three
    // quarters of the way, or 65 percent in Japanese, before the list is taken over.
    const float below = japanese ? 0.35f : 0.25f;
    // A view whose content fits has nothing to scroll: waiting for a scroll would never end.
    Engine::WaitUntil scrolled([this, below] {
        auto* scroll = popupScrollRect.get();
        if (!scroll)
            return true;
        auto* content = scroll->content();
        auto* view = RectTransform::Of(scroll->gameObject());
        const bool fits = content && view && content->rect().height <= view->rect().height;
        return fits || scroll->verticalNormalizedPosition() < below;
    });
    co_await scrolled;
    if (currentState != state)
        co_return;
    auto* manager = PopupManagerOf(PopupSettingsObject());
    RectTransform* presets = manager ? manager->confusionCellsRoot.get() : nullptr;
    RectTransform* input = manager && manager->confusionInputField ? manager->confusionInputField->rectTransform() : nullptr;
    if (auto* scroll = popupScrollRect.get()) {
        // The letters' caption at the top of the view, so that the field and the first rows of letters show
        // whatever the window's shape; a fixed place in the list suits one shape only.
        auto* caption = input && input->gameObject()->parent() ? input->gameObject()->parent()->FindChild("ConfusionCaption") : nullptr;
        const std::optional<float> top = ScrolledToTop(scroll, caption ? RectTransform::Of(caption) : input);
        // The fixed position is the fallback for when the row can't be measured or the content
        // doesn't scroll.
        scroll->SetVerticalNormalizedPosition(top.value_or(japanese ? 0.35f : 0.2f));
        // Stops what is left of the reader's swipe, which would carry the rows away from the
        // position just set. Scrolling is then switched off, since the holes don't follow the
        // list; the step's end action switches it on again.
        scroll->StopMovement();
        scroll->SetEnabled(false);
    }
    SetDimming(true);
    if (swipeUp)
        swipeUp->SetActive(false);
    // One frame passes so that the holes are measured on the list in its new position.
    co_await Engine::NextFrame {};
    if (currentState != state)
        co_return;
    PositionCutoutMask(PlainMask(0), presets, 0, Pop::No);
    PositionCutoutMask(PlainMask(1), input, 0, Pop::No);
    PositionClickLimitOnBottomMenu();
    const auto& texts = TextsOf(state);
    SetOzmund(PopupFrame(), texts.title, texts.body, 200, 1065, GuideAnimation::Still, { presets, input });
    StartTrigger(WaitForConfusionChangeAndEndStep());
}

void TutorialManager::ValidateSettings()
{
    // No trigger here either: the mask over the close button takes the tap, and the end action
    // closes the popup.
    auto* popup = PopupSettingsObject();
    RectTransform* close = popup ? RectTransform::Of(popup->FindChild("Panel/Tabs/CloseButton")) : nullptr;
    PositionCutoutMask(ButtonMask(0), close, 0, Pop::Yes);
    const auto& texts = TextsOf(currentState);
    // The confusion letters just chosen stay in sight beside the button that keeps them.
    auto* manager = PopupManagerOf(popup);
    RectTransform* presets = manager ? manager->confusionCellsRoot.get() : nullptr;
    RectTransform* input = manager && manager->confusionInputField ? manager->confusionInputField->rectTransform() : nullptr;
    SetOzmund(close, texts.title, texts.body, -400, 650, GuideAnimation::Appear, { close, presets, input });
}

void TutorialManager::AskForContinue()
{
    if (AskForContinuePopup)
        AskForContinuePopup->SetActive(true);
    const auto& texts = TextsOf(currentState);
    // The height is counted from the bottom of the screen. For a height of 1920, BottomAnchor
    // gives 70 - 960 = -890, so the guide's offset is -650 here, and -430 in the long-press step,
    // which adds 460.
    SetOzmund(OverlayRect(), texts.title, texts.body, -400, BottomAnchor(screenHeight) + 240, GuideAnimation::Appear,
        { AskForContinuePopup ? RectTransform::Of(AskForContinuePopup.get()) : nullptr });
    PositionClickLimitsAroundButton(Limits::All);
}

// ---- Steps 10 to 18 ---------------------------------------------------------------------------------------------

void TutorialManager::ShowAudioButton()
{
    auto* speech = ResultRect("BottomMenu/SpeechButton");
    PositionCutoutMask(PlainMask(0), speech, 0, Pop::Yes);
    PositionClickLimitsAroundButton(Limits::Sides);
    const auto& texts = TextsOf(currentState);
    SetOzmund(speech, texts.title, texts.body, -400, 650, GuideAnimation::Appear, { speech, ShownTextArea() });
    // Any touch ends the step, on the button or not. The button was made non-interactable in step
    // 3, so touching it doesn't start the reading.
    StartTrigger(WaitForAnyInputAndEndStep(1));
}

// The sub-screen a popup step shows: the one its type names.
static RectTransform* ShownSubScreen(Engine::GameObject* popup, SettingsType type)
{
    // Same index and bound check as in SwitchPopupSettings, so the hole goes over the sub-screen
    // that call opened.
    auto* router = popup ? popup->GetComponent<Tools::Router::PopupSettingScreenRouter>() : nullptr;
    const size_t index = size_t(SettingsScreenIndex(type));
    if (!router || index >= router->popupSettingScreens.size())
        return nullptr;
    return RectTransform::Of(router->popupSettingScreens[index].get());
}

// What a sub-screen draws: the popup's tab row and the sub-screen's shown captions and controls. The guide keeps
// off these rather than the whole sub-screen, whose lower part is often empty.
static std::vector<RectTransform*> DrawnRows(RectTransform* frame, RectTransform* subScreen)
{
    std::vector<RectTransform*> rows;
    if (auto* tabs = frame ? frame->gameObject()->FindChild("Tabs") : nullptr)
        rows.push_back(RectTransform::Of(tabs));
    if (!subScreen)
        return rows;
    // Leaves out hidden objects and keeps an object that is both a control and a caption from
    // being listed twice. A button and its label on a child object are two entries.
    auto add = [&](Engine::GameObject* object) {
        auto* rect = RectTransform::Of(object);
        if (rect && object->activeInHierarchy() && std::find(rows.begin(), rows.end(), rect) == rows.end())
            rows.push_back(rect);
    };
    for (auto* control : subScreen->gameObject()->GetComponentsInChildren<Engine::UI::Selectable>())
        add(control->gameObject());
    for (auto* caption : subScreen->gameObject()->GetComponentsInChildren<Engine::TextElement>())
        add(caption->gameObject());
    return rows;
}

// A whole tab of the popup shown, with the guide inside the popup, off the rows the tab draws.
void TutorialManager::ShowWholePopupTab(SettingsType type)
{
    // The popup has to be closed on entry, as this call toggles it. It also has to come first:
    // DrawnRows skips whatever isn't active, so on a closed popup the guide would have no rows to
    // keep clear of.
    SwitchPopupSettings(type);
    auto* subScreen = ShownSubScreen(PopupSettingsObject(), type);
    PositionCutoutMask(PlainMask(0), subScreen, 0, Pop::No);
    const auto& texts = TextsOf(currentState);
    SetOzmund(PopupFrame(), texts.title, texts.body, 0, -700, GuideAnimation::Appear, DrawnRows(PopupFrame(), subScreen), PopupFrame());
}

void TutorialManager::ShowAudioSettings()
{
    ShowWholePopupTab(SettingsType::Audio);
    StartTrigger(WaitForAnyInputAndEndStep(1));
}

void TutorialManager::ShowLongPressAudioStart()
{
    // There is no hole in this step: the reader has to press a word in the text, so the whole page
    // is shown undimmed and the guide keeps off the shown lines.
    SetDimming(false);
    const auto& texts = TextsOf(currentState);
    SetOzmund(OverlayRect(), texts.title, texts.body, -400, BottomAnchor(screenHeight) + 460, GuideAnimation::Appear, { ShownTextArea() });
    PositionClickLimitOnBottomMenu();
    StartTrigger(WaitForLongPressAndEndStep());
}

void TutorialManager::ShowTranslationButton()
{
    auto* translate = ResultRect("BottomMenu/TranslateButton");
    PositionCutoutMask(PlainMask(0), translate, 0, Pop::Yes);
    PositionClickLimitsAroundButton(Limits::Sides);
    const auto& texts = TextsOf(currentState);
    SetOzmund(translate, texts.title, texts.body, -400, 620, GuideAnimation::Appear, { translate, ShownTextArea() });
    // A demonstration still running from an earlier showing is stopped first; two at once would
    // overwrite each other's sentence and flag. The routine ends the step itself, so no other
    // trigger is started.
    m_demonstration.Stop();
    m_demonstration = StartCoroutine(ShowTranslationsExample());
}

Engine::Routine TutorialManager::ShowTranslationsExample()
{
    const TutorialState state = currentState;
    co_await Engine::WaitForSeconds { 1 };
    Engine::WaitUntil touched([] { return Engine::Input::touchCount() > 0; });
    co_await touched;
    SetDimming(false);
    SetGuideShown(false);
    // Silences a voice that may still be reading from the long-press step while the sentences
    // change.
    Tools::Speech::AWSPollySpeaker::Stop();
    const std::pair<const char*, const char*> demos[] = { { "FR", kFrenchDemo }, { "UK", kEnglishDemo }, { "ES", kSpanishDemo }, { "BR", kBrazilianDemo } };
    for (size_t i = 0; i < std::size(demos); ++i) {
        SetFlag(demos[i].first);
        RefreshClipboardResult(demos[i].second);
        // Shown in the first round after the flag and text are set, so that the picture appears
        // with the French flag already in place.
        if (i == 0 && tradOzmund)
            tradOzmund->gameObject()->SetActive(true);
        // Four sentences of two seconds make the demonstration last about eight seconds from the
        // touch.
        co_await Engine::WaitForSeconds { 2 };
    }
    // The sentence of step 0 again, as chosen then (not through the UI table).
    RefreshClipboardResult(imageText);
    EndStepIfStill(state);
}

void TutorialManager::ShowTranslationSettings()
{
    ShowWholePopupTab(SettingsType::Translation);
    PositionClickLimitsAroundButton(Limits::Sides);
    StartTrigger(WaitForAnyInputAndEndStep(1));
}

void TutorialManager::ShowDownload()
{
    // The two holes lie at opposite ends of the page, so the guide is placed from the overlay and
    // not from one of the buttons.
    PositionCutoutMask(PlainMask(0), ResultRect("BottomMenu/ExportButton"), 0, Pop::Yes);
    PositionCutoutMask(PlainMask(1), ResultRect("TopMenu/ShareButton"), 0, Pop::Yes);
    PositionClickLimitOnBottomMenu();
    const auto& texts = TextsOf(currentState);
    SetOzmund(OverlayRect(), texts.title, texts.body, -200, -200, GuideAnimation::Appear);
    StartTrigger(WaitForAnyInputAndEndStep(1));
}

void TutorialManager::ShowRotation()
{
    auto* turn = ResultRect("BottomMenu/TurnButton");
    PositionCutoutMask(PlainMask(0), turn, 0, Pop::Yes);
    PositionClickLimitOnBottomMenu();
    const auto& texts = TextsOf(currentState);
    SetOzmund(turn, texts.title, texts.body, -180, 730, GuideAnimation::Appear, { turn, ShownTextArea() });
    StartTrigger(WaitForAnyInputAndEndStep(1));
}

void TutorialManager::ShowBackButton()
{
    auto* back = ResultRect("TopMenu/BackButton");
    PositionCutoutMask(PlainMask(0), back, 0, Pop::Yes);
    PositionClickLimitOnBottomMenu();
    const auto& texts = TextsOf(currentState);
    SetOzmund(back, texts.title, texts.body, 200, 710, GuideAnimation::Still, { back, ShownTextArea() });
    StartTrigger(WaitForAnyInputAndEndStep(1));
}

void TutorialManager::ShowFinalMessage()
{
    const auto& texts = TextsOf(currentState);
    SetOzmund(ResultRect(""), texts.title, texts.body, -200, -100, GuideAnimation::Appear, { ShownTextArea() });
    StartTrigger(WaitForAnyInputAndEndStep(1));
}

void TutorialManager::SetupFreeUseMode()
{
    // currentState is FreeUse from the closing message on, so it can't tell whether free use has
    // begun; this flag can.
    m_freeUse = true;
    PositionCutoutMask(PlainMask(0), ResultRect("TopMenu/BackButton"), 0, Pop::Yes);
    SetDimming(false);
    SetGuideShown(false);
    SetDownloadButtons(true);
    // Free use: the reader has the whole page, read-aloud, translation and the turn included.
    SetResultBottomButtonsInteractable(true);
}

// ---- Triggers of the popup and page steps ----------------------------------------------------------------------

Engine::Routine TutorialManager::WaitForFontDropDownToBeExpandedAndEndStep()
{
    const TutorialState state = currentState;
    // A dropdown that has gone counts as done, here and in the triggers below for their own
    // controls, so a step can't wait forever for something that no longer exists.
    Engine::WaitUntil expanded([this] { return !fontDropDown || fontDropDown->IsExpanded(); });
    co_await expanded;
    EndStepIfStill(state);
}

Engine::Routine TutorialManager::WaitForUserFontFamilyChangeOrCloseDropdownAndEndStep()
{
    const TutorialState state = currentState;
    // The choice is compared by its text. No valid choice gives an empty text, so going from none
    // to one counts as a change.
    auto chosenText = [this]() -> std::string {
        auto* dropdown = fontDropDown.get();
        if (!dropdown || dropdown->value() < 0 || size_t(dropdown->value()) >= dropdown->options().size())
            return {};
        return dropdown->options()[size_t(dropdown->value())].text;
    };
    const std::string recorded = chosenText();
    // Closing the list is enough: a reader who picks the font already in use changes no text but
    // still moves on.
    Engine::WaitUntil changed([this, chosenText, recorded] { return !fontDropDown || chosenText() != recorded || !fontDropDown->IsExpanded(); });
    co_await changed;
    EndStepIfStill(state);
}

Engine::Routine TutorialManager::WaitForUserFontSizeChangeAndEndStep()
{
    const TutorialState state = currentState;
    const float recorded = fontSizeSlider ? fontSizeSlider->value() : 0;
    Engine::WaitUntil changed([this, recorded] {
        // Waits for the finger to lift, so the step doesn't end in the middle of a drag. Going
        // from 24 to 30 ends it on release; dragging away and back to 24 doesn't.
        return !fontSizeSlider || (Engine::Input::touchCount() == 0 && fontSizeSlider->value() != recorded);
    });
    co_await changed;
    EndStepIfStill(state);
}

Engine::Routine TutorialManager::WaitForConfusionChangeAndEndStep()
{
    const TutorialState state = currentState;
    const long recorded = long(SettingsAccess::TryGetString("confusion").size());
    Engine::WaitUntil changed([recorded] {
        // The length of the saved text must differ by at least two characters. From 6, the step
        // ends at 8 or more and at 4 or less, but not at 7. The signed type matters for short
        // texts: from 1 the lower bound is -1, which an unsigned type would turn into a huge
        // number that ends the step at once.
        const long now = long(SettingsAccess::TryGetString("confusion").size());
        return now >= recorded + 2 || now <= recorded - 2;
    });
    co_await changed;
    EndStepIfStill(state);
}

Engine::Routine TutorialManager::WaitForLongPressAndEndStep()
{
    const TutorialState state = currentState;
    // Read before the half-second pause, so a word chosen during the pause counts as well.
    // Pressing the word that was already selected leaves the value unchanged and the step goes on
    // waiting.
    const int recorded = screenResultManager ? screenResultManager->wordSelectedForAudio : -1;
    co_await Engine::WaitForSeconds { 0.5 };
    Engine::WaitUntil pressed([this, recorded] { return !screenResultManager || screenResultManager->wordSelectedForAudio != recorded; });
    co_await pressed;
    EndStepIfStill(state);
}

}
