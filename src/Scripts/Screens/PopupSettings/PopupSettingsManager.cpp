/*
 * Keeps the settings popup and the stored settings in step. RefreshParams loads the store into the
 * controls, and the handlers write a changed control back and often redraw the result page through
 * RefreshResult. Update polls: hasParamsChanged compares the controls and a few remembered values
 * with the store, and a difference loads everything again. A voice or speed changed after a
 * reading has played raises a restart notice, which OnReloadClick answers by speaking again, after
 * a new translation when the language pair has changed.
 */
#include "Scripts/Screens/PopupSettings/PopupSettingsManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Screen.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/TextGraphic.h"
#include "Engine/UI/Toggle.h"
#include "Platform/Audio/IAudioPlayer.h"
#include "Platform/Folders/IFolders.h"
#include "Platform/Services/PlatformServices.h"
#include "Platform/Text/Ascii.h"
#include "Scripts/Analytics.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Managers/ColorToggleManager.h"
#include "Scripts/Managers/WebServiceManager.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/Editor/FontLoader.h"
#include "Scripts/Tools/Language/AWSLanguages.h"
#include "Scripts/Tools/Language/AlphabetLanguageDictionary.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"
#include "Scripts/Tools/Language/ResultTranslationManager.h"
#include "Scripts/Tools/Restriction/ResultRenderRestriction.h"
#include "Scripts/Tools/Router/PageRouter.h"
#include "Scripts/Tools/Service/FontDownloader.h"
#include "Scripts/Tools/Service/UserPermission.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"
#include "Scripts/Tools/Speech/SpeechManager.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"
#include "Scripts/Tools/Stores/ScreenVars.h"
#include "Scripts/Tools/Translation/LanguageManager.h"
#include "Scripts/UI/ConfusionCellManager.h"
#include "Scripts/UI/CorvaneSwitch.h"
#include "Scripts/UI/InputFieldText.h"
#include "Scripts/UI/SliderReleaseEventData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <sstream>

namespace Corvane::Scripts::Screens {

using Tools::Language::LanguageFeatureFlag;
using Tools::Language::QuilboLanguage;
using Tools::Speech::AWSPollySpeaker;
using Tools::Storage::SettingsAccess;
using Tools::Translation::LanguageManager;

namespace {

// In UTF-8 this is three bytes, the length that Split replaces.
constexpr const char* kIdeographicSpace = "\u3000";

// Gives an empty string while there is no LanguageManager, so callers need no check of their own.
std::string UiLanguage()
{
    auto* language = LanguageManager::instance.get();
    return language ? language->currentLanguage : std::string();
}

// A null object counts as inactive, and so does one that is switched on under an inactive parent.
bool Active(const Engine::GameObject* object) { return object && object->activeInHierarchy(); }

// The groups of a confusion text, or the two parts of a cell's label: U+3000 counts as a blank.
std::vector<std::string> Split(std::string text)
{
    // Each replacement leaves one blank at the position found, so searching on from there also
    // catches several wide spaces in a row.
    for (size_t at = text.find(kIdeographicSpace); at != std::string::npos; at = text.find(kIdeographicSpace, at))
        text.replace(at, 3, " ");
    std::vector<std::string> parts;
    // Extraction skips runs of whitespace, so no part is ever empty and a blank text gives an
    // empty list; "b  d" gives "b" and "d".
    std::istringstream in(text);
    for (std::string part; in >> part;)
        parts.push_back(part);
    return parts;
}

// The stored integer as the slider can show it: a value out of its range shows clamped, and is compared so.
float Shown(const Engine::UI::Slider& slider, int32_t stored)
{
    // With a range of 10 to 50 a stored 60 becomes 50; comparing the raw 60 with the slider would
    // make hasParamsChanged report a difference every frame.
    float value = std::clamp(static_cast<float>(stored), slider.minValue(), slider.maxValue());
    // The stored value is an integer, so rounding matters only when the clamp has landed on a
    // fractional bound.
    return slider.wholeNumbers() ? std::round(value) : value;
}

// The cast drops the fraction: 2.7 becomes 2.
int SliderInt(const Engine::UI::Slider& slider) { return static_cast<int>(slider.value()); }

// The head rows "fr" and "en" of the target list stand for these rows of the table.
constexpr const char* kFrenchRow = "French (FR)";
// TargetRowFor searches for these names in LabelDisplayText, which holds the table's untranslated
// CompleteName. They must match it letter for letter, or the head row leads to no row at all.
constexpr const char* kEnglishRow = "English (GB)";
// Rows of the default table whose flags the head rows took; "auto" takes the UI language's instead (its row has
// none, so every "auto" target would say that it has no speech).
constexpr size_t kFrenchHeadFlagsRow = 23;
// Both numbers are zero-based positions in the default table, so reordering that table gives the
// head rows the flags of other languages.
constexpr size_t kEnglishHeadFlagsRow = 15;
constexpr float kUnavailableAlpha = 0.3f;
// The speed steps the slider offers; a stored speed outside them shows, and is saved, as the default.
constexpr int kFastestSpeed = 5;
constexpr int kDefaultSpeed = 2;

// A table shorter than expected gives no flags instead of reading past its end; ShowTargetRow then
// leaves the speech notice as it is.
std::optional<LanguageFeatureFlag> DefaultTableFlags(size_t row)
{
    const auto& table = Tools::Language::LanguageStorage::GetDefaultLanguageStorage();
    if (row >= table.size())
        return std::nullopt;
    return table[row].languageFeatureFlag;
}

std::string UiLanguageCode() { return QuilboLanguage::GetCodeLanguage(UiLanguage()); }

// The reading has played: the player holds a clip and is past its start.
bool SpeechHasPlayed()
{
    // Only the clip's position is tested, not whether it is running, so a reading paused part way
    // still counts.
    const auto& player = Platform::PlatformServices::Audio();
    return player.HasClip() && player.Time() != 0;
}

// Update comes through here every frame, so the object is touched only on a real change.
// activeSelf is compared because activeInHierarchy would also be false under a hidden parent,
// whatever was set here.
void SetShown(const Engine::WeakPtr<Engine::GameObject>& object, bool shown)
{
    if (object && object->activeSelf() != shown)
        object->SetActive(shown);
}

void SetTextIfDifferent(Engine::TextElement* text, const std::string& shown)
{
    if (text && text->text() != shown)
        text->SetText(shown);
}

// The voice index stored under a language key: -1 for no choice, none when the record cannot be read.
std::optional<int> StoredVoiceIndex(const std::string& key)
{
    // FeedVoiceList treats the two kinds of "nothing" differently: -1 still lists the voices and
    // picks the first, while an empty result leaves the list without voices.
    auto* store = Tools::Storage::AppStorageManager::instance.get();
    if (!store)
        return -1;
    try {
        const auto value = store->GetJsonAppDataValueFromKey("speechVoiceID", key);
        // A value of another type counts as no choice rather than as an error, so the voices are
        // still offered.
        return value.is_number_integer() ? value.get<int>() : -1;
    } catch (const std::exception& error) {
        Engine::Debug::LogError("Settings popup: the voice choice of {0} cannot be read: {1}", key, error.what());
        return std::nullopt;
    }
}

// The stored bool for a switch: one that cannot be read counts as false, and is logged.
bool StoredSwitchState(const char* key)
{
    auto* store = Tools::Storage::AppStorageManager::instance.get();
    if (!store)
        return false;
    try {
        return store->GetBoolAppDataValueFromKey(key);
    } catch (const std::exception& error) {
        Engine::Debug::LogError("Settings popup: the switch of {0} shows off, its value cannot be read: {1}", key, error.what());
        return false;
    }
}

}

// Loads the controls before the notices, and does nothing at all while the store does not exist.
void PopupSettingsManager::OnEnable()
{
    if (!Tools::Storage::AppStorageManager::instance)
        return;
    RefreshParams(ConfusionCells::Rebuild);
    ToggleLanguageSpecficParams();
    // RefreshParams has already set this notice for the row it chose, which is the "auto" row when
    // the stored code is not in the list. This call lets the stored code itself decide.
    ToggleFontDownloadInformationGo(SettingsAccess::TryGetString("targetLanguageCode"));
    SetAudioRefreshInfo(SettingsAccess::TryGetBool("expectAudioRelaunch"));
}

void PopupSettingsManager::OnDisable()
{
    // The stored flag stays: the notice shows again at the next opening.
    SetAudioRefreshInfo(false);
}

// The steps before the last one write only when something differs, so a frame in which nothing
// moved costs comparisons and no layout work.
void PopupSettingsManager::Update()
{
    if (!Tools::Storage::AppStorageManager::instance)
        return;
    HideRestartNoticeWhenStopped();
    SetSlidersAccordingToScreen();
    // "N/A" stands for a source language not known yet, for which the target list stays usable.
    SetTranslationDropDownAvaibility(SettingsAccess::TryGetString("sourceLanguageCode", "N/A"));
    RefreshDetectedLanguageLabel();
    RefreshSpeedMarks();
    // Puts the caption back to the chosen option's text, font tags included, when it shows
    // anything else. The index is checked because the list can be empty.
    if (auto* dropdown = fontDropdown.get(); dropdown && dropdown->captionText()) {
        const auto& options = dropdown->options();
        const int value = dropdown->value();
        if (value >= 0 && value < static_cast<int>(options.size()) && dropdown->captionText()->text() != options[size_t(value)].text)
            dropdown->captionText()->SetText(options[size_t(value)].text);
    }
    // The cells are rebuilt too, since the confusion text may be what changed.
    if (hasParamsChanged())
        RefreshParams(ConfusionCells::Rebuild);
}

// Picks the language whose script fills the font list: the UI language without an active result
// page, otherwise the source or the target of the text the page shows.
std::string PopupSettingsManager::FontLanguage() const
{
    ScreenResultatManager* page = ResultPageInUse::Get();
    if (!page || !Active(page->gameObject()))
        return UiLanguage();
    // A page without a translationOff object counts as showing the recognised text, so the source
    // language decides.
    const bool recognised = !page->translationOff || page->translationOff->activeInHierarchy();
    std::string language = SettingsAccess::TryGetString(recognised ? "sourceLanguageCode" : "targetLanguageCode");
    // "auto" names no script: the first row would give Afrikaans for any text.
    if (language == "auto" || language.empty())
        language = UiLanguage();
    return language;
}

// Loads the whole popup from the store. The remembered fields are set along with the controls,
// since hasParamsChanged compares both.
void PopupSettingsManager::RefreshParams(ConfusionCells cells)
{
    HandleGradientUI();
    // While this is false OnTargetLanguageChange does not switch automatic translation on, so
    // loading a stored target cannot pass for the reader's choice. It must be true again at the
    // end, or real choices would be ignored in the same way.
    isCallFromUser = false;
    appLanguage = UiLanguage();
    const std::string fontLanguage = FontLanguage();

    const std::pair<Engine::UI::Slider*, const char*> sliders[] { { fontSizeSlider.get(), "fontSize" }, { charSpacingSlider.get(), "charSpacing" },
        { wordSpacingSlider.get(), "wordSpacing" }, { lineSpacingSlider.get(), "lineSpacing" } };
    for (const auto& [slider, key] : sliders) {
        // A key with no stored value leaves the slider where it stands. The value is set without
        // notifying, so loading does not run the handlers that write it back.
        if (slider)
            slider->SetValueWithoutNotify(static_cast<float>(SettingsAccess::TryGetInt(key, static_cast<int32_t>(slider->value()))));
    }

    actualFontScript = SettingsAccess::TryGetString("actualFontScript");
    FeedFontList(fontLanguage);
    RefreshColorToggles();

    if (auto* field = confusionInputField.get()) {
        auto* app = Managers::AppManager::instance.get();
        // The text held by AppManager comes first; the stored one serves only while there is no
        // AppManager.
        field->SetTextWithoutNotify(app ? app->GetConfusion() : SettingsAccess::TryGetString("confusion"));
        auto* fonts = Tools::Editor::FontLoader::instance.get();
        // The field may draw through a wrapper, in which case the font belongs to the wrapper's
        // target. With another kind of text component the cast gives null and the font is left
        // alone.
        auto* shown = dynamic_cast<Corvane::UI::InputFieldText*>(field->textComponent());
        if (Engine::TextElement* text = shown ? shown->target.get() : nullptr; text && fonts && text->font() != fonts->defaultFontAsset)
            text->SetFont(fonts->defaultFontAsset);
    }
    // With any other value the existing cells and their toggles stay as they are.
    if (cells == ConfusionCells::Rebuild)
        RebuildConfusionCells();

    if (auto* speak = autoSpeakSwitch.get())
        speak->SetToggle(StoredSwitchState("autoSpeak"));
    FeedVoiceList();
    if (auto* translate = autoTranslateSwitch.get())
        translate->SetToggle(StoredSwitchState("autoTranslate"));
    FeedTargetLanguageDropDownList();
    RefreshSwitches();

    // Without this the check compares the stored font request with a field nothing set, every frame.
    fontToDownload = SettingsAccess::TryGetString("languageFontToDownload");
    isCallFromUser = true;
}

// Marks the theme whose background and text colours both match the stored pair, so themes that
// share just one of the two colours are not marked together.
void PopupSettingsManager::RefreshColorToggles()
{
    const std::string background = SettingsAccess::TryGetString("backgroundColor");
    const std::string text = SettingsAccess::TryGetString("fontColor");
    // Set again only on a match: a stored pair no theme has would keep the check failing for ever.
    currentBackgroundToggle.clear();
    currentTextColorToggle.clear();
    auto same = [](const std::string& a, const std::string& b) {
        // Letter case is ignored, so "ff00aa" equals "FF00AA". The sizes are compared first
        // because std::equal would otherwise read past a shorter second string, and the unsigned
        // cast keeps toupper defined for bytes above 127.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y)); });
    };
    for (const auto& weak : colorToggles) {
        auto* theme = weak.get();
        if (!theme || !theme->background)
            continue;
        const bool match = same(theme->BackgroundDigits(), background) && same(theme->TextDigits(), text);
        if (match) {
            // The stored spelling is kept, not the theme's, because hasParamsChanged compares it
            // exactly; a mere difference in case would otherwise reload the popup every frame.
            currentBackgroundToggle = background;
            currentTextColorToggle = text;
        }
        // Each usable theme is set, matching or not, so the earlier choice loses its mark.
        theme->background->SetIsOnWithoutNotify(match);
    }
}

// Throws the cells away and makes one for each group known to AppManager. Without the root, the
// manager or the template the old cells stay.
void PopupSettingsManager::RebuildConfusionCells()
{
    auto* root = confusionCellsRoot.get();
    auto* app = Managers::AppManager::instance.get();
    if (!root || !app || !confusionCellTemplate)
        return;
    // Goes from last to first, so that a child leaving the list does not shift those still to be
    // visited.
    for (int i = root->gameObject()->childCount() - 1; i >= 0; --i)
        Engine::GameObject::Destroy(root->gameObject()->GetChild(i));
    const std::string stored = app->GetConfusion();
    int index = 0;
    for (const std::string& group : app->confusionCellList) {
        // The index advances even when no cell comes back, so it remains the group's position in
        // the list.
        UI::ConfusionCellManager* cell = confusionCellTemplate(root, index++);
        if (!cell)
            continue;
        cell->manager = this;
        cell->SetText(group);
        // The group must occur in the stored text just as it is written, order and blanks
        // included: "b d" is found in "p q b d" but not in "d b".
        if (cell->toggle)
            cell->toggle->SetIsOnWithoutNotify(stored.find(group) != std::string::npos);
    }
}

// Returns true at the first difference between the popup and the store. The sliders are compared
// through Shown, so a stored value that they can only show clamped does not count as a change.
bool PopupSettingsManager::hasParamsChanged()
{
    const std::pair<Engine::UI::Slider*, const char*> sliders[] { { fontSizeSlider.get(), "fontSize" }, { charSpacingSlider.get(), "charSpacing" },
        { lineSpacingSlider.get(), "lineSpacing" } };
    for (const auto& [slider, key] : sliders) {
        if (slider && slider->value() != Shown(*slider, SettingsAccess::TryGetInt(key)))
            return true;
    }
    // Word spacing is compared only while its slider is enabled and visible, which is why it is
    // missing from the list above.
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
    // ToggleFontDownloadInformationGo and TogglePopupMissingFont update the field together with
    // the store, so their own writes are not taken for a change from elsewhere.
    return fontToDownload != SettingsAccess::TryGetString("languageFontToDownload");
}

// The script's name is itself the key of its font choice, so each script remembers its own font.
int PopupSettingsManager::ShownFontIndex() const
{
    const std::string script = SettingsAccess::TryGetString("actualFontScript");
    const int stored = SettingsAccess::TryGetInt(script);
    const int count = fontDropdown ? static_cast<int>(fontDropdown->options().size()) : 0;
    // An index the current list does not have falls back to the first font: with four fonts, 3 is
    // kept, while 4 and -1 become 0.
    return stored >= 0 && stored < count ? stored : 0;
}

// Many handlers end here. Without an active result page there is nothing to redraw, and the
// setting stays stored for later.
void PopupSettingsManager::RefreshResult()
{
    ScreenResultatManager* page = ResultPageInUse::Get();
    if (page && Active(page->gameObject()))
        page->RefreshDetectedText(ScreenResultatManager::RefreshPass::First);
}

// Fills the list with the fonts of the language's script, in the order of FontAvailable, so a
// row's number is the font index that gets stored.
void PopupSettingsManager::FeedFontList(const std::string& languageName)
{
    auto* dropdown = fontDropdown.get();
    if (!dropdown)
        return;
    dropdown->ClearOptions();
    const auto& row = Tools::Language::QuilboLanguage::GetLanguageStorageFromIsoProperty(languageName);
    const auto& script = row.alphabetLanguage;
    // Saved before ShownFontIndex runs below, which reads this name to find the key of the stored
    // choice.
    SettingsAccess::TrySave("actualFontScript", script.StorageName);
    const Tools::ResultRenderRestriction restriction;
    std::vector<std::string> texts;
    for (const std::string& font : script.FontAvailable) {
        // The label is what follows the first backslash: "Dir\Name" is shown as "Name", and a name
        // without one is shown whole.
        const size_t slash = font.find('\\');
        const std::string label = slash == std::string::npos ? font : font.substr(slash + 1);
        std::string shown;
        // Each built-in font names itself in its own face; a downloaded one may not be on the device yet.
        if (!script.IsFontDownloadable) {
            shown = "<font=\"" + font + "\">";
            // The tags are never closed, so they hold for the whole label that is appended after
            // them.
            if (restriction.IsFontNeedingSizeScaleUp(font))
                shown += "<size=150%>";
        }
        texts.push_back(shown + LanguageManager::GetText(label));
    }
    dropdown->AddOptions(texts);
    // Must follow AddOptions: ShownFontIndex checks the stored index against the number of
    // options, and with the list still empty it would give 0.
    dropdown->SetValueWithoutNotify(ShownFontIndex());
    dropdown->RefreshShownValue();
}

void PopupSettingsManager::OnFontChange(int fontID)
{
    // The key is the script that FeedFontList stored when it built the list, so the index is read
    // back against the same fonts.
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

// The event brings its own key, so one handler can serve several sliders.
void PopupSettingsManager::OnSliderUpdate(SliderReleaseEventData& e)
{
    if (!e.slider || !Tools::Storage::AppStorageManager::instance)
        return;
    // Memory only while the finger is down: the text follows it, the stores keep the old value.
    Tools::Storage::AppStorageManager::instance->UpdateAppDataList(e.key, int32_t(SliderInt(*e.slider)));
    RefreshResult();
}

// Makes the dragged value permanent. The page is not redrawn, because OnSliderUpdate draws it
// while the slider moves.
void PopupSettingsManager::OnReleaseSliderUpdate(SliderReleaseEventData& e)
{
    if (e.slider)
        SettingsAccess::TrySave(e.key, int32_t(SliderInt(*e.slider)));
}

// Does the work of OnSliderUpdate for a callback that brings only the value, so the key is fixed
// here. The cast drops the fraction: 3.9 is kept as 3.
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

// The text is saved first, because RefreshConfusionToggleActivation at the end reads it back from
// the store to set the cells.
void PopupSettingsManager::OnConfusionEnter(const std::string& text)
{
    SettingsAccess::TrySave("confusion", text);
    if (auto* app = Managers::AppManager::instance.get())
        app->SetConfusion();
    RefreshResult();
    RefreshConfusionToggleActivation();
}

// Brings the existing cells in line with the stored text without rebuilding them.
void PopupSettingsManager::RefreshConfusionToggleActivation()
{
    auto* root = confusionCellsRoot.get();
    if (!root)
        return;
    const auto stored = Split(SettingsAccess::TryGetString("confusion"));
    const std::set<std::string> groups(stored.begin(), stored.end());
    for (size_t i = 0; i < root->gameObject()->childCount(); ++i) {
        auto* child = root->gameObject()->GetChild(i);
        // A destroyed cell can still be listed among the children, for instance after
        // RebuildConfusionCells, and is passed over.
        auto* cell = child->isDestroyed() ? nullptr : child->GetComponent<UI::ConfusionCellManager>();
        if (!cell || !cell->toggle || !cell->label)
            continue;
        const auto parts = Split(cell->label->text());
        // Both parts of the label must be in the stored text, in any order and not necessarily
        // side by side: with "b d p" stored, "b d" and "p b" are on and "b q" is off. A label with
        // fewer than two parts is off.
        cell->toggle->SetIsOn(parts.size() >= 2 && groups.count(parts[0]) && groups.count(parts[1]));
    }
}

// A click on the gradient in use switches it off; a click on another one, or on any while
// gradients are off, makes that one the choice.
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

// Clears the frame of each button, whatever is stored, so SetActivatedGradientUI can mark one
// without knowing which was marked before.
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
    // The position in gradientButtons carries the meaning: Red must be first and Pink second. An
    // unknown name gives the list's size, which fails the bounds check below, so nothing is
    // marked.
    const size_t index = name == "Red" ? 0 : name == "Pink" ? 1 : gradientButtons.size();
    if (index < gradientButtons.size() && gradientButtons[index]) {
        if (auto* frame = gradientButtons[index]->FindChild("SelectionFrame"))
            frame->SetActive(true);
    }
}

void PopupSettingsManager::ResizeGradientButtons()
{
    auto* own = Engine::UI::RectTransform::Of(gameObject());
    // The sizes are taken once, on the first call, before this method has changed them.
    if (m_gradientButtonSizes.empty()) {
        for (const auto& button : gradientButtons) {
            auto* rect = button ? Engine::UI::RectTransform::Of(button.get()) : nullptr;
            // A missing button gets an empty size instead of being skipped, so that both lists
            // keep the same indices.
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
        // In a popup 500 wide, a button laid out at 300 becomes 240, and stays 240 at the next
        // refresh instead of going to 192. One laid out under 250 keeps its size.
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

// Runs every frame so that the insets follow a change of the screen's width.
void PopupSettingsManager::SetSlidersAccordingToScreen()
{
    if (slidersToAdjust.empty() || !slidersToAdjust.front())
        return;
    // A screen 1080 wide gives 21 + 90 = 111 for the left and right insets.
    const float m = std::floor(static_cast<float>(Engine::Screen::width()) * 0.02f) + 90;
    const Engine::UI::Graphic::Padding insets { m, 25, m, 25 };
    auto imageOf = [](Engine::UI::Slider* slider) -> Engine::UI::Image* {
        auto* object = slider ? slider->gameObject() : nullptr;
        // The image is looked for on the slider's first child only; a slider without children has
        // none.
        return object && object->childCount() > 0 ? object->GetChild(0)->GetComponent<Engine::UI::Image>() : nullptr;
    };
    // The first slider speaks for all: if its insets are right, the others are taken to be right
    // as well, and if it has no image none is changed.
    if (auto* first = imageOf(slidersToAdjust.front().get()); !first || first->raycastPadding() == insets)
        return;
    for (const auto& slider : slidersToAdjust) {
        if (auto* image = imageOf(slider.get()))
            image->SetRaycastPadding(insets);
    }
}

// The parameters are saved before the popup goes inactive; without an AppManager it still closes.
void PopupSettingsManager::ClosePopup()
{
    if (auto* app = Managers::AppManager::instance.get())
        app->SaveAppParams();
    gameObject()->SetActive(false);
}

void PopupSettingsManager::RefreshSwitches()
{
    if (auto* toggle = exportBackgroundToggle.get())
        toggle->SetToggle(SettingsAccess::TryGetBool("customBackgroundForExportEnabled"));
    if (auto* toggle = saveImageToggle.get())
        toggle->SetToggle(SettingsAccess::TryGetBool("saveImageToGallery"));
}

// The new value is the opposite of the stored one, not of the switch, so it does not matter
// whether the switch has flipped yet.
void PopupSettingsManager::OnCustomBackgroundToggle()
{
    SettingsAccess::TrySave("customBackgroundForExportEnabled", !SettingsAccess::TryGetBool("customBackgroundForExportEnabled"));
    RefreshResult();
}

void PopupSettingsManager::OnSaveImageToggle()
{
    const bool wasOn = SettingsAccess::TryGetBool("saveImageToGallery");
    SettingsAccess::TrySave("saveImageToGallery", !wasOn);
    // Access is asked for only when the setting is being switched on and has not been granted. The
    // setting is already stored by then, whatever the answer.
    if (!wasOn && !Tools::Service::UserPermission::IsGalleryAllowed())
        Tools::Service::UserPermission::RequestGalleryAccess();
    RefreshResult();
}

// Builds the target list from four fixed head rows and the table's languages, then selects the
// stored target. translationOptions keeps the same order as the dropdown, so an index from one is
// valid in the other.
void PopupSettingsManager::FeedTargetLanguageDropDownList()
{
    std::vector<TranslationOption> rows;
    const auto uiRow = QuilboLanguage::GetLanguageStorageFromIsoProperty(UiLanguage()).languageFeatureFlag;
    // The order of the head rows is fixed: TargetRowFor relies on French being row 1 and English
    // row 2.
    rows.push_back({ LanguageManager::GetText("LANG_AUTO"), "LANG_AUTO", "auto", uiRow });
    rows.push_back({ LanguageManager::GetText("French"), "French", "fr", DefaultTableFlags(kFrenchHeadFlagsRow) });
    rows.push_back({ LanguageManager::GetText("English"), "English", "en", DefaultTableFlags(kEnglishHeadFlagsRow) });
    // The empty code marks this row as the separator; the search for the stored target and both
    // language handlers pass over it.
    rows.push_back({ LanguageManager::GetText("-----"), "-----", "", std::nullopt });

    const auto& table = QuilboLanguage::languageStorage;
    // With an empty table the new head rows are dropped too, and the options of the previous call
    // stay.
    if (!table.empty()) {
        struct Named {
            std::string shown;
            const Tools::Language::LanguageStorage* row;
        };
        std::vector<Named> ordered;
        for (const auto& row : table) {
            // A language is offered only when both flags are set.
            if (row.languageFeatureFlag.IsForTrad && row.languageFeatureFlag.IsForFeature)
                ordered.push_back({ LanguageManager::GetText(row.isoLanguage.CompleteName), &row });
        }
        // Sorts by the translated name alone. The missing-font mark is added afterwards, so a
        // language does not move in the list when its font arrives.
        std::stable_sort(ordered.begin(), ordered.end(), [](const Named& a, const Named& b) { return a.shown < b.shown; });
        for (const Named& named : ordered) {
            const auto& iso = named.row->isoLanguage;
            // The second field stays untranslated, because FindIndexInTranslationOption compares
            // it with fixed names.
            rows.push_back({ GetPrefixForLanguageLabel(iso.Code) + named.shown, iso.CompleteName, iso.Code, named.row->languageFeatureFlag });
        }
        translationOptions = std::move(rows);
    }

    auto* dropdown = targetLanguageDropDown.get();
    if (!dropdown)
        return;
    dropdown->ClearOptions();
    std::vector<std::string> texts;
    for (const auto& row : translationOptions)
        texts.push_back(row.LabelDisplayTextTranslated);
    dropdown->AddOptions(texts);

    const std::string stored = SettingsAccess::TryGetString("targetLanguageCode");
    int chosen = 0;
    for (size_t i = 0; i < translationOptions.size(); ++i) {
        // The first match wins, so a head row comes before a table row with the same code. A
        // stored code that is not listed leaves row 0, "auto", selected.
        if (!translationOptions[i].languageCode.empty() && translationOptions[i].languageCode == stored) {
            chosen = static_cast<int>(i);
            break;
        }
    }
    dropdown->SetValueWithoutNotify(chosen);
    dropdown->RefreshShownValue();
    // TargetRowFor gives -1 when there are no options, or when a head row's language is missing
    // from the table; the notices then stay as they were.
    if (const int row = TargetRowFor(chosen); row >= 0)
        ShowTargetRow(static_cast<size_t>(row));
}

int PopupSettingsManager::FindIndexInTranslationOption(const std::string& label) const
{
    for (size_t i = 0; i < translationOptions.size(); ++i) {
        if (translationOptions[i].LabelDisplayText == label)
            return static_cast<int>(i);
    }
    return -1;
}

// Turns a dropdown index into the row whose data counts. If "French (FR)" is at row 9, index 1
// gives 9, while index 5 stays 5. The separator gives its own index, so callers that save must
// check for an empty code.
int PopupSettingsManager::TargetRowFor(int index) const
{
    if (index < 0 || index >= static_cast<int>(translationOptions.size()))
        return -1;
    if (index == 1)
        return FindIndexInTranslationOption(kFrenchRow);
    if (index == 2)
        return FindIndexInTranslationOption(kEnglishRow);
    return index;
}

// A script that lists no files to download needs none and counts as present.
bool PopupSettingsManager::IsFontDownloadedForTranslationLang(const std::string& code) const
{
    const auto& files = QuilboLanguage::GetLanguageStorageFromIsoProperty(code).alphabetLanguage.FontPathToDownload;
    if (files.empty())
        return true;
    return Tools::Service::FontDownloader(Platform::PlatformServices::Folders().DataFolder()).isAllFontFileDownloadedOnResourcesFiles(files);
}

// The files are checked again each time the list is fed, so the mark goes at the next feeding
// after a download.
std::string PopupSettingsManager::GetPrefixForLanguageLabel(const std::string& code) const
{
    return IsFontDownloadedForTranslationLang(code) ? std::string() : std::string(kMissingFontPrefix);
}

// The row must be a valid index into translationOptions; callers pass a result of TargetRowFor
// that is not negative.
void PopupSettingsManager::ShowTargetRow(size_t row)
{
    const TranslationOption& option = translationOptions[row];
    if (auto* text = fontDownloadButtonText.get()) {
        std::string shown = LanguageManager::GetText("Download and install the $LANG$ font", text);
        const std::string name = LanguageManager::GetText(option.LabelDisplayText);
        // 6 is the length of "$LANG$". Only the first occurrence is replaced, and a translation
        // without the placeholder is shown as it is.
        if (const size_t at = shown.find("$LANG$"); at != std::string::npos)
            shown.replace(at, 6, name);
        SetTextIfDifferent(text, shown);
    }
    ToggleFontDownloadInformationGo(option.languageCode);
    // Despite its name, isAudioEnabledGo is shown when the language has no audio reader. A row
    // without flags leaves it unchanged.
    if (option.featureFlag)
        SetShown(isAudioEnabledGo, !option.featureFlag->IsForAudioReader);
}

void PopupSettingsManager::OnTargetLanguageChange(int index)
{
    const int row = TargetRowFor(index);
    // The separator names no language: the list goes back to the stored target.
    if (row < 0 || translationOptions[static_cast<size_t>(row)].languageCode.empty()) {
        FeedTargetLanguageDropDownList();
        return;
    }
    // Choosing a target by hand also switches automatic translation on. RefreshParams holds
    // isCallFromUser false, so a target set during loading does not do this.
    if (isCallFromUser && autoTranslateSwitch && !autoTranslateSwitch->IsToggled()) {
        autoTranslateSwitch->SetToggle(true);
        SettingsAccess::TrySave("autoTranslate", true);
    }
    ShowTargetRow(static_cast<size_t>(row));
    const TranslationOption& option = translationOptions[static_cast<size_t>(row)];
    // The data comes from the resolved row, so picking the head row "French" stores the code and
    // the name of "French (FR)".
    SettingsAccess::TrySave("targetLanguageCode", option.languageCode);
    SettingsAccess::TrySave("targetLanguageCompleteName", option.LabelDisplayText);
}

// The index is used as it comes, without TargetRowFor, so rows 1 and 2 store "fr" and "en"
// themselves.
void PopupSettingsManager::OnSourceLanguageChange(int index)
{
    if (index < 0 || index >= static_cast<int>(translationOptions.size()) || translationOptions[static_cast<size_t>(index)].languageCode.empty())
        return;
    SettingsAccess::TrySave("sourceLanguageCode", translationOptions[static_cast<size_t>(index)].languageCode);
    RefreshResult();
}

// Shows whether the language's font is on the device. "auto" names no font, so it counts as
// present and leaves the stored request alone.
void PopupSettingsManager::ToggleFontDownloadInformationGo(const std::string& code)
{
    const bool present = code == "auto" || IsFontDownloadedForTranslationLang(code);
    if (code != "auto" && present) {
        SettingsAccess::TrySave("languageFontToDownload", code);
        // Read back instead of copied: if the save did not take, the field still equals the store
        // and hasParamsChanged stays quiet.
        fontToDownload = SettingsAccess::TryGetString("languageFontToDownload");
    }
    // Exactly one of the two is wanted at a time: the container while the font is missing,
    // fontToDownloadWarning while it is present.
    SetShown(fontToDownloadContainer, !present);
    SetShown(fontToDownloadWarning, present);
}

// Records the stored target as the font wanted and opens the download page for it. The request
// stays recorded even when the page cannot be shown.
void PopupSettingsManager::TogglePopupMissingFont()
{
    fontToDownload = SettingsAccess::TryGetString("targetLanguageCode");
    SettingsAccess::TrySave("languageFontToDownload", fontToDownload);
    auto* router = Tools::Router::PageRouter::instance.get();
    Engine::GameObject* popup = router ? router->GetPageWithName(kMissingFontPage) : nullptr;
    // The name is compared as well, so a different page handed back by the router counts as
    // missing and is not opened.
    if (!popup || popup->name() != kMissingFontPage) {
        Engine::Debug::LogError("Settings popup {0}: no page {1} to offer the fonts of {2}", gameObject()->GetPath(), kMissingFontPage, fontToDownload);
        return;
    }
    // An empty page would cover everything with no way out.
    if (popup->childCount() == 0) {
        Engine::Debug::Log("The font download popup is not built yet");
        return;
    }
    popup->SetActive(true);
}

// Blocks the target list when the detected language cannot be translated. The language may be
// given by its code or by its name.
void PopupSettingsManager::SetTranslationDropDownAvaibility(const std::string& detectedLanguage)
{
    const Tools::Language::LanguageStorage* found = nullptr;
    for (const auto& row : QuilboLanguage::languageStorage) {
        if (row.isoLanguage.Code == detectedLanguage || row.isoLanguage.Name == detectedLanguage) {
            found = &row;
            break;
        }
    }
    // A known language is blocked when its flag says so, and an unknown one such as "xx" is always
    // blocked. "N/A" and an empty text mean that nothing was detected, so they block nothing.
    const bool notAllowed = found ? !found->languageFeatureFlag.IsForTrad : detectedLanguage != "N/A" && !detectedLanguage.empty();
    SetShown(translationNotAllowedGo, notAllowed);
    const float alpha = notAllowed ? kUnavailableAlpha : 1;
    // interactable() equal to notAllowed means that the list is in the opposite of the wanted
    // state; otherwise it is left alone.
    if (auto* dropdown = targetLanguageDropDown.get(); dropdown && dropdown->interactable() == notAllowed)
        dropdown->SetInteractable(!notAllowed);
    if (auto* text = translationDropdownTextColor.get(); text && text->color().a != alpha)
        text->SetColor(text->color().WithAlpha(alpha));
    if (auto* arrow = translationDropdownArrowColor.get(); arrow && arrow->color().a != alpha)
        arrow->SetColor(arrow->color().WithAlpha(alpha));
}

// Composes the label anew each frame but writes it only when it differs, so it follows both the
// source language and the UI language.
void PopupSettingsManager::RefreshDetectedLanguageLabel()
{
    auto* label = languageDetectedLabel.get();
    if (!label)
        return;
    std::string shown = LanguageManager::GetText("Detected language: not recognized", label);
    if (const std::string code = SettingsAccess::TryGetString("sourceLanguageCode"); !code.empty()) {
        auto* service = Managers::WebServiceManager::instance.get();
        const auto languages = service ? service->GetLanguages() : nullptr;
        // Without the service or its list the name becomes "Not found", which is then translated
        // like a language's name.
        const std::string name = languages ? languages->GetLanguageNameAvailableFromCode(code, Tools::Language::LanguageCodeRole::Source) : "Not found";
        shown = LanguageManager::GetText("Detected language:", label) + " " + LanguageManager::GetText(name);
    }
    SetTextIfDifferent(label, shown);
}

// Unlike OnSaveImageToggle, this starts from the switch and not from the store. A missing switch
// counts as off, so true is saved.
void PopupSettingsManager::OnAutoTranslationToggle()
{
    // Runs before the switch flips itself: the state it is about to take is saved.
    const bool next = !(autoTranslateSwitch && autoTranslateSwitch->IsToggled());
    SettingsAccess::TrySave("autoTranslate", next);
    RefreshResult();
}

void PopupSettingsManager::OnAutoSpeakToggle()
{
    const bool next = !(autoSpeakSwitch && autoSpeakSwitch->IsToggled());
    SettingsAccess::TrySave("autoSpeak", next);
    RefreshResult();
}

// An active result page is read in the speaker's language, so the voices follow that; otherwise
// they follow the UI language.
std::string PopupSettingsManager::VoiceKeyForPage() const
{
    ScreenResultatManager* page = ResultPageInUse::Get();
    return page && Active(page->gameObject()) ? AWSPollySpeaker::VoiceLanguageKey() : UiLanguageCode();
}

// Lists the voices that speak the key's language and remembers the key, because the page may
// change before the reader picks one.
void PopupSettingsManager::FeedVoiceList()
{
    auto* dropdown = voiceDropDown.get();
    if (dropdown)
        dropdown->ClearOptions();
    voiceOptions.clear();
    m_voiceListKey = VoiceKeyForPage();

    // When the record cannot be read no voice is listed, and the dropdown ends up disabled with
    // its "No voice available" caption.
    const std::optional<int> stored = StoredVoiceIndex(m_voiceListKey);
    int chosen = 0;
    std::vector<std::string> texts;
    if (stored) {
        const auto& voices = AWSPollySpeaker::allVoices;
        for (size_t i = 0; i < voices.size(); ++i) {
            if (!AWSPollySpeaker::SpeaksLanguage(voices[i], m_voiceListKey))
                continue;
            // The stored number is a position in allVoices, not in the dropdown. If the matching
            // voices are at 4, 9 and 12, a stored 9 selects row 1; -1, or a voice of another
            // language, leaves row 0.
            if (static_cast<int>(i) == *stored)
                chosen = static_cast<int>(voiceOptions.size());
            voiceOptions.push_back({ voices[i].Name + " (" + voices[i].LanguageCode + ")", voices[i].Gender, static_cast<int>(i) });
            texts.push_back(voiceOptions.back().text);
        }
    }
    if (dropdown) {
        if (!voiceOptions.empty()) {
            dropdown->SetInteractable(true);
            dropdown->AddOptions(texts);
            dropdown->SetValueWithoutNotify(chosen);
            dropdown->RefreshShownValue();
        } else {
            dropdown->SetInteractable(false);
            // When the caption is a wrapper the text goes to its target; a plain caption is
            // written directly.
            auto* caption = dynamic_cast<Corvane::UI::InputFieldText*>(dropdown->captionText());
            if (caption && caption->target)
                SetTextIfDifferent(caption->target.get(), LanguageManager::GetText("No voice available", caption->target.get()));
            else if (dropdown->captionText())
                dropdown->captionText()->SetText(LanguageManager::GetText("No voice available"));
        }
    }

    if (auto* slider = voiceSpeedSlider.get()) {
        const int speed = SettingsAccess::TryGetInt("voiceSpeed", kDefaultSpeed);
        // 5 still passes, while 7 fails and becomes 2 both on the slider and in the store.
        const bool inRange = speed <= kFastestSpeed && speed >= static_cast<int>(slider->minValue());
        slider->SetValueWithoutNotify(static_cast<float>(inRange ? speed : kDefaultSpeed));
        // A speed the slider cannot show would otherwise stay stored and be spoken at another rate than shown.
        if (!inRange)
            SettingsAccess::TrySave("voiceSpeed", int32_t(kDefaultSpeed));
    }
}

// Turns the dropdown row back into the voice's position in allVoices, the form in which the choice
// is stored.
void PopupSettingsManager::OnVoiceChange(int index)
{
    if (index < 0 || index >= static_cast<int>(voiceOptions.size()))
        return;
    const int id = voiceOptions[static_cast<size_t>(index)].id;
    // Stored under the language the list was built for, which is the one it shows.
    const std::string& key = m_voiceListKey;
    if (SpeechHasPlayed() && !audioRefreshOffsetIsSet) {
        // Compared before the new choice is stored below, or the two would always be equal. Once a
        // relaunch is expected, even going back to the earlier voice shows the notice.
        if (SettingsAccess::TryGetBool("expectAudioRelaunch") || id != StoredVoiceIndex(key).value_or(-1)) {
            SetAudioRefreshInfo(true);
            SettingsAccess::TrySave("expectAudioRelaunch", true);
        }
    }
    if (auto* store = Tools::Storage::AppStorageManager::instance.get()) {
        try {
            store->EditJsonAppData("speechVoiceID", key, id);
        } catch (const std::exception& error) {
            Engine::Debug::LogError("Settings popup {0} (OnVoiceChange): the voice choice is not saved: {1}", gameObject()->GetPath(), error.what());
        }
    }
    RefreshResult();
}

// Applies the rule of OnVoiceChange to the speed: the old value is compared first, and only then
// is the new one saved, without its fraction.
void PopupSettingsManager::OnVoiceSpeedChange(float value)
{
    if (!audioRefreshOffsetIsSet && SpeechHasPlayed()
        && (SettingsAccess::TryGetBool("expectAudioRelaunch") || SettingsAccess::TryGetInt("voiceSpeed", kDefaultSpeed) != static_cast<int>(value))) {
        SetAudioRefreshInfo(true);
        SettingsAccess::TrySave("expectAudioRelaunch", true);
    }
    SettingsAccess::TrySave("voiceSpeed", int32_t(value));
}

void PopupSettingsManager::RefreshSpeedMarks()
{
    auto* marks = voiceSpeedButtonLayoutGroup.get();
    auto* fill = voiceSpeedSliderFillArea.get();
    if (!marks || !fill)
        return;
    // A fill area 500 wide puts the marks 100 apart. The width is read every frame, so the marks
    // follow the layout.
    const float spacing = fill->rect().width / 5;
    if (marks->spacing() != spacing)
        marks->SetSpacing(spacing);
}

// Changes the notice and its flag only; callers write expectAudioRelaunch themselves, which lets
// OnDisable hide the notice without losing the request.
void PopupSettingsManager::SetAudioRefreshInfo(bool active)
{
    audioRefreshOffsetIsSet = active;
    SetShown(relaunchAudioInfo, active);
}

void PopupSettingsManager::HideRestartNoticeWhenStopped()
{
    const auto& player = Platform::PlatformServices::Audio();
    // A clip standing at its start no longer counts as played, so the notice goes. With no clip at
    // all it stays.
    if (audioRefreshOffsetIsSet && player.HasClip() && player.Time() == 0)
        SetAudioRefreshInfo(false);
}

namespace {

// The page's translation no longer matches the settings: the target or the source changed since it was made, and
// the translation is shown or the reader asked for automatic translation.
bool TranslationOutdated(const ScreenResultatManager& page)
{
    // The page must have its screenVars; they are used here without a check.
    const auto& vars = *page.screenVars;
    const bool pairChanged = !Platform::Ascii::EqualsIgnoreCase(vars.usedSourceLanguage, SettingsAccess::TryGetString("sourceLanguageCode"))
        || !Platform::Ascii::EqualsIgnoreCase(vars.usedTargetLanguage, SettingsAccess::TryGetString("targetLanguageCode"));
    // With a new target but the source text on screen and automatic translation off, this is
    // false, and the source text is simply read again.
    return pairChanged && (vars.isTranslationEnabled || SettingsAccess::TryGetBool("autoTranslate"));
}

// Reads the page again once its translation has ended (shown, or failed with the source text still shown),
// unless the translation's own end has started the reading already.
Engine::Routine ReadWhenTranslated(Engine::WeakPtr<ScreenResultatManager> page, Engine::WeakPtr<Tools::Language::ResultTranslationManager> translation)
{
    // Both pointers are weak because the wait lasts over many frames; a translation manager
    // destroyed meanwhile counts as ended, so the wait cannot hang on it.
    auto ended = Engine::WaitUntil { [translation] { return !translation || !translation->isTranslationPending(); } };
    co_await ended;
    // The page is checked only after the wait, since it may have gone in the meantime.
    if (page && !page->HasStartedSpeaking())
        page->StartSpeech();
}

}

// Stops the current reading and starts another with the new settings, at once or after a new
// translation. It does nothing without an active result page.
void PopupSettingsManager::OnReloadClick()
{
    ScreenResultatManager* page = ResultPageInUse::Get();
    if (!page || !Active(page->gameObject()))
        return;
    page->KillSpeech();
    // Clears the mark of the earlier speech before StartSpeech is called again, whether that
    // happens here or in ReadWhenTranslated.
    if (auto* speech = page->speechManager.get())
        speech->speechGenerated = false;
    SetAudioRefreshInfo(false);
    // The stored flag must go with the notice, or OnEnable would show the notice again at the next
    // opening.
    SettingsAccess::TrySave("expectAudioRelaunch", false);

    auto* translation = page->translationManager.get();
    // The comparison is made before any StartTranslate call, while the page still holds the
    // languages of its last translation.
    if (!translation || !TranslationOutdated(*page)) {
        page->StartSpeech();
        return;
    }
    // A shown translation goes back to its source first, so that the new one is made from the source text.
    if (page->screenVars->isTranslationEnabled)
        translation->StartTranslate(Tools::Language::ResultTranslationManager::OcrRequest::Send);
    // This call makes the new translation. With a translation on screen it is the second call,
    // after the one that went back to the source; otherwise it is the only one.
    translation->StartTranslate(Tools::Language::ResultTranslationManager::OcrRequest::Send);
    // On the page: the popup may be closed before the translation arrives.
    static_cast<void>(page->StartCoroutine(ReadWhenTranslated(page, translation)));
}

}
