#pragma once
// The translate toggle of one result page: beside the page's ScreenResultatManager it switches the shown text
// between the recognised text and its translation into the "targetLanguageCode" setting, names the direction in a
// label ("French > English", or "Text already in French"), and keeps the speech language on the shown text.
//
// A translation is asked of OCRManager::LaunchTranslation and arrives on a later frame through the page's
// OnTranslationComplete, or OnTranslationFailed; until then the page shows the source text and the translate
// button stays off. A translation made for the settings pair is kept (ScreenVars::translatedText with the used
// pair) and shown again without a new request while the settings pair stays the same.
//
//   translation->StartTranslate(ResultTranslationManager::OcrRequest::Send);    // the translate button
//   translation->StartTranslateSkipWarning();                                  // automatic, after a new text
//
// Language codes are compared letter case aside ("pt-pt" is "pt-PT"). Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"

#include <string>

namespace Engine {
class GameObject;
class TextElement;
namespace UI {
class Button;
}
}
namespace Corvane::Scripts::Screens {
class ScreenResultatManager;
}
namespace Corvane::Scripts::Tools::Stores {
class ScreenVars;
}

namespace Corvane::Scripts::Tools::Language {

class ResultTranslationManager : public Engine::Component {
public:
    // Whether a toggle that needs a new translation asks for it; the PDF navigation may ask for it itself.
    enum class OcrRequest { Send, Bypass };
    // Who started the translation under way: the label of an automatic one names the target first.
    enum class TranslationOrigin { ByHand, Automatic };

    static constexpr const char* kUnrecognizedLanguage = "Unrecognized language";
    static constexpr const char* kAlreadyIn = "Text already in";
    static constexpr const char* kTranslationFailed = "The translation could not be made";

    // Language codes are compared letter case aside: a setting may hold "pt-pt" where the tables say "pt-PT".
    static bool SameCode(const std::string& a, const std::string& b);

    // The translate button: back to the source text, the kept translation again, or a new translation.
    void StartTranslate(OcrRequest request);
    // The automatic translation of a new text, into the target, from the detected language.
    void StartTranslateSkipWarning();
    // A new translation for the settings pair, from the source text shown.
    void LaunchTranslation();
    // OCRManager::onTextTranslated of the page: the translation is shown in place of the source text.
    void OnTranslationComplete(const std::string& result, const std::string& detectedLanguage);
    // OCRManager::onTranslationFailed of the page: the source text stays, unlabelled as translated, and the
    // button and label come back with a short message; the next tap asks again.
    void OnTranslationFailed();
    // Resolves the pair (targetLangCode, sourceLangCode) and writes the label; without a provider yet, or with a
    // language it cannot name, the label keeps its text.
    void SetTargetAndSourceLangCode(TranslationOrigin origin);
    // Once, on the next frame (the page a portrait / landscape switch shows).
    void SetTargetAndSourceLangCodeNextFrame();
    // The label as the other page shows it, so that it stays in view across a portrait / landscape switch.
    void TakeLabelFrom(const ResultTranslationManager& other);
    void ShowUnrecognizedLang();
    // Above the bottom bar; higher for a PDF, above its page navigator.
    void PositionAndActivateTranslationLabel();
    void HideTranslationLabel();
    // A translation was asked for and has not ended (whichever page asked): the page keeps the translate button
    // off meanwhile.
    bool isTranslationPending() const;

    Engine::WeakPtr<Screens::ScreenResultatManager> screenResultatManager;
    Engine::WeakPtr<Engine::GameObject> traductionToLabelPopup;
    Engine::WeakPtr<Engine::TextElement> traductionToLabel;
    Engine::WeakPtr<Engine::GameObject> translationOn;
    Engine::WeakPtr<Engine::GameObject> translationOff;
    Engine::WeakPtr<Engine::UI::Button> translateButton;
    std::string sourceLangCode;
    std::string fromLang;
    std::string targetLang;
    bool isFromTranslatWhitSkipWarning = false;

protected:
    void OnEnable() override;

private:
    Stores::ScreenVars* Vars() const;
    void ShowTranslation(bool shown);
    void SetTranslateButtonInteractable(bool interactable);
    // The used pair = the settings pair, then the request unless bypassed.
    void RequestTranslation(OcrRequest request);
    void AfterToggle();
    Engine::Routine FailNextFrame();
    Engine::Routine LabelNextFrame();
};

}
