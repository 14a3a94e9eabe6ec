#pragma once
// A result page: the recognised text adapted to the reader, and the bars of the reading aids. The same component
// runs the portrait page "Screen_Resultat" and the landscape page "Screen_Resultat_Landscape"; each keeps its own
// ScreenVars, and SwitchFromAngle carries the state over to the other page. ResultPageInUse finds the page in use.
//
// Showing the page takes a new text from the processing page (cut to 18,000 characters, unless it was pasted)
// unless the router's from-page is "Screen_Resultat" (the switch, or a return from this page's own flows), then
// rebuilds the text:
//
//     manager->screenVars->detectedText = "Le chat dort.";
//     manager->RefreshDetectedText(ScreenResultatManager::RefreshPass::First);
//     // detectedTextUI: the adapted text with its font prefix; markHighlighter: the bands under it
//
// Texts in ScreenVars stay outside text in logical order; they are escaped where rich text is made of them.
// Read-aloud runs through the page's SpeechManager, which reaches the page as its ISpeechPage and marks the spoken
// words through the page's refresh; the settings popup sits under the page; the export runs through ResultRendering
// and ends with a message here; the translate toggle is the page's ResultTranslationManager; the simplify button
// goes to the page's ApiSender, which replaces the text and puts it back. The page's PdfResultNavigator shows an
// imported PDF's page row each time the page is shown, and a new text closes its page view. Every frame the page
// reads its gestures: two fingers pinching change the text size and letter spacing together and keep the pinched
// word's line in view; a press held a second, or a double tap, on word n ("TTC-n") makes it the word read-aloud
// starts from. The quality warning is the page's ConfidenceManager. Main thread only; routines end with the page.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Render/Vector2.h"
#include "Scripts/Tools/Rendering/ExportOutcome.h"
#include "Scripts/Tools/Rendering/ExportPurpose.h"
#include "Scripts/Tools/Speech/ISpeechPage.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class TextElement;
namespace UI {
class Button;
class Image;
class ScrollRect;
}
}
class MarkHighlighter;
namespace Corvane::Scripts::Managers {
class OCRManager;
}
namespace Corvane::Scripts::Tools {
class AutoScroller;
namespace Language {
class ResultTranslationManager;
}
namespace CloudService::AI {
class ApiSender;
}
namespace Speech {
class SpeechManager;
}
namespace Stores {
class ScreenVars;
}
}
namespace Corvane::Scripts::Tools::Confidence {
class ConfidenceManager;
}
namespace Corvane::Scripts::UI {
class MultiScrollRect;
}

namespace Corvane::Scripts::Screens {

class ScreenCaptureProcessingManager;

class ScreenResultatManager : public Engine::Component, public Tools::Speech::ISpeechPage {
public:
    static constexpr const char* kPortraitPage = "Screen_Resultat";
    static constexpr const char* kLandscapePage = "Screen_Resultat_Landscape";
    // A new text longer than this is cut to it, unless it was pasted.
    static constexpr size_t kMaxShownCharacters = 18000;

    // First: a refresh asked for by the page or a caller; FollowUp: the one a first refresh starts a frame later
    // (a font that lands late), which starts no other.
    enum class RefreshPass { First, FollowUp };
    using ExportPurpose = Tools::Rendering::ExportPurpose;

    // What the page starts by itself when it is shown.
    struct AutomaticReading {
        bool translate = false;
        bool speak = false;
        // The source language is "N/A": the page says the language is not recognised.
        bool unrecognizedLanguage = false;
    };

    ScreenResultatManager();
    ~ScreenResultatManager() override;

    void RefreshDetectedText(RefreshPass pass);
    void OnSettingsRefresh() { RefreshDetectedText(RefreshPass::First); }
    void RefreshOnNextFrame();
    // Redraws only the marks of the given text.
    void RefreshHighlight(const std::string& text);

    // The speech button: the stored voice, then read-aloud from the chosen word (or resumed).
    void StartSpeech();
    // The pause button.
    void PauseSpeech();
    void KillSpeech();
    // The translate button (through the page's ResultTranslationManager).
    void StartTranslate();
    void LaunchTranslation();
    // The simplify button: the page's ApiSender.
    void Simplify();
    void ResetReadingIndexes();
    void OnBackButtonClick();
    // Refused while an export runs: the guard holds until the export ends.
    void GeneratePDFButton(ExportPurpose purpose);
    void OnOpenDownloadsClick();
    // The message after an export (a UI text key): over this page, with the open-downloads button after a move.
    void ShowExportMessage(const std::string& message, Tools::Rendering::ExportOutcome outcome);
    void SwitchSettingsPopup();
    void OpenSettingsPopup();
    void CloseSettingsPopup();
    void DeactivatePopupMessage() override;
    // Moves the reader to the other page, the text, the translation state and the reading place with them.
    void SwitchFromAngle();
    // The turn button: the window turns where it can, and the page follows its shape; else the other page shows.
    void OnTurnButton();

    // Read-aloud's view of the page.
    const std::string& DetectedText() const override;
    bool HasStartedSpeaking() const override;
    void SetHasStartedSpeaking(bool started) override;
    Engine::GameObject* SpeechButtonObject() const override;
    Engine::GameObject* PauseButtonObject() const override;
    Tools::AutoScroller* PageAutoScroller() const override { return autoScroller.get(); }
    void ShowSpokenWords(const std::vector<int>& words) override { currentWordHighlighted = words; }
    void RefreshDetectedText() override { RefreshDetectedText(RefreshPass::First); }

    // Gestures, once a frame: the pinch, then the long press and double tap.
    void InputHandler();
    void CheckForLongPress();
    // The pinch's effects: `increment` is the change of the fingers' distance in pixels.
    void SetFontSizeSettings(float increment);
    void UpdateFontSizeParam(int newFontSizeValue);
    void UpdateLetterSpacingParam(int newLetterSpacingValue);
    // Scrolls so that the line of word `wordIndexToZoomOn` stays in view; nothing without that word or lines.
    void AdjustScrollToWord();
    // The link (index into the text's links) with the character nearest to a screen point; -1 without any.
    static int FindClosestLink(const Engine::TextElement& textComponent, Engine::Vector2 position);
    // The word number of link `link` ("TTC-12" gives 12), -1 for another identifier or no such link.
    static int WordNumberOfLink(const Engine::TextElement& textComponent, int link);
    // Makes the word of `linkIndex` the start of read-aloud.
    void HandleClickToText();
    void DisableAllScrollRect();
    void EnableAllScrollRect();

    std::string GetActiveLangCode() const;
    void ShowGlobalConfidence();
    std::string GetFontToDownload();
    void ToggleFontDownloadPopup(const std::string& code);
    void SetAreLangFontDownloaded();
    void ApplyCustomFontAsset(Engine::TextElement* element, const std::string& fontName, const std::string& sizeAttributeValue);

    // Reads "autoTranslate", "autoSpeak" and the language settings; a setting that cannot be read counts as off.
    AutomaticReading DecideAutomaticReading() const;
    bool IsLandscapePage() const;
    // Whether an export is running (the export button is refused meanwhile).
    bool isExporting() const { return !isReadyToClick; }

    std::unique_ptr<Tools::Stores::ScreenVars> screenVars;
    std::vector<int> currentWordHighlighted { -1 };
    int wordSelectedForAudio = -1;
    bool isReadyToClick = true;
    bool isBlockedForPdfView = false;
    std::string fontToDownload;
    bool isSourceLangFontDownloaded = true;
    bool isTargetLangFontDownloaded = true;
    bool canToggleFontDownloadPopup = true;

    // Gesture state. Positions are screen pixels; zoomingPoint is (0, 0) while no pinch is under way.
    static constexpr float kPressCancelDistance = 50;
    static constexpr double kLongPressSeconds = 1;
    bool isZooming = false;
    Engine::Vector2 zoomingPoint;
    // The word number the pinch keeps in view, -1 for none.
    int wordIndexToZoomOn = -1;
    int linkIndex = -1;
    Engine::Vector2 firstTouchPosition;
    // On the runtime's monotonic clock, in seconds.
    double startTime = 0;

    // Layout references.
    Engine::WeakPtr<ScreenCaptureProcessingManager> captureScript;
    Engine::WeakPtr<Managers::OCRManager> ocrManager;
    Engine::WeakPtr<Engine::UI::Button> SpeechButton;
    Engine::WeakPtr<Engine::UI::Button> PauseButton;
    Engine::WeakPtr<Engine::UI::Button> translateButton;
    Engine::WeakPtr<Engine::GameObject> translationOn;
    Engine::WeakPtr<Engine::GameObject> translationOff;
    Engine::WeakPtr<Engine::TextElement> detectedTextUI;
    Engine::WeakPtr<Engine::UI::Image> textBackground;
    Engine::WeakPtr<UI::MultiScrollRect> scrollRectReader;
    Engine::WeakPtr<Engine::GameObject> PopupSettings;
    Engine::WeakPtr<Engine::GameObject> popupDownloadComplete;
    Engine::WeakPtr<Engine::TextElement> popupDownloadCompleteTMP;
    Engine::WeakPtr<Engine::GameObject> popupDownloadAndroidOpenFiles;
    Engine::WeakPtr<Engine::GameObject> popupDownloadIosClose;
    Engine::WeakPtr<MarkHighlighter> markHighlighter;
    // The font-loading overlay and its bar.
    Engine::WeakPtr<Engine::GameObject> loadingContentPopup;
    Engine::WeakPtr<Engine::UI::Image> LoadingImage;
    Engine::WeakPtr<Tools::AutoScroller> autoScroller;
    Engine::WeakPtr<Tools::Speech::SpeechManager> speechManager;
    Engine::WeakPtr<Tools::Language::ResultTranslationManager> translationManager;
    Engine::WeakPtr<Tools::CloudService::AI::ApiSender> apiSender;
    Engine::WeakPtr<Tools::Confidence::ConfidenceManager> confidenceManager;
    Engine::WeakPtr<Engine::UI::ScrollRect> scrollRectSettings;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    void TakeNewText();
    void StartAutomaticReading();
    void GateButtons();
    void FollowGradient();
    void TurnToDevice();
    void OfferMissingFont();
    // Once the speech audio holds a clip: the pause button while it plays, else the speech button. Until then the
    // buttons stay as they are.
    Engine::Routine ShowSpeechButtonsOnceAClip();
    Engine::Routine RefreshNextFrame();
    Engine::Routine ExportRoutine(ExportPurpose purpose);
    Engine::Routine TranslateNextFrame();
    // The font-loading overlay while "isLoadingAssetBundle" is on.
    Engine::Routine AnimateFontLoading();
    Engine::Routine RefreshGradientOnceFontIsOn(Engine::WeakPtr<Engine::TextElement> element, std::string shortName);
    // The page's translation manager receives the translations started from now on.
    void ListenForTranslations();
    // The shown language's font is on the device.
    bool ShownLanguageFontPresent() const;
};

}
