#pragma once
// The reading-settings popup: the reader's font for the shown script, the font size, the letter, word and line
// spacing, the colour theme, the line gradient and the confusable letter groups. It keeps no settings of its own:
// every control writes its key at once through the settings store (sliders in memory while dragged, saved when
// released), the result page in use is drawn again, and each frame the controls are checked against the store and
// all read back when one disagrees. So a control must write its value in the frame it changes, or it is undone.
//
//     popup->SetActive(true);               // opening reads every control from the store
//     manager->OnFontChange(1);             // "fontID" = 1, the page in use shows its text in that font
//
// Opened by a result page's settings button; it acts on ResultPageInUse, so the landscape page's popup changes
// the landscape page and feeds the font list from the script of the text shown there. Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Vector2.h"

#include <functional>
#include <string>
#include <vector>

class SliderReleaseEventData;
namespace Engine {
class GameObject;
class TextElement;
namespace UI {
class Dropdown;
class InputField;
class RectTransform;
class Slider;
}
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

    std::string currentBackgroundToggle;
    std::string currentTextColorToggle;
    std::string appLanguage;
    bool isCallFromUser = true;
    std::string actualFontScript;
    std::string fontToDownload;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void RefreshColorToggles();
    void RebuildConfusionCells();
    // The index the font list shows for the stored one: 0 when the stored index has no font.
    int ShownFontIndex() const;

    // Each gradient button's size as laid out, taken the first time the buttons are resized.
    std::vector<Engine::Vector2> m_gradientButtonSizes;
};

}
