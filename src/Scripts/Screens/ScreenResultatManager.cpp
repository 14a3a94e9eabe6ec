/*
 * Runs a page that shows recognised or pasted text: it builds the adapted text, follows pinch,
 * double tap and long press, and passes translation, speech, simplification and PDF export on to
 * their own objects. Showing the page takes a new text, or keeps the state handed over by the
 * other result page after a turn, then rebuilds the text and decides whether to translate or read
 * it at once. RefreshDetectedText is the centre: showing, zooming and choosing a word all end
 * there, and it builds everything again from screenVars and the saved settings. Settings are the
 * shared store between the page, its popups and the tools, so many values are read afresh instead
 * of cached. SwitchFromAngle copies the state to the other page before launching it, because
 * showing that page already uses it.
 */
#include "Scripts/Screens/ScreenResultatManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Render/Screen.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Text/RichText.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Scripts/Analytics.h"
#include "Scripts/Managers/OCRManager.h"
#include "Scripts/Managers/PdfResultNavigator.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenCaptureProcessingManager.h"
#include "Scripts/Tools/AutoScroller.h"
#include "Scripts/Tools/CloudService/AI/ApiSender.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/Editor/FontLoader.h"
#include "Scripts/Tools/Language/AlphabetLanguageDictionary.h"
#include "Scripts/Tools/Language/ResultTranslationManager.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"
#include "Scripts/Tools/Rendering/CameraRendering.h"
#include "Scripts/Tools/Rendering/GradientColoring.h"
#include "Scripts/Tools/Rendering/MarkHighlighter.h"
#include "Scripts/Tools/Rendering/RenderedTextManager.h"
#include "Scripts/Tools/Rendering/ResultRendering.h"
#include "Scripts/Tools/Rendering/ScreenResultOutPutter.h"
#include "Scripts/Tools/Rendering/WordHighlighter.h"
#include "Scripts/Tools/Restriction/ResultRenderRestriction.h"
#include "Scripts/Tools/Router/PageRouter.h"
#include "Scripts/Tools/Sharing/ClipboardExtension.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"
#include "Scripts/Tools/Speech/SpeechManager.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"
#include "Scripts/Tools/Stores/ScreenVars.h"
#include "Scripts/Tools/Translation/LanguageManager.h"
#include "Scripts/Tools/Wrappers/FileMoverWrapper.h"
#include "Scripts/Tools/Confidence/ConfidenceManager.h"
#include "Scripts/UI/LoaderManager.h"
#include "Scripts/UI/MultiScrollRect.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace Corvane::Scripts::Screens {

using Tools::Language::LanguageStorage;
using Tools::Router::PageRouter;
using Tools::Speech::AWSPollySpeaker;
using Tools::Storage::SettingsAccess;
using Tools::Stores::ScreenVars;

namespace {

constexpr const char* kCapturePage = "Screen_Capture";
constexpr const char* kMissingFontPopup = "Popup_Missing_Font";

// The name is compared again after the lookup, so a router that answers with some other page
// counts as having none. Callers must handle null, which also stands for a router that does not
// exist yet.
Engine::GameObject* RouterPage(const char* name)
{
    auto* router = PageRouter::instance.get();
    Engine::GameObject* page = router ? router->GetPageWithName(name) : nullptr;
    return page && page->name() == name ? page : nullptr;
}

// Tests the whole hierarchy: an object switched on under a hidden parent counts as inactive. For a
// page's own children the answer is therefore false while that page is hidden.
bool Active(const Engine::WeakPtr<Engine::GameObject>& object) { return object && object->activeInHierarchy(); }

// The first supported language whose code or name is `language`.
const LanguageStorage* FindLanguage(const std::string& language)
{
    for (const auto& row : Tools::Language::QuilboLanguage::languageStorage) {
        if (row.isoLanguage.Code == language || row.isoLanguage.Name == language)
            return &row;
    }
    return nullptr;
}

// Matches codes only, unlike FindLanguage, so a language name finds nothing here.
// DecideAutomaticReading uses the null result to fall back to another voice language.
const LanguageStorage* FindLanguageCode(const std::string& code)
{
    for (const auto& row : Tools::Language::QuilboLanguage::languageStorage) {
        if (row.isoLanguage.Code == code)
            return &row;
    }
    return nullptr;
}

// The target code, with "auto" standing for the UI language.
std::string TargetLanguage()
{
    // The result can be a language name instead of a code: with "auto" it is the UI's current
    // language, or "English" when there is no language manager. Look it up with FindLanguage,
    // which accepts both, and not with FindLanguageCode.
    std::string target = SettingsAccess::TryGetString("targetLanguageCode");
    if (target == "auto") {
        auto* ui = Tools::Translation::LanguageManager::instance.get();
        target = ui ? ui->currentLanguage : "English";
    }
    return target;
}

// The app-wide speaker exists and is switched on (a language it cannot speak switches it off).
bool SpeechComponentEnabled()
{
    auto* speaker = AWSPollySpeaker::instance.get();
    return speaker && speaker->isSwitchedOn();
}

void NotBuiltYet(const char* work) { Engine::Debug::Log("{0} is not built yet", work); }

// The adapted text on the element, in the reader's size, colour and spacings.
void ApplyReaderSettings(Engine::TextElement& element, const Tools::Rendering::RenderedTextManager& rendered)
{
    element.SetText(rendered.adaptedText);
    element.SetFontSize(static_cast<float>(rendered.textFontSize));
    element.SetCharacterSpacing(static_cast<float>(rendered.textCharacterSpacing));
    element.SetWordSpacing(static_cast<float>(rendered.textWordSpacing));
    element.SetLineSpacing(static_cast<float>(rendered.textLineSpacing));
    element.SetColor(rendered.textColor);
}

}

// The state exists with the page, before it is first shown: the switch and other pieces may fill it in.
ScreenResultatManager::ScreenResultatManager()
    : screenVars(std::make_unique<ScreenVars>())
{
}
// Defined here, where ScreenVars is a complete type, because destroying the unique_ptr needs its
// full definition.
ScreenResultatManager::~ScreenResultatManager() = default;

// The page's kind is told from its object's name, so renaming a landscape page without "Landscape"
// in it would stop TurnToDevice from turning it.
bool ScreenResultatManager::IsLandscapePage() const
{
    return gameObject() && gameObject()->name().find("Landscape") != std::string::npos;
}

void ScreenResultatManager::Awake()
{
    if (!screenVars)
        screenVars = std::make_unique<ScreenVars>();
    // The pinch starts from the element's own size and spacing. Without these values the first
    // pinch would work from whatever ScreenVars holds by default.
    if (auto* element = detectedTextUI.get()) {
        screenVars->fontSizeParam = element->fontSize();
        screenVars->letterSpacingParam = element->characterSpacing();
    }
    // This lookup and the ones below fill only empty references, so what the layout or the other
    // page has already assigned stays in place.
    if (!autoScroller)
        autoScroller = GetComponent<Tools::AutoScroller>();
    if (!ocrManager)
        ocrManager = Managers::OCRManager::instance.get();
    if (!speechManager)
        speechManager = GetComponent<Tools::Speech::SpeechManager>();
    if (!translationManager)
        translationManager = GetComponent<Tools::Language::ResultTranslationManager>();
}

// The order matters: the text is taken first, then shown, and only then may translation or speech
// start on it. The buttons' state set here is provisional, as GateButtons sets it again from the
// next Update unless the tutorial or a PDF view blocks it.
void ScreenResultatManager::OnEnable()
{
    SettingsAccess::TrySave("expectAudioRelaunch", false);
    if (Tools::CloudService::CloudServiceContentStore::globalConfidence != 0)
        ShowGlobalConfidence();
    DeactivatePopupMessage();
    // Gives the export guard back on every showing, whatever state the page was left in when it
    // was hidden.
    isReadyToClick = true;
    // Switched off directly, not through the router: this stops the camera under the result.
    if (auto* capture = RouterPage(kCapturePage); capture && capture->activeInHierarchy())
        capture->SetActive(false);

    auto* router = PageRouter::instance.get();
    // kPortraitPage as the page of origin is the mark of a turn, whichever of the two pages is
    // being shown, since SwitchFromAngle passes it in both directions. The text then already lies
    // in screenVars and must not be taken again from the processing page. Without a router the
    // text counts as new.
    const bool newText = !router || router->fromPageName != kPortraitPage;
    if (newText)
        TakeNewText();

    // The call is static while there are two result pages, so the page being shown names its own
    // state and text element here.
    Tools::StringTools::ScreenResultOutputter::ScreenResultOutPutter::SetOutputterForProcessing(screenVars.get(), detectedTextUI.get());
    RefreshDetectedText(RefreshPass::First);
    CloseSettingsPopup();
    if (SpeechComponentEnabled())
        static_cast<void>(StartCoroutine(ShowSpeechButtonsOnceAClip()));
    ListenForTranslations();
    screenVars->hasStartedSpeaking = false;
    if (translateButton)
        translateButton->SetInteractable(true);
    // Comes after the refresh and the reset of hasStartedSpeaking, so that speech started here is
    // not marked as unstarted again.
    StartAutomaticReading();
    if (auto* navigator = GetComponent<Managers::PdfResultNavigator>()) {
        // A page just extracted from this page's picker arrives as a new text: nothing may stay blocked over it.
        if (newText)
            navigator->ReleasePageView();
        auto* ocr = Managers::OCRManager::instance.get();
        navigator->SetPDFNavigator(ocr && ocr->isReadingPDF ? Managers::PdfResultNavigator::Visibility::Shown : Managers::PdfResultNavigator::Visibility::Hidden);
    }
}

// Each showing replaces both callbacks, so answers go to the page shown last. They capture a weak
// reference to the translation manager and not the page: an answer that arrives after the manager
// is gone does nothing.
void ScreenResultatManager::ListenForTranslations()
{
    auto* ocr = Managers::OCRManager::instance.get();
    if (!ocr)
        return;
    Engine::WeakPtr<Tools::Language::ResultTranslationManager> translation = translationManager;
    ocr->onTextTranslated = [translation](const std::string& result, const std::string& detectedLanguage) {
        if (translation)
            translation->OnTranslationComplete(result, detectedLanguage);
    };
    ocr->onTranslationFailed = [translation] {
        if (translation)
            translation->OnTranslationFailed();
    };
}

// Three copies are filled: baseText and translatedText keep the full text, while detectedText, the
// one put on screen, may be shortened. The translation state of the text before is then cleared,
// so that labels and language codes do not carry over.
void ScreenResultatManager::TakeNewText()
{
    auto& vars = *screenVars;
    // With the flag set, the texts stay as they are, even though the flag itself is cleared
    // further down. OnDisable normally drops it, so a page left for another screen takes the new
    // text when it comes back.
    if (!vars.isTranslationEnabled) {
        if (!captureScript) {
            Engine::Debug::LogError("Result page {0}: no processing page to take the text from", gameObject()->name());
        } else {
            // size() counts bytes, so this test is only a cheap first filter. A text with more
            // bytes than the limit but fewer characters runs through the loop to its end, and
            // substr then returns it whole.
            const std::string& text = captureScript->detectedText;
            // Pasted text is shown whole; a recognised one is cut at a code point, never inside one.
            if (!captureScript->detectedTextFromClipboard && text.size() > kMaxShownCharacters) {
                // Each round steps over one lead byte and the continuation bytes after it, which
                // have the bits 10 on top. With a limit of 2, "aéb" (61 C3 A9 62) goes from 0 to
                // 1, then over C3 and A9 to 3, and the cut gives "aé".
                size_t cut = 0;
                for (size_t count = 0; cut < text.size() && count < kMaxShownCharacters; ++count) {
                    ++cut;
                    while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
                        ++cut;
                }
                vars.detectedText = text.substr(0, cut);
            } else {
                vars.detectedText = text;
            }
            vars.baseText = text;
            vars.translatedText = text;
        }
    }
    // The two switch objects are more than decoration: GetActiveLangCode and the font checks read
    // from them which language is on show. They must be right before RefreshDetectedText runs.
    if (translationOff) {
        if (translationOn)
            translationOn->SetActive(false);
        translationOff->SetActive(true);
    }
    vars.isTranslationEnabled = false;
    vars.usedSourceLanguage.clear();
    vars.usedTargetLanguage.clear();
    if (auto* translation = translationManager.get()) {
        translation->fromLang.clear();
        // The label named the languages of the text before.
        translation->HideTranslationLabel();
    }
}

void ScreenResultatManager::OnDisable()
{
    // The flag survives while the router's origin is the mark of a turn. In other cases it is
    // dropped, since a flag left on would make TakeNewText skip the next text.
    auto* router = PageRouter::instance.get();
    if (screenVars && (!router || router->fromPageName != kPortraitPage))
        screenVars->isTranslationEnabled = false;
}

void ScreenResultatManager::OnApplicationPause(bool paused)
{
    // Acts on the return to the app, not on leaving it: `paused` is false when the app resumes.
    if (!paused)
        KillSpeech();
}

// Only reads settings and state and changes nothing, so it can be called at any time.
// StartAutomaticReading acts on the result.
ScreenResultatManager::AutomaticReading ScreenResultatManager::DecideAutomaticReading() const
{
    AutomaticReading decision;
    const bool autoTranslate = SettingsAccess::TryGetBool("autoTranslate");
    const bool autoSpeak = SettingsAccess::TryGetBool("autoSpeak");
    const std::string target = TargetLanguage();
    const std::string source = SettingsAccess::TryGetString("sourceLanguageCode");
    const LanguageStorage* row = nullptr;
    for (const auto& candidate : Tools::Language::QuilboLanguage::languageStorage) {
        const auto& iso = candidate.isoLanguage;
        if (iso.Code == target || iso.Name == target || iso.Code == source || iso.Name == source) {
            row = &candidate;
            break;
        }
    }
    // "N/A" as the source marks a language that was not recognised: it rules translation out, and
    // the notice about it is asked for instead. A text already translated is not translated a
    // second time.
    decision.translate = !screenVars->disableAutoTranslateOnScreen && !screenVars->isTranslationEnabled && autoTranslate && row
        && row->languageFeatureFlag.IsForTrad && source != "N/A";
    decision.unrecognizedLanguage = !decision.translate && source == "N/A";
    // A source without a row of its own falls back to the French row, so an unknown source does
    // not by itself prevent automatic reading. With autoTranslate on, nothing is read from here,
    // even when `translate` came out false.
    const LanguageStorage* speechRow = FindLanguageCode(source);
    if (!speechRow)
        speechRow = FindLanguageCode("fr");
    decision.speak = autoSpeak && !autoTranslate && speechRow && speechRow->languageFeatureFlag.IsForAudioReader;
    return decision;
}

void ScreenResultatManager::StartAutomaticReading()
{
    const AutomaticReading decision = DecideAutomaticReading();
    if (decision.translate) {
        static_cast<void>(StartCoroutine(TranslateNextFrame()));
    } else {
        // The block on automatic translation holds for one showing: SwitchFromAngle sets it on the
        // page it turns to, and it is used up here. The other branch needs no reset, because
        // translate is true only when the flag was already false.
        screenVars->disableAutoTranslateOnScreen = false;
        if (decision.unrecognizedLanguage && translationManager)
            translationManager->ShowUnrecognizedLang();
    }
    if (decision.speak)
        StartSpeech();
}

Engine::Routine ScreenResultatManager::TranslateNextFrame()
{
    // The translation starts a frame after the page was shown, so the manager is tested after the
    // wait and not before it.
    co_await Engine::NextFrame {};
    if (translationManager)
        translationManager->StartTranslateSkipWarning();
}

// The language follows what is visible, not isTranslationEnabled: the target setting while
// translationOn is active, otherwise the source setting.
std::string ScreenResultatManager::GetActiveLangCode() const
{
    return Active(translationOn) ? SettingsAccess::TryGetString("targetLanguageCode") : SettingsAccess::TryGetString("sourceLanguageCode");
}

// Builds the shown text in a fixed order: text, adapted tags, reader settings, alignment, font,
// marks, gradient. Later steps read what earlier ones left on the element, so moving one can lose
// its effect. It is safe to repeat, since it starts again from detectedText and not from the
// element's tagged text.
void ScreenResultatManager::RefreshDetectedText(RefreshPass pass)
{
    auto& vars = *screenVars;
    if (SettingsAccess::TryGetBool("resultFromClipboard")) {
        // Taken this way (the tutorial's example, or the clipboard itself) the text is shown whole.
        const std::string example = SettingsAccess::TryGetString("textToUseOnTutorialResultScreen");
        vars.detectedText = example.empty() ? Tools::Sharing::ClipboardExtension::GetClipboardData() : example;
        // Both settings are cleared once used. The text now lives in detectedText, and later
        // refreshes, such as those of a pinch, must not read the clipboard again.
        SettingsAccess::TrySave("textToUseOnTutorialResultScreen", "");
        SettingsAccess::TrySave("resultFromClipboard", false);
    }
    auto* element = detectedTextUI.get();
    auto* rendered = Tools::Rendering::RenderedTextManager::instance.get();
    if (!element || !rendered) {
        Engine::Debug::LogError("Result page {0}: text not shown, {1}", gameObject()->name(), element ? "no adapted-text builder" : "no text element");
        return;
    }
    const std::string lang = GetActiveLangCode();
    // Escaped before any tags are added, so that a "<" in the reader's text shows as a character
    // and is not taken for markup.
    rendered->SetOriginalText(Engine::RichText::Escape(vars.detectedText));
    rendered->UpdateAdaptatedText(lang);
    ApplyReaderSettings(*element, *rendered);
    if (textBackground)
        textBackground->SetColor(rendered->backgroundColor);

    // Text stays in logical order: the layout shapes and orders it with the row's flags.
    const LanguageStorage& row = Tools::Language::QuilboLanguage::GetLanguageStorageFromIsoProperty(lang);
    element->SetHorizontalAlignment(row.languageFeatureFlag.EnableTmpRightAlignForScriptLang ? Engine::HorizontalAlignment::Right : Engine::HorizontalAlignment::Left);
    element->SetVerticalAlignment(Engine::VerticalAlignment::Top);
    element->SetDirection(row.languageFeatureFlag.EnableTmpRtlForScriptLang ? Engine::TextDirection::RightToLeft : Engine::TextDirection::LeftToRight);

    if (SpeechComponentEnabled())
        Tools::StringTools::WordHighLighting::WordHighlighter::HighlightReadWord(currentWordHighlighted);

    // The script's name doubles as the settings key for the font chosen for that script, so a
    // reader can keep a different font for each one. Id 0 is used when nothing has been saved.
    const std::string& script = row.alphabetLanguage.StorageName;
    SettingsAccess::TrySave("actualFontScript", script);
    const int fontId = SettingsAccess::TryGetInt(script, 0);
    const Tools::Language::AlphabetLanguageDictionary fonts;
    const std::string fontName = fonts.GetFontCompleteName(fontId, script);
    // The size tag is left open on purpose of reach: placed in front, it covers the whole text
    // after it.
    const std::string size = Tools::ResultRenderRestriction().IsCurrentFontNeedingSizeScaleUp() ? "<size=150%>" : "";
    // A downloadable font may have to be loaded first, so its first pass asks for one more refresh
    // in the next frame. That one runs as FollowUp and asks for none, which keeps the page from
    // refreshing itself for ever.
    if (fonts.IsLanguageDownloadable(fontId, script)) {
        ApplyCustomFontAsset(element, fontName, size);
        if (pass == RefreshPass::First)
            RefreshOnNextFrame();
    } else {
        // The font set on the element is cleared and a tag in the text names the font instead.
        // Since ApplyCustomFontAsset compares against the element's font, a later return to a
        // downloadable font is then seen as a change and loaded.
        element->SetFont("");
        element->SetText("<font=\"" + fontName + "\">" + size + element->text());
    }
    // Reads the text back from the element, so it must come after the font and size tags have been
    // put in front.
    if (markHighlighter)
        markHighlighter->DrawMarkTags(element->text());

    // Re-armed after every rebuild, during speech too: the next frame switches it on over the new text.
    auto* gradient = element->gameObject()->GetComponent<UI::GradientColoring>();
    if (gradient && gradient->enabled() && SettingsAccess::TryGetBool("gradientColorEnabled")) {
        gradient->SetEnabled(false);
        gradient->needsRefresh = true;
    }
}

void ScreenResultatManager::RefreshOnNextFrame() { static_cast<void>(StartCoroutine(RefreshNextFrame())); }

Engine::Routine ScreenResultatManager::RefreshNextFrame()
{
    co_await Engine::NextFrame {};
    RefreshDetectedText(RefreshPass::FollowUp);
}

void ScreenResultatManager::RefreshHighlight(const std::string& text)
{
    if (markHighlighter)
        markHighlighter->DrawMarkTags(text);
}

void ScreenResultatManager::Update()
{
    // Comes first, so a gradient that RefreshDetectedText switched off in the frame before is on
    // again before input is handled.
    FollowGradient();
    InputHandler();
    auto* tutorial = RouterPage("Tutorial_Overlay");
    // Under the tutorial or a blocked PDF view the buttons keep the state they were given there.
    // GateButtons would otherwise overwrite it in every frame.
    if (!(tutorial && tutorial->activeInHierarchy()) && !isBlockedForPdfView)
        GateButtons();
    CheckForLongPress();
    TurnToDevice();
}

// Handles the pinch, which needs exactly two touches: a third finger or a lifted one ends it.
// While it lasts the scroll areas are off, so the fingers do not scroll the text as well.
void ScreenResultatManager::InputHandler()
{
    const auto& touches = Engine::Input::touches();
    if (touches.size() == 2) {
        isZooming = true;
        DisableAllScrollRect();
        const Engine::Touch& a = touches[0];
        const Engine::Touch& b = touches[1];
        auto* element = detectedTextUI.get();
        // A zero point means that no anchor has been chosen yet. The midpoint and its nearest word
        // are taken once and kept until the pinch ends, so the text does not jump from word to
        // word as the layout changes.
        if (zoomingPoint.sqrMagnitude() < 1e-10f) {
            zoomingPoint = (a.position + b.position) * 0.5f;
            wordIndexToZoomOn = element ? WordNumberOfLink(*element, FindClosestLink(*element, zoomingPoint)) : -1;
        }
        // The distance of the frame before is rebuilt from the touches' deltas, so no state is
        // needed between frames. Fingers now 300 apart that each moved 5 outwards were 290 apart,
        // which gives an increment of 10.
        const float before = Engine::Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
        const float increment = Engine::Vector2::Distance(a.position, b.position) - before;
        if (increment != 0) {
            SetFontSizeSettings(increment);
            RefreshDetectedText(RefreshPass::First);
            // The scroll above followed the layout of the size before: the word's line is taken again from the
            // text laid out at its new size, so it stays in view in this frame already.
            if (element && wordIndexToZoomOn != -1) {
                element->ForceMeshUpdate();
                Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(element->rectTransform());
                AdjustScrollToWord();
            }
        }
    } else if (isZooming) {
        // Any movement left in the reader is stopped before it is switched on again, so the text
        // stays where the zoom put it.
        if (scrollRectReader)
            scrollRectReader->StopMovement();
        EnableAllScrollRect();
        zoomingPoint = {};
        isZooming = false;
    }
}

// Size and spacing are gathered as fractions in screenVars, while the element and the settings get
// whole numbers. An increment of 10 adds 0.4 to the size: from 20 it goes to 20.4 and 20.8 with no
// visible change, then to 21.2, when 21 is set and saved.
void ScreenResultatManager::SetFontSizeSettings(float increment)
{
    auto* element = detectedTextUI.get();
    if (!element)
        return;
    auto& vars = *screenVars;
    // The settings popup may have changed the element since the pinch last ran.
    if (std::abs(element->fontSize() - vars.fontSizeParam) > 1)
        vars.fontSizeParam = element->fontSize();
    // Only a gap above 1 means that someone else changed the value. The fraction lost by the cast
    // is below 1, so the pinch does not throw away its own progress.
    if (std::abs(element->characterSpacing() - vars.letterSpacingParam) > 1)
        vars.letterSpacingParam = element->characterSpacing();
    // The size stays within 15 to 60 and the spacing within 0 to 100. Clamping the gathered value
    // itself means that pinching past a limit stores no excess to undo on the way back.
    vars.fontSizeParam = std::clamp(vars.fontSizeParam + increment / 25, 15.0f, 60.0f);
    vars.letterSpacingParam = std::clamp(vars.letterSpacingParam + increment / 50, 0.0f, 100.0f);
    const int size = static_cast<int>(vars.fontSizeParam);
    if (float(size) != element->fontSize())
        UpdateFontSizeParam(size);
    const int spacing = static_cast<int>(vars.letterSpacingParam);
    if (element->characterSpacing() != float(spacing))
        UpdateLetterSpacingParam(spacing);
    AdjustScrollToWord();
}

void ScreenResultatManager::UpdateFontSizeParam(int newFontSizeValue)
{
    if (auto* element = detectedTextUI.get())
        element->SetFontSize(float(newFontSizeValue));
    SettingsAccess::TrySave("fontSize", int32_t(newFontSizeValue));
}

void ScreenResultatManager::UpdateLetterSpacingParam(int newLetterSpacingValue)
{
    if (auto* element = detectedTextUI.get())
        element->SetCharacterSpacing(float(newLetterSpacingValue));
    SettingsAccess::TrySave("charSpacing", int32_t(newLetterSpacingValue));
}

// Uses the element's current layout, so after a change of size the caller has to rebuild the
// layout first. With no anchor word, no lines or no matching link, the scroll stays where it is.
void ScreenResultatManager::AdjustScrollToWord()
{
    auto* element = detectedTextUI.get();
    if (wordIndexToZoomOn == -1 || !element || !scrollRectReader)
        return;
    const Engine::TextInfo& info = element->textInfo();
    if (info.lineCount <= 0)
        return;
    // Word n is link "TTC-n", whatever its place in the link list; its line is the one of its last character.
    const std::string id = "TTC-" + std::to_string(wordIndexToZoomOn);
    const auto link = std::find_if(info.linkInfo.begin(), info.linkInfo.end(), [&](const Engine::TextLinkInfo& l) { return l.id == id; });
    if (link == info.linkInfo.end() || info.characterInfo.empty())
        return;
    // Clamped, because the link's range can reach past the characters that were laid out.
    const int last = std::clamp(link->firstCharacterIndex + link->length - 1, 0, int(info.characterInfo.size()) - 1);
    const int line = info.characterInfo[size_t(last)].lineNumber;
    scrollRectReader->SetVerticalNormalizedPosition(1 - float(line) / float(info.lineCount));
}

// Returns a place in the link list, not a word number, so the result must go through
// WordNumberOfLink. Distance is measured to the lower left corner of each character, the first one
// wins a tie, and -1 means that there is nothing to choose from.
int ScreenResultatManager::FindClosestLink(const Engine::TextElement& textComponent, Engine::Vector2 position)
{
    const auto* rect = textComponent.rectTransform();
    if (!rect)
        return -1;
    const Engine::TextInfo& info = textComponent.textInfo();
    int closest = -1;
    float best = 0;
    for (size_t l = 0; l < info.linkInfo.size(); ++l) {
        const Engine::TextLinkInfo& link = info.linkInfo[l];
        for (int c = link.firstCharacterIndex; c < link.firstCharacterIndex + link.length; ++c) {
            if (c < 0 || size_t(c) >= info.characterInfo.size())
                break;
            // The canvas is screen space: world positions are screen pixels.
            const float distance = Engine::Vector2::Distance(rect->TransformPoint(info.characterInfo[size_t(c)].bottomLeft), position);
            if (closest == -1 || distance < best) {
                closest = int(l);
                best = distance;
            }
        }
    }
    return closest;
}

// Turns a place in the link list into the word number in the link's id: "TTC-12" gives 12. Other
// forms give -1: "TTC-" has no digits, "TTC-12a" leaves characters unread, and "TTC--3" parses as
// a negative number.
int ScreenResultatManager::WordNumberOfLink(const Engine::TextElement& textComponent, int link)
{
    const auto& links = textComponent.textInfo().linkInfo;
    if (link < 0 || size_t(link) >= links.size())
        return -1;
    constexpr std::string_view prefix = "TTC-";
    const std::string& id = links[size_t(link)].id;
    if (id.size() <= prefix.size() || id.compare(0, prefix.size(), prefix) != 0)
        return -1;
    int number = -1;
    const char* first = id.data() + prefix.size();
    const char* end = id.data() + id.size();
    const auto [at, error] = std::from_chars(first, end, number);
    if (error != std::errc() || at != end || number < 0)
        return -1;
    return number;
}

// Follows the first finger over several frames: its start stores the place, the time and the link,
// and later frames either drop the link or let it ripen into a choice. linkIndex at -1 means that
// no press is being followed.
void ScreenResultatManager::CheckForLongPress()
{
    const auto& touches = Engine::Input::touches();
    // A lift ends the press: a later touch never passes the time test against this one's start.
    if (touches.empty()) {
        linkIndex = -1;
        return;
    }
    const Engine::Touch& touch = touches.front();
    // Real time since start, so a changed or stopped game time scale does not affect how long a
    // press takes.
    const double now = Engine::Time::realtimeSinceStartupAsDouble();
    if (touch.phase == Engine::TouchPhase::Began) {
        auto* element = detectedTextUI.get();
        // With the settings popup open a touch belongs to the popup, so no press on the text under
        // it is started.
        if (!Active(PopupSettings) && element) {
            firstTouchPosition = touch.position;
            startTime = now;
            linkIndex = element->FindIntersectingLink(touch.position);
            // A double tap chooses the word at once, without waiting for kLongPressSeconds.
            if (touch.tapCount == 2)
                HandleClickToText();
        } else {
            linkIndex = -1;
        }
    }
    // Another finger coming down makes it a pinch, not a press.
    for (size_t i = 1; i < touches.size(); ++i) {
        if (touches[i].phase == Engine::TouchPhase::Began)
            linkIndex = -1;
    }
    if (linkIndex == -1)
        return;
    const float moved = (firstTouchPosition.x - touch.position.x) + (firstTouchPosition.y - touch.position.y);
    if (moved >= kPressCancelDistance || moved <= -kPressCancelDistance) {
        linkIndex = -1;
        return;
    }
    if (now - startTime >= kLongPressSeconds)
        HandleClickToText();
}

// Makes the pressed word the one reading starts from. linkIndex must hold a link of the current
// layout, since the word number is read from the element's link list; a link that names no word
// clears the press.
void ScreenResultatManager::HandleClickToText()
{
    auto* element = detectedTextUI.get();
    if (linkIndex < 0 || !element)
        return;
    const int word = WordNumberOfLink(*element, linkIndex);
    if (word < 0) {
        Engine::Debug::LogWarning("Result page {0} (ScreenResultatManager, HandleClickToText): link {1} names no word, nothing chosen",
            gameObject()->GetPath(), linkIndex);
        linkIndex = -1;
        return;
    }
    // The word goes to this page, the scroller and the saved settings, and the three have to
    // agree. The refresh comes last, so the rebuilt text can already use them.
    wordSelectedForAudio = word;
    if (autoScroller)
        autoScroller->SetCurrentReadingIndex(word, true);
    SettingsAccess::TrySave("wordSelectedForAudio", int32_t(word));
    RefreshDetectedText(RefreshPass::First);
}

void ScreenResultatManager::DisableAllScrollRect()
{
    if (auto* reader = scrollRectReader.get()) {
        reader->StopMovement();
        reader->SetEnabled(false);
    }
    if (auto* settings = scrollRectSettings.get()) {
        settings->StopMovement();
        settings->SetEnabled(false);
    }
}

void ScreenResultatManager::EnableAllScrollRect()
{
    if (auto* reader = scrollRectReader.get())
        reader->SetEnabled(true);
    if (auto* settings = scrollRectSettings.get())
        settings->SetEnabled(true);
}

// Asked in every frame until the popup has come up, so a change of language or of the shown text
// is noticed without a call from elsewhere.
void ScreenResultatManager::LateUpdate() { OfferMissingFont(); }

// Follows the setting within a frame, so whoever changes it need not tell this page. It is also
// the second half of the re-arming in RefreshDetectedText, which switches the gradient off and
// leaves it to this method to switch it on again.
void ScreenResultatManager::FollowGradient()
{
    auto* element = detectedTextUI.get();
    auto* gradient = element ? element->gameObject()->GetComponent<UI::GradientColoring>() : nullptr;
    if (!gradient)
        return;
    const bool wanted = SettingsAccess::TryGetBool("gradientColorEnabled");
    if (wanted && !gradient->enabled()) {
        gradient->SetEnabled(true);
        gradient->needsRefresh = true;
    } else if (!wanted && gradient->enabled()) {
        gradient->SetEnabled(false);
    }
}

void ScreenResultatManager::GateButtons()
{
    std::string source = SettingsAccess::TryGetString("sourceLanguageCode");
    const std::string target = TargetLanguage();
    // While the translation is on show, the text on the page is in the target language, so the
    // gates below test that one as the source.
    if (!Active(translationOff) && Active(translationOn) && source != SettingsAccess::TryGetString("targetLanguageCode"))
        source = target;
    const LanguageStorage* sourceRow = FindLanguage(source);
    const bool speech = sourceRow && sourceRow->languageFeatureFlag.IsForAudioReader;
    // Both buttons get the same state, as only one of them is visible at a time and either can
    // take the other's place. A language without a row gives no speech.
    for (auto* button : { SpeechButton.get(), PauseButton.get() }) {
        if (button)
            button->SetInteractable(speech);
    }
    if (translateButton) {
        const LanguageStorage* targetRow = FindLanguage(target);
        // Off while a translation or a simplification is under way: its end, success or failure, gives it back.
        const bool pending = translationManager && translationManager->isTranslationPending();
        const bool simplifying = apiSender && apiSender->isWorking;
        // Both languages must have a row and allow translation, so one unknown or unsupported
        // language is enough to switch the button off.
        translateButton->SetInteractable(!pending && !simplifying && sourceRow && targetRow
            && sourceRow->languageFeatureFlag.IsForTrad && targetRow->languageFeatureFlag.IsForTrad);
    }
}

void ScreenResultatManager::TurnToDevice()
{
    if (!IsLandscapePage())
        return;
    auto* rect = gameObject()->GetComponent<Engine::UI::RectTransform>();
    if (!rect)
        return;
    // A window made wider than tall turns the layout itself: then there is nothing to turn back.
    const auto orientation = Tools::Rendering::CameraRendering::OrientationAgainstLayout();
    // Only the two landscape positions turn the page. In any other, such as portrait or lying
    // flat, it keeps the angle it had last.
    if (orientation == Engine::DeviceOrientation::LandscapeRight)
        rect->SetLocalEulerAngles({ 0, 0, 0 });
    else if (orientation == Engine::DeviceOrientation::LandscapeLeft)
        rect->SetLocalEulerAngles({ 0, 0, 180 });
}

// Refreshes the two flags that ShownLanguageFontPresent reads. Call it first, as the flags do not
// follow the settings or a finished download by themselves.
void ScreenResultatManager::SetAreLangFontDownloaded()
{
    using Tools::Translation::LanguageManager;
    isSourceLangFontDownloaded = LanguageManager::IsFontDownloadedForTranslationLang(SettingsAccess::TryGetString("sourceLanguageCode"));
    isTargetLangFontDownloaded = LanguageManager::IsFontDownloadedForTranslationLang(SettingsAccess::TryGetString("targetLanguageCode"));
}

bool ScreenResultatManager::ShownLanguageFontPresent() const
{
    // Each flag counts only together with its own side on show: a present target font does not
    // help while the source text is displayed.
    return (isTargetLangFontDownloaded && Active(translationOn)) || (isSourceLangFontDownloaded && Active(translationOff));
}

// Returns the language code whose font is missing for the text on show, or an empty string when
// none is. A missing font for the hidden side is not reported.
std::string ScreenResultatManager::GetFontToDownload()
{
    SetAreLangFontDownloaded();
    if (!isSourceLangFontDownloaded && Active(translationOff))
        return SettingsAccess::TryGetString("sourceLanguageCode");
    if (!isTargetLangFontDownloaded && Active(translationOn))
        return SettingsAccess::TryGetString("targetLanguageCode");
    return {};
}

void ScreenResultatManager::OfferMissingFont()
{
    if (!canToggleFontDownloadPopup)
        return;
    fontToDownload = GetFontToDownload();
    if (!fontToDownload.empty())
        ToggleFontDownloadPopup(fontToDownload);
}

void ScreenResultatManager::ToggleFontDownloadPopup(const std::string& code)
{
    // Checked again, so a code that has meanwhile been downloaded, or that is no longer the one on
    // show, opens nothing.
    if (GetFontToDownload() != code)
        return;
    auto* popup = RouterPage(kMissingFontPopup);
    if (!popup || popup->activeInHierarchy())
        return;
    // Cleared only once the popup is known to exist and to be closed. If the page was not found,
    // the offer is tried again in the next frame.
    canToggleFontDownloadPopup = false;
    // Saved before the popup is switched on, so the language is already there when it opens.
    SettingsAccess::TrySave("languageFontToDownload", code);
    popup->SetActive(true);
}

// Starts a font load only if the shown language's font is present, the element does not carry it
// yet and no other load is running. RefreshDetectedText can therefore call this in every pass
// without starting the same load twice.
void ScreenResultatManager::ApplyCustomFontAsset(Engine::TextElement* element, const std::string& fontName, const std::string& sizeAttributeValue)
{
    SetAreLangFontDownloaded();
    if (!element || !ShownLanguageFontPresent())
        return;
    const std::string shortName = Tools::Editor::FontLoader::AssetNameOf(fontName);
    if (element->font().find(shortName) != std::string::npos || SettingsAccess::TryGetBool("isLoadingAssetBundle"))
        return;
    auto* fonts = Tools::Editor::FontLoader::instance.get();
    if (!fonts) {
        Engine::Debug::LogError("Result page {0} (ScreenResultatManager, ApplyCustomFontAsset): no font loader, {1} is not loaded",
            gameObject()->GetPath(), fontName);
        return;
    }
    // The load runs on the loader's object: this page may hide meanwhile without leaving the loading flag on.
    fonts->StartLoadFontAssetToTextMesh(fontName, element, sizeAttributeValue);
    // Comes after the load has been started: AnimateFontLoading lives as long as the loading flag
    // is set and would close its popup at once without it.
    static_cast<void>(StartCoroutine(AnimateFontLoading()));
    static_cast<void>(StartCoroutine(RefreshGradientOnceFontIsOn(Engine::WeakPtr<Engine::TextElement>(element), shortName)));
}

// Keeps the loading popup open while the loading flag is set. The bar moves by 0.03 a frame: from
// 0 it is full after 34 frames, since 33 give only 0.99, and then the step changes sign and it
// empties.
Engine::Routine ScreenResultatManager::AnimateFontLoading()
{
    if (loadingContentPopup)
        loadingContentPopup->SetActive(true);
    float step = 0.03f;
    int flips = 0;
    while (SettingsAccess::TryGetBool("isLoadingAssetBundle")) {
        if (auto* image = LoadingImage.get()) {
            image->SetFillAmount(std::min(1.0f, image->fillAmount() + step));
            if (image->fillAmount() >= 1 || image->fillAmount() <= 0) {
                step = -step;
                ++flips;
                // Filling from the other edge each time, so the bar runs to and fro.
                image->SetFillOrigin(flips % 2 == 1 ? 1 : 0);
            }
        }
        co_await Engine::NextFrame {};
    }
    if (loadingContentPopup)
        loadingContentPopup->SetActive(false);
}

// The element and the name are passed by value, as the routine runs on long after its caller has
// returned. A destroyed element ends the wait, and everything after it is then skipped.
Engine::Routine ScreenResultatManager::RefreshGradientOnceFontIsOn(Engine::WeakPtr<Engine::TextElement> element, std::string shortName)
{
    Engine::WaitUntil fontOn([element, shortName] {
        return !element || (element->text().size() >= 2 && element->font().find(shortName) != std::string::npos);
    });
    co_await fontOn;
    auto* text = element.get();
    auto* gradient = text ? text->gameObject()->GetComponent<UI::GradientColoring>() : nullptr;
    // The gradient and its setting are tested after the wait, since both may have changed while
    // the font was loading.
    if (gradient && gradient->enabled() && SettingsAccess::TryGetBool("gradientColorEnabled"))
        gradient->needsRefresh = true;
}

void ScreenResultatManager::ShowGlobalConfidence()
{
    if (confidenceManager)
        confidenceManager->ShowConfidence(Tools::CloudService::CloudServiceContentStore::globalConfidence);
}

void ScreenResultatManager::StartSpeech()
{
    if (!SpeechComponentEnabled())
        return;
    if (!speechManager) {
        Engine::Debug::LogError("Result page {0} (ScreenResultatManager, StartSpeech): no SpeechManager, nothing is read", gameObject()->GetPath());
        return;
    }
    // The voice is brought up to date before the speech starts, so a voice changed in the settings
    // is used for this reading.
    AWSPollySpeaker::UpdateVoiceFromAppStorage();
    speechManager->StartSpeech(Tools::Speech::SpeechConfirmation::Unconfirmed);
}

void ScreenResultatManager::PauseSpeech()
{
    if (speechManager)
        speechManager->StopSpeech();
}

// The relaunch setting is cleared even without a speech manager, so no later showing finds it
// still set by a speech that was ended.
void ScreenResultatManager::KillSpeech()
{
    if (speechManager)
        speechManager->KillSpeech();
    SettingsAccess::TrySave("expectAudioRelaunch", false);
}

// The buttons are set once, when the speaker first has a clip: PauseButton if it is already
// playing, SpeechButton if not. Until then they stay as they were.
Engine::Routine ScreenResultatManager::ShowSpeechButtonsOnceAClip()
{
    co_await Engine::WaitUntil { [] { return AWSPollySpeaker::HasClip(); } };
    const bool playing = AWSPollySpeaker::IsPlaying();
    if (SpeechButton)
        SpeechButton->gameObject()->SetActive(!playing);
    if (PauseButton)
        PauseButton->gameObject()->SetActive(playing);
}

// The reference points into screenVars, so its content changes with the page's text; copy it to
// keep the present one. Like the accessors below it needs screenVars, which the constructor
// creates.
const std::string& ScreenResultatManager::DetectedText() const { return screenVars->detectedText; }
bool ScreenResultatManager::HasStartedSpeaking() const { return screenVars->hasStartedSpeaking; }
void ScreenResultatManager::SetHasStartedSpeaking(bool started) { screenVars->hasStartedSpeaking = started; }
Engine::GameObject* ScreenResultatManager::SpeechButtonObject() const { return SpeechButton ? SpeechButton->gameObject() : nullptr; }
Engine::GameObject* ScreenResultatManager::PauseButtonObject() const { return PauseButton ? PauseButton->gameObject() : nullptr; }

void ScreenResultatManager::StartTranslate()
{
    if (translationManager)
        translationManager->StartTranslate(Tools::Language::ResultTranslationManager::OcrRequest::Send);
    else
        Engine::Debug::LogError("Result page {0} (ScreenResultatManager, StartTranslate): no ResultTranslationManager", gameObject()->GetPath());
}

void ScreenResultatManager::LaunchTranslation()
{
    if (translationManager)
        translationManager->LaunchTranslation();
    else
        Engine::Debug::LogError("Result page {0} (ScreenResultatManager, LaunchTranslation): no ResultTranslationManager", gameObject()->GetPath());
}
void ScreenResultatManager::Simplify()
{
    if (!apiSender) {
        Engine::Debug::LogError("Result page {0} (ScreenResultatManager, Simplify): no ApiSender, nothing is simplified", gameObject()->GetPath());
        return;
    }
    apiSender->OnAIButtonClick();
}

// The chosen word is kept both here and in the settings, so both are set back to -1; clearing one
// would leave the old word as a starting point in the other.
void ScreenResultatManager::ResetReadingIndexes()
{
    currentWordHighlighted = { -1 };
    wordSelectedForAudio = -1;
    SettingsAccess::TrySave("wordSelectedForAudio", int32_t(-1));
}

void ScreenResultatManager::OnBackButtonClick()
{
    if (auto* router = PageRouter::instance.get())
        router->LaunchScreen(kCapturePage, "");
    // Keeps the next text from starting at a word chosen in this one.
    ResetReadingIndexes();
}

void ScreenResultatManager::GeneratePDFButton(ExportPurpose purpose)
{
    DeactivatePopupMessage();
    // A page that is not shown cannot run the export's routine, and would keep its guard for ever.
    if (!isReadyToClick || !gameObject()->activeInHierarchy())
        return;
    isReadyToClick = false;
    static_cast<void>(StartCoroutine(ExportRoutine(purpose)));
}

Engine::Routine ScreenResultatManager::ExportRoutine(ExportPurpose purpose)
{
    // The guard is given back when the export ends, not when it starts: a second tap meanwhile starts nothing.
    struct Release {
        // A reference to the page's own flag, put back by the destructor. That covers the early
        // returns below and also a routine that is destroyed while it is waiting.
        bool& ready;
        ~Release() { ready = true; }
    } release { isReadyToClick };
    // The loader comes up over this page, which stays under it and gets the message.
    if (auto* router = PageRouter::instance.get())
        router->LaunchScreen("Screen_Capture_Loading", gameObject()->name());
    if (auto* loader = UI::LoaderManager::OnLoadingPage())
        loader->LaunchPdfGenerationWaiting();
    // Gives the loader some frames to be drawn in before the rendering begins.
    co_await Engine::WaitForSeconds { 0.2f };
    auto* rendering = Tools::Rendering::ResultRendering::instance.get();
    if (!rendering) {
        Engine::Debug::LogError("Result page {0}: no export renderer", gameObject()->name());
        // The loader is looked up again instead of keeping the pointer from before the wait, as
        // the page may have changed in between.
        if (auto* loader = UI::LoaderManager::OnLoadingPage())
            loader->StopWaitingForPdfGeneration();
        ShowExportMessage("The PDF could not be made.", Tools::Rendering::ExportOutcome::Failed);
        co_return;
    }
    // A false return means that no export was started, so there is nothing to wait for and the
    // guard is given back at once.
    if (!rendering->GenerateResultImages(purpose, this))
        co_return;
    // Held weakly during the wait: if the renderer is destroyed, the export counts as ended and
    // the guard does not stay taken.
    Engine::WeakPtr<Tools::Rendering::ResultRendering> running = rendering;
    Engine::WaitUntil ended([running] { return !running || !running->isExporting(); });
    co_await ended;
}

void ScreenResultatManager::OnOpenDownloadsClick() { Tools::Wrappers::FileMoverWrapper::OpenDownloads(); }

// Only a moved file offers the button to the files; the other outcomes, failure among them, show
// the closing button. Without the popup the message goes to the log, so it is not lost.
void ScreenResultatManager::ShowExportMessage(const std::string& message, Tools::Rendering::ExportOutcome outcome)
{
    if (!popupDownloadComplete) {
        Engine::Debug::Log("Result page {0}: {1}", gameObject()->name(), message);
        return;
    }
    const bool moved = outcome == Tools::Rendering::ExportOutcome::Moved;
    if (popupDownloadAndroidOpenFiles)
        popupDownloadAndroidOpenFiles->SetActive(moved);
    if (popupDownloadIosClose)
        popupDownloadIosClose->SetActive(!moved);
    if (auto* text = popupDownloadCompleteTMP.get())
        text->SetText(Tools::Translation::LanguageManager::GetText(message, text));
    popupDownloadComplete->SetActive(true);
}

void ScreenResultatManager::DeactivatePopupMessage()
{
    if (Active(popupDownloadComplete))
        popupDownloadComplete->SetActive(false);
}

void ScreenResultatManager::SwitchSettingsPopup()
{
    DeactivatePopupMessage();
    if (!PopupSettings) {
        NotBuiltYet("The reading settings");
        return;
    }
    if (Active(PopupSettings)) {
        CloseSettingsPopup();
        return;
    }
    // Counted on opening only: closing the popup returns before this point.
    if (auto* analytics = Analytics::instance())
        analytics->SetDisplayPersoProperty();
    OpenSettingsPopup();
}

void ScreenResultatManager::OpenSettingsPopup()
{
    if (PopupSettings)
        PopupSettings->SetActive(true);
}

void ScreenResultatManager::CloseSettingsPopup()
{
    if (PopupSettings)
        PopupSettings->SetActive(false);
}

void ScreenResultatManager::OnTurnButton()
{
    // When the screen itself can be turned, this page stays and nothing is handed over. Changing
    // to the other result page is the fallback.
    if (!Engine::Screen::Turn())
        SwitchFromAngle();
}

// Hands everything to the other result page in three steps: copy the state while that page is not
// yet launched, launch it, then restore what its OnEnable resets. With no other page or no router
// it stops before anything is changed.
void ScreenResultatManager::SwitchFromAngle()
{
    DeactivatePopupMessage();
    ScreenResultatManager* other = ResultPageInUse::Other(*this);
    auto* router = PageRouter::instance.get();
    if (!other || !router) {
        Engine::Debug::LogError("Result page {0}: no {1} to turn to", gameObject()->name(), other ? "page router" : "other result page");
        return;
    }
    if (auto* analytics = Analytics::instance())
        analytics->SetSwitchToLandscapeProperty();
    // The other page gets the reader's text, never a part of an answer.
    if (apiSender)
        apiSender->AbandonRequest();
    if (!other->screenVars)
        other->screenVars = std::make_unique<ScreenVars>();
    if (!other->ocrManager)
        other->ocrManager = ocrManager;
    // Copied field by field, so a new ScreenVars field that has to survive a turn must be added
    // here too. The values are copies: after the turn the two pages no longer affect each other.
    const ScreenVars& from = *screenVars;
    ScreenVars& to = *other->screenVars;
    to.targetLangCode = from.targetLangCode;
    to.detectedText = from.detectedText;
    to.detectedTextLanguageCode = from.detectedTextLanguageCode;
    to.translatedText = from.translatedText;
    to.usedSourceLanguage = from.usedSourceLanguage;
    to.usedTargetLanguage = from.usedTargetLanguage;
    to.baseText = from.baseText;
    to.words = from.words;
    to.spokenWords = from.spokenWords;
    to.speakerUID = from.speakerUID;
    to.hasStartedSpeaking = from.hasStartedSpeaking;
    to.fontSizeParam = from.fontSizeParam;
    to.letterSpacingParam = from.letterSpacingParam;
    to.isTranslationEnabled = from.isTranslationEnabled;
    to.speechGenerated = from.speechGenerated;
    // The arriving page would otherwise start an automatic translation of a text the reader has
    // only turned. It is used up by StartAutomaticReading on that page.
    to.disableAutoTranslateOnScreen = true;
    other->currentWordHighlighted = currentWordHighlighted;
    // Set before the launch, since the other page's OnEnable builds its text in the language that
    // these two objects indicate.
    if (other->translationOn)
        other->translationOn->SetActive(from.isTranslationEnabled);
    if (other->translationOff)
        other->translationOff->SetActive(!from.isTranslationEnabled);
    if (other->translationManager && translationManager)
        other->translationManager->TakeLabelFrom(*translationManager);
    // Taken before the launch, while the speaker and this page still have the state the reader
    // left them in.
    const bool reading = AWSPollySpeaker::IsPlaying() && from.hasStartedSpeaking;
    if (apiSender && other->apiSender)
        apiSender->HandOverTo(*other->apiSender);
    // kPortraitPage is given as the origin even when this page is the landscape one. OnEnable then
    // keeps the copied state instead of taking a new text.
    router->LaunchScreen(other->gameObject()->name(), kPortraitPage);
    // Needs the page to be shown already, since work put off to the next frame has to run on an
    // active page.
    if (other->gameObject()->activeInHierarchy() && other->translationManager)
        other->translationManager->SetTargetAndSourceLangCodeNextFrame();
    other->CloseSettingsPopup();
    if (other->speechManager) {
        // Tells the other page whether speech has already been generated; without a speech manager
        // on this page the answer is no.
        other->speechManager->speechGenerated = speechManager && speechManager->speechGenerated;
        // The speaker plays on; the other page takes the reading over (showing resets its started flag).
        if (reading) {
            to.hasStartedSpeaking = true;
            other->speechManager->StartSpeech(Tools::Speech::SpeechConfirmation::Confirmed);
        }
    }
}

}
