#include "Scripts/Screens/PopupSettings/PopupSettingsManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Screen.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/TextGraphic.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Analytics.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Managers/ColorToggleManager.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/Editor/FontLoader.h"
#include "Scripts/Tools/Language/AlphabetLanguageDictionary.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"
#include "Scripts/Tools/Restriction/ResultRenderRestriction.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"
#include "Scripts/Tools/Translation/LanguageManager.h"
#include "Scripts/UI/ConfusionCellManager.h"
#include "Scripts/UI/InputFieldText.h"
#include "Scripts/UI/SliderReleaseEventData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <sstream>

namespace Corvane::Scripts::Screens {

using Tools::Storage::SettingsAccess;
using Tools::Translation::LanguageManager;

namespace {

constexpr const char* kIdeographicSpace = "\u3000";

std::string UiLanguage()
{
    auto* language = LanguageManager::instance.get();
    return language ? language->currentLanguage : std::string();
}

bool Active(const Engine::GameObject* object) { return object && object->activeInHierarchy(); }

// The groups of a confusion text, or the two parts of a cell's label: U+3000 counts as a blank.
std::vector<std::string> Split(std::string text)
{
    for (size_t at = text.find(kIdeographicSpace); at != std::string::npos; at = text.find(kIdeographicSpace, at))
        text.replace(at, 3, " ");
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; in >> part;)
        parts.push_back(part);
    return parts;
}

// The stored integer as the slider can show it: a value out of its range shows clamped, and is compared so.
float Shown(const Engine::UI::Slider& slider, int32_t stored)
{
    float value = std::clamp(static_cast<float>(stored), slider.minValue(), slider.maxValue());
    return slider.wholeNumbers() ? std::round(value) : value;
}

int SliderInt(const Engine::UI::Slider& slider) { return static_cast<int>(slider.value()); }

}

void PopupSettingsManager::OnEnable()
{
    if (!Tools::Storage::AppStorageManager::instance)
        return;
    RefreshParams(ConfusionCells::Rebuild);
    ToggleLanguageSpecficParams();
}

void PopupSettingsManager::Update()
{
    if (!Tools::Storage::AppStorageManager::instance)
        return;
    SetSlidersAccordingToScreen();
    if (auto* dropdown = fontDropdown.get(); dropdown && dropdown->captionText()) {
        const auto& options = dropdown->options();
        const int value = dropdown->value();
        if (value >= 0 && value < static_cast<int>(options.size()) && dropdown->captionText()->text() != options[size_t(value)].text)
            dropdown->captionText()->SetText(options[size_t(value)].text);
    }
    if (hasParamsChanged())
        RefreshParams(ConfusionCells::Rebuild);
}

std::string PopupSettingsManager::FontLanguage() const
{
    ScreenResultatManager* page = ResultPageInUse::Get();
    if (!page || !Active(page->gameObject()))
        return UiLanguage();
    const bool recognised = !page->translationOff || page->translationOff->activeInHierarchy();
    std::string language = SettingsAccess::TryGetString(recognised ? "sourceLanguageCode" : "targetLanguageCode");
    // "auto" names no script: the first row would give Afrikaans for any text.
    if (language == "auto" || language.empty())
        language = UiLanguage();
    return language;
}

void PopupSettingsManager::RefreshParams(ConfusionCells cells)
{
    HandleGradientUI();
    isCallFromUser = false;
    appLanguage = UiLanguage();
    const std::string fontLanguage = FontLanguage();

    const std::pair<Engine::UI::Slider*, const char*> sliders[] { { fontSizeSlider.get(), "fontSize" }, { charSpacingSlider.get(), "charSpacing" },
        { wordSpacingSlider.get(), "wordSpacing" }, { lineSpacingSlider.get(), "lineSpacing" } };
    for (const auto& [slider, key] : sliders) {
        if (slider)
            slider->SetValueWithoutNotify(static_cast<float>(SettingsAccess::TryGetInt(key, static_cast<int32_t>(slider->value()))));
    }

    actualFontScript = SettingsAccess::TryGetString("actualFontScript");
    FeedFontList(fontLanguage);
    RefreshColorToggles();

    if (auto* field = confusionInputField.get()) {
        auto* app = Managers::AppManager::instance.get();
        field->SetTextWithoutNotify(app ? app->GetConfusion() : SettingsAccess::TryGetString("confusion"));
        auto* fonts = Tools::Editor::FontLoader::instance.get();
        auto* shown = dynamic_cast<Corvane::UI::InputFieldText*>(field->textComponent());
        if (Engine::TextElement* text = shown ? shown->target.get() : nullptr; text && fonts && text->font() != fonts->defaultFontAsset)
            text->SetFont(fonts->defaultFontAsset);
    }
    if (cells == ConfusionCells::Rebuild)
        RebuildConfusionCells();

    // Without this the check compares the stored font request with a field nothing set, every frame.
    fontToDownload = SettingsAccess::TryGetString("languageFontToDownload");
    isCallFromUser = true;
}

void PopupSettingsManager::RefreshColorToggles()
{
    const std::string background = SettingsAccess::TryGetString("backgroundColor");
    const std::string text = SettingsAccess::TryGetString("fontColor");
    // Set again only on a match: a stored pair no theme has would keep the check failing for ever.
    currentBackgroundToggle.clear();
    currentTextColorToggle.clear();
    auto same = [](const std::string& a, const std::string& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y)); });
    };
    for (const auto& weak : colorToggles) {
        auto* theme = weak.get();
        if (!theme || !theme->background)
            continue;
        const bool match = same(theme->BackgroundDigits(), background) && same(theme->TextDigits(), text);
        if (match) {
            currentBackgroundToggle = background;
            currentTextColorToggle = text;
        }
        theme->background->SetIsOnWithoutNotify(match);
    }
}

void PopupSettingsManager::RebuildConfusionCells()
{
    auto* root = confusionCellsRoot.get();
    auto* app = Managers::AppManager::instance.get();
    if (!root || !app || !confusionCellTemplate)
        return;
    for (int i = root->gameObject()->childCount() - 1; i >= 0; --i)
        Engine::GameObject::Destroy(root->gameObject()->GetChild(i));
    const std::string stored = app->GetConfusion();
    int index = 0;
    for (const std::string& group : app->confusionCellList) {
        UI::ConfusionCellManager* cell = confusionCellTemplate(root, index++);
        if (!cell)
            continue;
        cell->manager = this;
        cell->SetText(group);
        if (cell->toggle)
            cell->toggle->SetIsOnWithoutNotify(stored.find(group) != std::string::npos);
    }
}

bool PopupSettingsManager::hasParamsChanged()
{
    const std::pair<Engine::UI::Slider*, const char*> sliders[] { { fontSizeSlider.get(), "fontSize" }, { charSpacingSlider.get(), "charSpacing" },
        { lineSpacingSlider.get(), "lineSpacing" } };
    for (const auto& [slider, key] : sliders) {
        if (slider && slider->value() != Shown(*slider, SettingsAccess::TryGetInt(key)))
            return true;
    }
    if (auto* slider = wordSpacingSlider.get(); slider && slider->enabled() && Active(slider->gameObject())
        && slider->value() != Shown(*slider, SettingsAccess::TryGetInt("wordSpacing")))
        return true;
    if (UiLanguage() != "Japanese" && fontDropdown && fontDropdown->value() != ShownFontIndex())
        return true;
    if (actualFontScript != SettingsAccess::TryGetString("actualFontScript"))
        return true;
    if ((!currentBackgroundToggle.empty() && currentBackgroundToggle != SettingsAccess::TryGetString("backgroundColor"))
        || (!currentTextColorToggle.empty() && currentTextColorToggle != SettingsAccess::TryGetString("fontColor")))
        return true;
    if (confusionInputField && confusionInputField->text() != SettingsAccess::TryGetString("confusion"))
        return true;
    if (appLanguage != UiLanguage())
        return true;
    return fontToDownload != SettingsAccess::TryGetString("languageFontToDownload");
}

int PopupSettingsManager::ShownFontIndex() const
{
    const std::string script = SettingsAccess::TryGetString("actualFontScript");
    const int stored = SettingsAccess::TryGetInt(script);
    const int count = fontDropdown ? static_cast<int>(fontDropdown->options().size()) : 0;
    return stored >= 0 && stored < count ? stored : 0;
}

void PopupSettingsManager::RefreshResult()
{
    ScreenResultatManager* page = ResultPageInUse::Get();
    if (page && Active(page->gameObject()))
        page->RefreshDetectedText(ScreenResultatManager::RefreshPass::First);
}

void PopupSettingsManager::FeedFontList(const std::string& languageName)
{
    auto* dropdown = fontDropdown.get();
    if (!dropdown)
        return;
    dropdown->ClearOptions();
    const auto& row = Tools::Language::QuilboLanguage::GetLanguageStorageFromIsoProperty(languageName);
    const auto& script = row.alphabetLanguage;
    SettingsAccess::TrySave("actualFontScript", script.StorageName);
    const Tools::ResultRenderRestriction restriction;
    std::vector<std::string> texts;
    for (const std::string& font : script.FontAvailable) {
        const size_t slash = font.find('\\');
        const std::string label = slash == std::string::npos ? font : font.substr(slash + 1);
        std::string shown;
        // Each built-in font names itself in its own face; a downloaded one may not be on the device yet.
        if (!script.IsFontDownloadable) {
            shown = "<font=\"" + font + "\">";
            if (restriction.IsFontNeedingSizeScaleUp(font))
                shown += "<size=150%>";
        }
        texts.push_back(shown + LanguageManager::GetText(label));
    }
    dropdown->AddOptions(texts);
    dropdown->SetValueWithoutNotify(ShownFontIndex());
    dropdown->RefreshShownValue();
}

void PopupSettingsManager::OnFontChange(int fontID)
{
    SettingsAccess::TrySave(SettingsAccess::TryGetString("actualFontScript"), int32_t(fontID));
    const auto& uiRow = Tools::Language::QuilboLanguage::GetLanguageStorageFromIsoProperty(SettingsAccess::TryGetString("language"));
    const auto& fonts = uiRow.alphabetLanguage.FontAvailable;
    if (fontID >= 0 && fontID < static_cast<int>(fonts.size())) {
        if (auto* analytics = Analytics::instance()) {
            const std::string& font = fonts[size_t(fontID)];
            const size_t slash = font.find('\\');
            analytics->SetFontUserProperty(slash == std::string::npos ? font : font.substr(slash + 1));
        }
    }
    RefreshResult();
}

void PopupSettingsManager::OnSliderUpdate(SliderReleaseEventData& e)
{
    if (!e.slider || !Tools::Storage::AppStorageManager::instance)
        return;
    // Memory only while the finger is down: the text follows it, the stores keep the old value.
    Tools::Storage::AppStorageManager::instance->UpdateAppDataList(e.key, int32_t(SliderInt(*e.slider)));
    RefreshResult();
}

void PopupSettingsManager::OnReleaseSliderUpdate(SliderReleaseEventData& e)
{
    if (e.slider)
        SettingsAccess::TrySave(e.key, int32_t(SliderInt(*e.slider)));
}

void PopupSettingsManager::OnCharSpacingUpdate(float value)
{
    if (!Tools::Storage::AppStorageManager::instance)
        return;
    Tools::Storage::AppStorageManager::instance->UpdateAppDataList("charSpacing", int32_t(value));
    RefreshResult();
}

void PopupSettingsManager::OnReleaseCharSpacingUpdate()
{
    if (charSpacingSlider)
        SettingsAccess::TrySave("charSpacing", int32_t(SliderInt(*charSpacingSlider)));
    RefreshResult();
}

void PopupSettingsManager::OnConfusionEnter(const std::string& text)
{
    SettingsAccess::TrySave("confusion", text);
    if (auto* app = Managers::AppManager::instance.get())
        app->SetConfusion();
    RefreshResult();
    RefreshConfusionToggleActivation();
}

void PopupSettingsManager::RefreshConfusionToggleActivation()
{
    auto* root = confusionCellsRoot.get();
    if (!root)
        return;
    const auto stored = Split(SettingsAccess::TryGetString("confusion"));
    const std::set<std::string> groups(stored.begin(), stored.end());
    for (int i = 0; i < root->gameObject()->childCount(); ++i) {
        auto* child = root->gameObject()->GetChild(i);
        auto* cell = child->isDestroyed() ? nullptr : child->GetComponent<UI::ConfusionCellManager>();
        if (!cell || !cell->toggle || !cell->label)
            continue;
        const auto parts = Split(cell->label->text());
        cell->toggle->SetIsOn(parts.size() >= 2 && groups.count(parts[0]) && groups.count(parts[1]));
    }
}

void PopupSettingsManager::OnGradientClick(const std::string& name)
{
    if (SettingsAccess::TryGetBool("gradientColorEnabled") && SettingsAccess::TryGetString("gradientColorName") == name) {
        DeactivateGradient();
    } else {
        SettingsAccess::TrySave("gradientColorEnabled", true);
        SettingsAccess::TrySave("gradientColorName", name);
    }
    // The page follows the setting on its own, a frame later.
    SetActivatedGradientUI();
}

void PopupSettingsManager::DeactivateGradient()
{
    SettingsAccess::TrySave("gradientColorEnabled", false);
    SettingsAccess::TrySave("gradientColorName", "");
}

void PopupSettingsManager::DeactivateGradientSelection()
{
    for (const auto& button : gradientButtons) {
        if (auto* frame = button ? button->FindChild("SelectionFrame") : nullptr)
            frame->SetActive(false);
    }
}

void PopupSettingsManager::SetActivatedGradientUI()
{
    DeactivateGradientSelection();
    if (!SettingsAccess::TryGetBool("gradientColorEnabled"))
        return;
    const std::string name = SettingsAccess::TryGetString("gradientColorName");
    const size_t index = name == "Red" ? 0 : name == "Pink" ? 1 : gradientButtons.size();
    if (index < gradientButtons.size() && gradientButtons[index]) {
        if (auto* frame = gradientButtons[index]->FindChild("SelectionFrame"))
            frame->SetActive(true);
    }
}

void PopupSettingsManager::ResizeGradientButtons()
{
    auto* own = Engine::UI::RectTransform::Of(gameObject());
    if (m_gradientButtonSizes.empty()) {
        for (const auto& button : gradientButtons) {
            auto* rect = button ? Engine::UI::RectTransform::Of(button.get()) : nullptr;
            m_gradientButtonSizes.push_back(rect ? rect->sizeDelta() : Engine::Vector2 {});
        }
    }
    // Always from the laid-out size: refreshing again must not shrink them further.
    const bool narrow = own && own->rect().width <= 550;
    for (size_t i = 0; i < gradientButtons.size() && i < m_gradientButtonSizes.size(); ++i) {
        auto* rect = gradientButtons[i] ? Engine::UI::RectTransform::Of(gradientButtons[i].get()) : nullptr;
        if (!rect)
            continue;
        const Engine::Vector2 laid = m_gradientButtonSizes[i];
        rect->SetSizeDelta(narrow && laid.x >= 250 ? laid * 0.8f : laid);
    }
}

void PopupSettingsManager::HandleGradientUI()
{
    ResizeGradientButtons();
    SetActivatedGradientUI();
}

void PopupSettingsManager::ToggleLanguageSpecficParams()
{
    const bool japanese = SettingsAccess::TryGetString("language") == "Japanese";
    for (const auto& object : objectsToDisableOnJapanese) {
        if (object)
            object->SetActive(!japanese);
    }
}

void PopupSettingsManager::SetSlidersAccordingToScreen()
{
    if (slidersToAdjust.empty() || !slidersToAdjust.front())
        return;
    const float m = std::floor(static_cast<float>(Engine::Screen::width()) * 0.02f) + 90;
    const Engine::UI::Graphic::Padding insets { m, 25, m, 25 };
    auto imageOf = [](Engine::UI::Slider* slider) -> Engine::UI::Image* {
        auto* object = slider ? slider->gameObject() : nullptr;
        return object && object->childCount() > 0 ? object->GetChild(0)->GetComponent<Engine::UI::Image>() : nullptr;
    };
    if (auto* first = imageOf(slidersToAdjust.front().get()); !first || first->raycastPadding() == insets)
        return;
    for (const auto& slider : slidersToAdjust) {
        if (auto* image = imageOf(slider.get()))
            image->SetRaycastPadding(insets);
    }
}

void PopupSettingsManager::ClosePopup()
{
    if (auto* app = Managers::AppManager::instance.get())
        app->SaveAppParams();
    gameObject()->SetActive(false);
}

}
