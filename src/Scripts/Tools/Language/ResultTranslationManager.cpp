/*
 * Switches a result page between its recognised text and the translation, and keeps the label, the
 * on/off objects and the speech language in step. The shared state sits in ScreenVars:
 * detectedText is what the page shows, baseText and translatedText are the two kept versions, and
 * the used pair records which settings the last request was made for. StartTranslate compares that
 * pair with the settings to choose between going back, reusing the kept text and asking OCRManager
 * again. A request ends in OnTranslationComplete or OnTranslationFailed, which turn the translate
 * button back on.
 */
#include "Scripts/Tools/Language/ResultTranslationManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Managers/OCRManager.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/CloudService/CloudServiceContentStore.h"
#include "Scripts/Tools/CloudService/ICloudService.h"
#include "Scripts/Tools/Language/CloudServiceLanguages.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"
#include "Scripts/Tools/Service/PdfService.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"
#include "Scripts/Tools/Stores/ScreenVars.h"
#include "Scripts/Tools/Stores/TemporaryPdfResults.h"
#include "Scripts/Tools/Translation/LanguageManager.h"

#include <cstdint>

namespace Corvane::Scripts::Tools::Language {

using Managers::OCRManager;
using Speech::AWSPollySpeaker;
using Storage::SettingsAccess;
using Translation::LanguageManager;

namespace {

constexpr const char* kNotFound = "Not found";

// Folds the letters A to Z and passes other bytes through, so the result does not depend on the
// locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The tables' spelling of a code; the code itself when no row has it.
std::string TableCode(const std::string& code)
{
    for (const auto& row : QuilboLanguage::languageStorage) {
        if (ResultTranslationManager::SameCode(row.isoLanguage.Code, code))
            return row.isoLanguage.Code;
    }
    return code;
}

const LanguageStorage* RowOfCode(const std::string& code)
{
    // The result points into the table itself and is null for an unknown code, so callers test it
    // before use.
    for (const auto& row : QuilboLanguage::languageStorage) {
        if (ResultTranslationManager::SameCode(row.isoLanguage.Code, code))
            return &row;
    }
    return nullptr;
}

// The target of a translation: "auto" stands for the interface's language.
std::string TargetCode()
{
    std::string target = SettingsAccess::TryGetString("targetLanguageCode");
    if (ResultTranslationManager::SameCode(target, "auto")) {
        // Without a LanguageManager the stored "language" setting names the interface's language
        // instead.
        auto* ui = LanguageManager::instance.get();
        target = QuilboLanguage::GetCodeLanguage(ui ? ui->currentLanguage : SettingsAccess::TryGetString("language"));
    }
    return TableCode(target);
}

std::string VoiceCulture()
{
    auto* speaker = AWSPollySpeaker::instance.get();
    return speaker ? speaker->voiceCulture : std::string("en");
}

// The source as stored; an "auto" one is the main detected language when there is one (as the translation start
// sends it), and an empty one the speech language.
std::string SourceCode()
{
    std::string source = SettingsAccess::TryGetString("sourceLanguageCode");
    // An "auto" source with no detected language matches neither case and goes to TableCode as
    // "auto".
    if (source.empty())
        source = VoiceCulture();
    else if (ResultTranslationManager::SameCode(source, "auto") && !CloudService::CloudServiceContentStore::languages.empty())
        source = CloudService::CloudServiceContentStore::languages.front();
    return TableCode(source);
}

void SetSpeechLanguage(const std::string& code)
{
    if (auto* speaker = AWSPollySpeaker::instance.get())
        speaker->setVoiceCode(TableCode(code));
}

void ResetSelectedWord() { SettingsAccess::TrySave("wordSelectedForAudio", int32_t(-1)); }

bool ReadingPdf()
{
    // ReadingPdf callers dereference PdfService::instance and TemporaryPdfResults::instance
    // straight after a true answer, so both are tested here along with the reading flag.
    auto* ocr = OCRManager::instance.get();
    return ocr && ocr->isReadingPDF && Service::PdfService::instance && Stores::TemporaryPdfResults::instance;
}

}

bool ResultTranslationManager::SameCode(const std::string& a, const std::string& b)
{
    // Equal lengths make b[i] valid in the loop and rule out prefix matches: "pt" is not "pt-PT",
    // while "pt-pt" is. Two empty codes count as the same.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

void ResultTranslationManager::OnEnable()
{
    // A page that is already assigned is kept; otherwise it is looked up on this component's own
    // object.
    if (!screenResultatManager)
        screenResultatManager = GetComponent<Screens::ScreenResultatManager>();
}

Stores::ScreenVars* ResultTranslationManager::Vars() const
{
    // A non-null answer also proves that the page exists. Methods here rely on that: they fetch
    // the page first, return when Vars() is null, and then use the page without a test of its own.
    auto* page = screenResultatManager.get();
    if (!page || !page->screenVars) {
        Engine::Debug::LogError("Translation on {0} (ResultTranslationManager): no result page beside it", gameObject()->GetPath());
        return nullptr;
    }
    return page->screenVars.get();
}

bool ResultTranslationManager::isTranslationPending() const
{
    auto* ocr = OCRManager::instance.get();
    return ocr && ocr->IsTranslating();
}

void ResultTranslationManager::ShowTranslation(bool shown)
{
    if (translationOn)
        translationOn->SetActive(shown);
    if (translationOff)
        translationOff->SetActive(!shown);
    // The flag is written together with the two objects so that they agree. It decides which way
    // the next StartTranslate goes and which language the label names first, so code that needs
    // the earlier state must run before this call.
    if (auto* vars = Vars())
        vars->isTranslationEnabled = shown;
}

void ResultTranslationManager::SetTranslateButtonInteractable(bool interactable)
{
    if (translateButton)
        translateButton->SetInteractable(interactable);
}

void ResultTranslationManager::RequestTranslation(OcrRequest request)
{
    auto* vars = Vars();
    if (!vars)
        return;
    // The button goes off for a bypassed request too; it comes back on when a translation
    // completes or fails.
    SetTranslateButtonInteractable(false);
    if (request == OcrRequest::Send) {
        if (auto* ocr = OCRManager::instance.get()) {
            ocr->LaunchTranslation();
        } else {
            Engine::Debug::LogError("Translation on {0} (ResultTranslationManager): no recognition manager to translate with", gameObject()->GetPath());
            // The failure waits a frame because OnTranslationFailed clears the used pair. Run at
            // once, its clearing would be undone by the two assignments below, and the next tap
            // would take the pair as already translated.
            static_cast<void>(StartCoroutine(FailNextFrame()));
        }
    }
    // After the launch: the translation start has replaced an "auto" source with the language it sends.
    vars->usedSourceLanguage = SettingsAccess::TryGetString("sourceLanguageCode");
    // Both values are kept as the settings hold them, because StartTranslate later compares them
    // with the settings again.
    vars->usedTargetLanguage = SettingsAccess::TryGetString("targetLanguageCode");
}

Engine::Routine ResultTranslationManager::FailNextFrame()
{
    co_await Engine::NextFrame {};
    OnTranslationFailed();
}

void ResultTranslationManager::LaunchTranslation()
{
    auto* page = screenResultatManager.get();
    if (!Vars())
        return;
    // The word selection belongs to the text that is about to be replaced.
    ResetSelectedWord();
    RequestTranslation(OcrRequest::Send);
    PositionAndActivateTranslationLabel();
    page->KillSpeech();
    AWSPollySpeaker::languageChanged = true;
    page->canToggleFontDownloadPopup = true;
}

void ResultTranslationManager::StartTranslate(OcrRequest request)
{
    auto* page = screenResultatManager.get();
    if (!Vars())
        return;
    page->DeactivatePopupMessage();
    // This must come before the branches: they compare the two codes it resolves. It also writes
    // the label while isTranslationEnabled still has its value from before the tap, which the name
    // order in the label depends on.
    SetTargetAndSourceLangCode(TranslationOrigin::ByHand);
    AWSPollySpeaker::Stop();
    auto& vars = *Vars();

    if (vars.isTranslationEnabled) {
        ShowTranslation(false);
        // detectedTextLanguageCode holds the voice culture saved when the translation was shown,
        // so the speech returns to the language of the source text.
        SetSpeechLanguage(vars.detectedTextLanguageCode);
        // For a PDF the source text is read from the stored result of the requested page;
        // otherwise it is the copy OnTranslationComplete saved before showing the translation.
        if (ReadingPdf())
            vars.detectedText = Stores::TemporaryPdfResults::instance->GetPageResult(Service::PdfService::instance->requestedPdfPage);
        else
            vars.detectedText = vars.baseText;
    } else if (!SameCode(vars.usedSourceLanguage, SettingsAccess::TryGetString("sourceLanguageCode"))
        || !SameCode(vars.usedTargetLanguage, SettingsAccess::TryGetString("targetLanguageCode"))) {
        // With source and target the same, say "en" and "EN", no request is sent and the used pair
        // stays as it was, so the next tap with these settings comes here again.
        if (SameCode(vars.targetLangCode, sourceLangCode)) {
            ShowTranslation(false);
            vars.detectedTextLanguageCode = VoiceCulture();
            SetSpeechLanguage(vars.targetLangCode);
        } else {
            RequestTranslation(request);
            page->KillSpeech();
            AWSPollySpeaker::languageChanged = true;
        }
        PositionAndActivateTranslationLabel();
        page->canToggleFontDownloadPopup = true;
        // The text changes when the translation arrives.
        return;
    } else {
        // The settings still match the used pair, so the kept translation is shown again without a
        // request. If both codes are the same language, the toggle stays on the source side.
        const bool translated = !SameCode(vars.targetLangCode, sourceLangCode);
        ShowTranslation(translated);
        // The current culture is saved before the next line moves the voice to the target; the way
        // back needs the earlier one.
        vars.detectedTextLanguageCode = VoiceCulture();
        SetSpeechLanguage(vars.targetLangCode);
        vars.detectedText = vars.translatedText;
    }
    AfterToggle();
}

void ResultTranslationManager::AfterToggle()
{
    auto* page = screenResultatManager.get();
    // The page is not tested here because StartTranslate has already passed the Vars() check,
    // which covers it.
    page->RefreshDetectedText(Screens::ScreenResultatManager::RefreshPass::First);
    PositionAndActivateTranslationLabel();
    page->KillSpeech();
    AWSPollySpeaker::languageChanged = true;
    page->canToggleFontDownloadPopup = true;
}

void ResultTranslationManager::StartTranslateSkipWarning()
{
    auto* page = screenResultatManager.get();
    if (!Vars())
        return;
    ResetSelectedWord();
    // This stays set until the answer arrives on a later frame, where OnTranslationComplete reads
    // it to tell an automatic translation from one made by hand.
    isFromTranslatWhitSkipWarning = true;
    // The detected language replaces an earlier source choice; with none detected the stored source stays.
    const auto& detected = CloudService::CloudServiceContentStore::languages;
    // The source is saved before RequestTranslation, which launches with the stored settings and
    // copies them into the used pair.
    if (!detected.empty())
        SettingsAccess::TrySave("sourceLanguageCode", detected.front());

    RequestTranslation(OcrRequest::Send);
    page->KillSpeech();
    // The label is written before ShowTranslation(true), so its name order follows the toggle's
    // earlier state.
    SetTargetAndSourceLangCode(TranslationOrigin::Automatic);
    PositionAndActivateTranslationLabel();
    ShowTranslation(true);
    const auto& vars = *Vars();
    // With the same language on both sides there is no direction to show, so the label just
    // activated is hidden again.
    if (SameCode(vars.usedSourceLanguage, vars.usedTargetLanguage))
        HideTranslationLabel();
    AWSPollySpeaker::languageChanged = true;
    if (auto* app = Managers::AppManager::instance.get())
        app->SaveAppParams();
    page->canToggleFontDownloadPopup = true;
}

void ResultTranslationManager::OnTranslationComplete(const std::string& result, const std::string&)
{
    auto* page = screenResultatManager.get();
    if (!Vars())
        return;
    auto& vars = *Vars();
    ResetSelectedWord();
    SetTranslateButtonInteractable(true);

    // The source must be copied before detectedText is overwritten below, or StartTranslate would
    // have no text to go back to outside a PDF.
    vars.baseText = vars.detectedText;
    vars.translatedText = result;
    // A PDF translation is also stored under its page number, together with the pair it was made
    // for.
    if (ReadingPdf())
        Stores::TemporaryPdfResults::instance->AddTranslation(vars.translatedText, Service::PdfService::instance->requestedPdfPage,
            { vars.usedSourceLanguage, vars.usedTargetLanguage });
    vars.detectedText = vars.translatedText;
    // The culture is read before the voice is switched to the target, so that the source text's
    // speech language can be restored later.
    vars.detectedTextLanguageCode = VoiceCulture();
    SetSpeechLanguage(TargetCode());

    const TranslationOrigin origin = isFromTranslatWhitSkipWarning ? TranslationOrigin::Automatic : TranslationOrigin::ByHand;
    // For a translation by hand the toggle is normally still off here, and the label takes its
    // order from that; ShowTranslation follows only afterwards.
    SetTargetAndSourceLangCode(origin);
    const bool sameLanguage = SameCode(vars.targetLangCode, sourceLangCode);
    // By hand, the toggle is set either way. An automatic start has already turned it on, so there
    // it needs turning off when both languages are the same.
    if (origin == TranslationOrigin::ByHand)
        ShowTranslation(!sameLanguage);
    else if (sameLanguage)
        ShowTranslation(false);
    page->RefreshDetectedText(Screens::ScreenResultatManager::RefreshPass::First);
    isFromTranslatWhitSkipWarning = false;

    // A setting that cannot be read counts as off (and is logged by the read).
    const bool autoTranslate = SettingsAccess::TryGetBool("autoTranslate");
    const bool autoSpeak = SettingsAccess::TryGetBool("autoSpeak");
    // A stored target that no table row has falls back to the "fr" row. That lookup can fail as
    // well, which is why the row is tested again before its audio flag is read.
    const LanguageStorage* row = RowOfCode(SettingsAccess::TryGetString("targetLanguageCode"));
    if (!row)
        row = RowOfCode("fr");
    auto* speaker = AWSPollySpeaker::instance.get();
    if (autoTranslate && autoSpeak && row && row->languageFeatureFlag.IsForAudioReader && speaker && speaker->isSwitchedOn())
        page->StartSpeech();
    page->canToggleFontDownloadPopup = true;
}

void ResultTranslationManager::OnTranslationFailed()
{
    auto* page = screenResultatManager.get();
    if (!Vars())
        return;
    auto& vars = *Vars();
    isFromTranslatWhitSkipWarning = false;
    // Nothing was translated for this pair: the next tap asks again instead of showing the source as translated.
    vars.usedSourceLanguage.clear();
    vars.usedTargetLanguage.clear();
    ShowTranslation(false);
    SetTranslateButtonInteractable(true);
    // SetTargetAndSourceLangCode is not called on this path, so the message is not replaced by a
    // language pair.
    if (auto* label = traductionToLabel.get())
        label->SetText(LanguageManager::GetText(kTranslationFailed, label));
    PositionAndActivateTranslationLabel();
    page->RefreshDetectedText(Screens::ScreenResultatManager::RefreshPass::First);
    page->canToggleFontDownloadPopup = true;
}

void ResultTranslationManager::SetTargetAndSourceLangCode(TranslationOrigin origin)
{
    auto* vars = Vars();
    if (!vars)
        return;
    // Both codes are set before the early returns below, which skip just the names and the label.
    // Callers can therefore compare the codes even when no provider is there.
    vars->targetLangCode = TargetCode();
    sourceLangCode = SourceCode();

    // Before any recognition there is no provider to name the languages: the label stays as it was.
    auto* ocr = OCRManager::instance.get();
    if (!ocr || !ocr->cloudService)
        return;
    const auto languages = ocr->cloudService->GetLanguages();
    if (!languages)
        return;
    const std::string sourceName = languages->GetLanguageNameAvailableFromCode(sourceLangCode, LanguageCodeRole::Source);
    const std::string targetName = languages->GetLanguageNameAvailableFromCode(vars->targetLangCode, LanguageCodeRole::Target);
    // With French as source, English as target and the toggle off, fromLang is English and
    // targetLang is French: by hand the label reads "French > English", an automatic one "English
    // > French". With the toggle on, both orders turn round.
    if (vars->isTranslationEnabled) {
        fromLang = sourceName;
        targetLang = targetName;
    } else {
        fromLang = targetName;
        targetLang = sourceName;
    }
    // "N/A" and "Not found" count as missing names, so neither can end up in the label.
    auto usable = [](const std::string& name) { return !name.empty() && name != "N/A" && name != kNotFound; };
    auto* label = traductionToLabel.get();
    if (!label || !usable(fromLang) || !usable(targetLang))
        return;
    if (fromLang == targetLang)
        label->SetText(LanguageManager::GetText(kAlreadyIn, label) + " " + LanguageManager::GetText(fromLang));
    else if (origin == TranslationOrigin::Automatic)
        label->SetText(LanguageManager::GetText(fromLang, label) + " > " + LanguageManager::GetText(targetLang));
    else
        label->SetText(LanguageManager::GetText(targetLang, label) + " > " + LanguageManager::GetText(fromLang));
}

void ResultTranslationManager::SetTargetAndSourceLangCodeNextFrame() { static_cast<void>(StartCoroutine(LabelNextFrame())); }

Engine::Routine ResultTranslationManager::LabelNextFrame()
{
    // Waiting a frame lets the code that shows the page finish before the label is worked out.
    co_await Engine::NextFrame {};
    SetTargetAndSourceLangCode(TranslationOrigin::ByHand);
}

void ResultTranslationManager::TakeLabelFrom(const ResultTranslationManager& other)
{
    if (traductionToLabel && other.traductionToLabel)
        traductionToLabel->SetText(other.traductionToLabel->text());
    // Visibility follows the other page, but the position is worked out afresh on this one.
    if (other.traductionToLabelPopup && other.traductionToLabelPopup->activeSelf())
        PositionAndActivateTranslationLabel();
    else
        HideTranslationLabel();
}

void ResultTranslationManager::ShowUnrecognizedLang()
{
    if (!traductionToLabelPopup)
        return;
    if (auto* label = traductionToLabel.get())
        label->SetText(LanguageManager::GetText(kUnrecognizedLanguage, label));
    PositionAndActivateTranslationLabel();
}

void ResultTranslationManager::PositionAndActivateTranslationLabel()
{
    auto* popup = traductionToLabelPopup.get();
    if (!popup)
        return;
    // The height is chosen at each activation, 300 while a PDF is read and 200 otherwise, so a
    // label reused after a change of document moves to its new place.
    if (auto* rect = popup->GetComponent<Engine::UI::RectTransform>())
        rect->SetAnchoredPosition({ 0, ReadingPdf() ? 300.0f : 200.0f });
    popup->SetActive(true);
}

void ResultTranslationManager::HideTranslationLabel()
{
    if (auto* popup = traductionToLabelPopup.get())
        popup->SetActive(false);
}

}
