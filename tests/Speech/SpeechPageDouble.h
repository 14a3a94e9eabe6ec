#pragma once
// The page a speech controller reads through, as the result page is it: the shown text, the speech and pause
// buttons, the auto-scroller, and a refresh that marks the spoken words. `WireSpeechPage` builds that page over a
// text element in a reading scroll view, with its controller:
//
//     auto wired = Tests::WireSpeechPage(vars, text, element, scroll);
//     wired.manager->StartSpeech();

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Scripts/Tools/AutoScroller.h"
#include "Scripts/Tools/Rendering/WordHighlighter.h"
#include "Scripts/Tools/Speech/ISpeechPage.h"
#include "Scripts/Tools/Speech/SpeechManager.h"
#include "Scripts/Tools/Stores/ScreenVars.h"
#include "Scripts/UI/MultiScrollRect.h"

#include <string>
#include <vector>

namespace Tests {

class SpeechPageDouble : public Engine::Component, public Corvane::Scripts::Tools::Speech::ISpeechPage {
public:
    using AutoScroller = Corvane::Scripts::Tools::AutoScroller;
    using WordHighlighter = Corvane::Scripts::Tools::StringTools::WordHighLighting::WordHighlighter;

    const std::string& DetectedText() const override { return vars->detectedText; }
    bool HasStartedSpeaking() const override { return started; }
    void SetHasStartedSpeaking(bool value) override { started = value; }
    Engine::GameObject* SpeechButtonObject() const override { return speechButton; }
    Engine::GameObject* PauseButtonObject() const override { return pauseButton; }
    AutoScroller* PageAutoScroller() const override { return scroller; }
    void DeactivatePopupMessage() override { ++popupsClosed; }
    void ShowSpokenWords(const std::vector<int>& words) override { spoken = words; }
    // As the result page does: the text rebuilt with the spoken words marked.
    void RefreshDetectedText() override
    {
        ++refreshes;
        WordHighlighter::HighlightReadWord(spoken);
    }

    Corvane::Scripts::Tools::Stores::ScreenVars* vars = nullptr;
    bool started = false;
    Engine::GameObject* speechButton = nullptr;
    Engine::GameObject* pauseButton = nullptr;
    AutoScroller* scroller = nullptr;
    int popupsClosed = 0;
    int refreshes = 0;
    std::vector<int> spoken { -1 };
};

struct WiredSpeechPage {
    SpeechPageDouble* page = nullptr;
    Corvane::Scripts::Tools::Speech::SpeechManager* manager = nullptr;
};

// `text` shown in `element` (the only content of `scroll`, which scrolls vertically), and a "Screen_Resultat" object
// with the page, its buttons (pause hidden), its auto-scroller and its speech controller.
inline WiredSpeechPage WireSpeechPage(Corvane::Scripts::Tools::Stores::ScreenVars& vars, const std::string& text, Engine::TextElement* element,
    Corvane::Scripts::UI::MultiScrollRect* scroll)
{
    using Corvane::Scripts::Tools::StringTools::WordHighLighting::WordHighlighter;
    vars.detectedText = text;
    scroll->SetContents({ element->rectTransform() });
    scroll->SetHorizontal(false);
    WordHighlighter::SetHighLightForProcessing(&vars, element);
    WordHighlighter::HighlightReadWord({ -1 });

    auto* pageObject = Engine::GameObject::Create("Screen_Resultat");
    WiredSpeechPage wired;
    wired.page = pageObject->AddComponent<SpeechPageDouble>();
    wired.page->vars = &vars;
    wired.page->speechButton = pageObject->AddChild("SpeechButton");
    wired.page->pauseButton = pageObject->AddChild("PauseButton");
    wired.page->pauseButton->SetActive(false);
    wired.page->scroller = pageObject->AddComponent<Corvane::Scripts::Tools::AutoScroller>();
    wired.page->scroller->scrollRect = scroll;
    wired.page->scroller->text = element;
    wired.manager = pageObject->AddComponent<Corvane::Scripts::Tools::Speech::SpeechManager>();
    return wired;
}

}
