#pragma once
// The reading-settings popup: the reader's font for the shown script, the font size, the letter, word and line
// spacing, the colour theme, the line gradient, the confusable letter groups, the custom background of exports
// and the gallery switch (display tab); the translation target with its font and speech notices, automatic
// translation and the detected language (language tab); automatic speech, the voice and its speed, and the notice
// that asks to restart the reading after a change (speech tab). It keeps no settings of its own: every control
// writes its key at once through the settings store (sliders in memory while dragged, saved when released), the
// result page in use is drawn again, and each frame the controls are checked against the store and all read back
// when one disagrees. So a control must write its value in the frame it changes, or it is undone.
//
//     popup->SetActive(true);               // opening reads every control from the store
//     manager->OnFontChange(1);             // "fontID" = 1, the page in use shows its text in that font
//     manager->OnTargetLanguageChange(2);   // "targetLanguageCode" = "en" (and automatic translation on)
//
// Opened by a result page's settings button; it acts on ResultPageInUse, so the landscape page's popup changes
// the landscape page, feeds the font list from the script of the text shown there, lists the voices of the
// language read there and restarts the reading there. Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Vector2.h"
#include "Scripts/Tools/Language/LanguageFeatureFlag.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class SliderReleaseEventData;
namespace Engine {
class GameObject;
class TextElement;
namespace UI {
class Dropdown;
class Graphic;
class HorizontalLayoutGroup;
class InputField;
class RectTransform;
class Slider;
}
}
namespace Corvane::UI {
class CorvaneSwitch;
}
namespace Corvane::Scripts::Managers {
class ColorToggleManager;
}
namespace Corvane::Scripts::UI {
class ConfusionCellManager;
}

namespace Corvane::Scripts::Screens {

class PopupSettingsManager : public Engine::Component {
public:
    // Refresh leaves the preset cells as they are, or builds them again from the app's preset groups.
    enum class ConfusionCells { Keep, Rebuild };

    // One row of the target-language list.
    struct TranslationOption {
        std::string LabelDisplayTextTranslated;
        // A UI-text key or a language's complete name.
        std::string LabelDisplayText;
        std::string languageCode;
        // None for the separator row.
        std::optional<Tools::Language::LanguageFeatureFlag> featureFlag;
    };

    // One row of the voice list.
    struct VoiceOptionData {
        std::string text;
        std::string genderValue;
        // The voice's index in AWSPollySpeaker::allVoices.
        int id = -1;
    };

    // The pink bullet before a language whose script fonts are not on the device.
    static constexpr const char* kMissingFontPrefix = "<voffset=-10><color=#e8b0b7><size=200%>•</size></color></voffset> ";
    static constexpr const char* kMissingFontPage = "Popup_Missing_Font";

    void RefreshParams(ConfusionCells cells);
    // The result page in use, when it is shown, builds its text again.
    void RefreshResult();
    bool hasParamsChanged();

    void OnSliderUpdate(SliderReleaseEventData& e);
    void OnReleaseSliderUpdate(SliderReleaseEventData& e);
    void OnCharSpacingUpdate(float value);
    void OnReleaseCharSpacingUpdate();
    void OnFontChange(int fontID);
    void FeedFontList(const std::string& languageName);
    void OnConfusionEnter(const std::string& text);
    void RefreshConfusionToggleActivation();
    void OnGradientClick(const std::string& name);
    void DeactivateGradient();
    void SetActivatedGradientUI();
    void DeactivateGradientSelection();
    void ResizeGradientButtons();
    void HandleGradientUI();
    void ToggleLanguageSpecficParams();
    void SetSlidersAccordingToScreen();
    void ClosePopup();
    void OnCustomBackgroundToggle();
    void OnSaveImageToggle();

    // Language, translation and speech.
    void FeedTargetLanguageDropDownList();
    // The first row whose LabelDisplayText is `label`, else -1.
    int FindIndexInTranslationOption(const std::string& label) const;
    std::string GetPrefixForLanguageLabel(const std::string& code) const;
    bool IsFontDownloadedForTranslationLang(const std::string& code) const;
    void OnTargetLanguageChange(int index);
    void OnSourceLanguageChange(int index);
    void ToggleFontDownloadInformationGo(const std::string& code);
    void TogglePopupMissingFont();
    void SetTranslationDropDownAvaibility(const std::string& detectedLanguage);
    void RefreshDetectedLanguageLabel();
    void OnAutoTranslationToggle();
    void OnAutoSpeakToggle();
    void FeedVoiceList();
    void OnVoiceChange(int index);
    void OnVoiceSpeedChange(float value);
    void SetAudioRefreshInfo(bool active);
    void OnReloadClick();
    // The language key the voice list was last built for: its choice is stored under it.
    const std::string& VoiceListKey() const { return m_voiceListKey; }

    // The language whose script the font list offers: the shown text's language on the page in use (the
    // recognised or the translated one, "auto" taken as the UI language), else the UI language.
    std::string FontLanguage() const;

    // Layout references.
    Engine::WeakPtr<Engine::UI::Dropdown> fontDropdown;
    Engine::WeakPtr<Engine::UI::Slider> fontSizeSlider;
    Engine::WeakPtr<Engine::UI::Slider> charSpacingSlider;
    Engine::WeakPtr<Engine::UI::Slider> wordSpacingSlider;
    Engine::WeakPtr<Engine::UI::Slider> lineSpacingSlider;
    Engine::WeakPtr<Engine::UI::InputField> confusionInputField;
    Engine::WeakPtr<Engine::UI::RectTransform> confusionCellsRoot;
    // Makes cell `index` under the root (the layout's cell template); the popup fills it.
    std::function<UI::ConfusionCellManager*(Engine::UI::RectTransform* root, int index)> confusionCellTemplate;
    std::vector<Engine::WeakPtr<Engine::GameObject>> objectsToDisableOnJapanese;
    std::vector<Engine::WeakPtr<Engine::UI::Slider>> slidersToAdjust;
    // The "Red" and the "Pink" gradient button, in that order.
    std::vector<Engine::WeakPtr<Engine::GameObject>> gradientButtons;
    std::vector<Engine::WeakPtr<Managers::ColorToggleManager>> colorToggles;
    Engine::WeakPtr<Corvane::UI::CorvaneSwitch> exportBackgroundToggle;
    Engine::WeakPtr<Corvane::UI::CorvaneSwitch> saveImageToggle;

    Engine::WeakPtr<Corvane::UI::CorvaneSwitch> autoSpeakSwitch;
    Engine::WeakPtr<Engine::UI::Dropdown> voiceDropDown;
    Engine::WeakPtr<Engine::UI::Slider> voiceSpeedSlider;
    Engine::WeakPtr<Engine::UI::HorizontalLayoutGroup> voiceSpeedButtonLayoutGroup;
    Engine::WeakPtr<Engine::UI::RectTransform> voiceSpeedSliderFillArea;
    Engine::WeakPtr<Engine::GameObject> relaunchAudioInfo;
    Engine::WeakPtr<Corvane::UI::CorvaneSwitch> autoTranslateSwitch;
    Engine::WeakPtr<Engine::TextElement> translationDropdownTextColor;
    Engine::WeakPtr<Engine::UI::Graphic> translationDropdownArrowColor;
    Engine::WeakPtr<Engine::GameObject> translationNotAllowedGo;
    Engine::WeakPtr<Engine::GameObject> isAudioEnabledGo;
    Engine::WeakPtr<Engine::GameObject> fontToDownloadWarning;
    Engine::WeakPtr<Engine::GameObject> fontToDownloadContainer;
    Engine::WeakPtr<Engine::TextElement> fontDownloadButtonText;
    Engine::WeakPtr<Engine::UI::Dropdown> targetLanguageDropDown;
    Engine::WeakPtr<Engine::TextElement> languageDetectedLabel;

    std::vector<TranslationOption> translationOptions;
    std::vector<VoiceOptionData> voiceOptions;
    bool audioRefreshOffsetIsSet = false;

    std::string currentBackgroundToggle;
    std::string currentTextColorToggle;
    std::string appLanguage;
    bool isCallFromUser = true;
    std::string actualFontScript;
    std::string fontToDownload;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void RefreshColorToggles();
    void RefreshSwitches();
    // Shows row `row` of the target list as chosen: the font notices, the download button's text and the notice
    // that the language has no speech. Writes nothing but the font notice's record.
    void ShowTargetRow(size_t row);
    // The row a choice of `index` stands for: the head rows "fr" and "en" stand for the rows of the ordered part
    // with their regions; -1 when there is none.
    int TargetRowFor(int index) const;
    // The language key the voice list is built for: the language read on the page in use, else the UI language's.
    std::string VoiceKeyForPage() const;
    void RefreshSpeedMarks();
    void HideRestartNoticeWhenStopped();
    void RebuildConfusionCells();
    // The index the font list shows for the stored one: 0 when the stored index has no font.
    int ShownFontIndex() const;

    // Each gradient button's size as laid out, taken the first time the buttons are resized.
    std::vector<Engine::Vector2> m_gradientButtonSizes;
    std::string m_voiceListKey;
};

}
