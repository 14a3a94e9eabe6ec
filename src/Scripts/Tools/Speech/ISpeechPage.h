#pragma once
// What read-aloud needs of the result page it runs on: its shown text and speech flag, its speech and pause
// buttons, its auto-scroller, its message popup, the spoken words it marks and its text refresh. The result page implements it on the page
// object that carries the SpeechManager.

#include <string>
#include <vector>

namespace Engine {
class GameObject;
}
namespace Corvane::Scripts::Tools {
class AutoScroller;
}

namespace Corvane::Scripts::Tools::Speech {

class ISpeechPage {
public:
    virtual ~ISpeechPage() = default;

    // The text shown on the page (screenVars.detectedText).
    virtual const std::string& DetectedText() const = 0;
    // screenVars.hasStartedSpeaking.
    virtual bool HasStartedSpeaking() const = 0;
    virtual void SetHasStartedSpeaking(bool started) = 0;
    // Null when the page has no such button.
    virtual Engine::GameObject* SpeechButtonObject() const = 0;
    virtual Engine::GameObject* PauseButtonObject() const = 0;
    // Null when the page has none.
    virtual AutoScroller* PageAutoScroller() const = 0;
    virtual void DeactivatePopupMessage() = 0;
    // The words being spoken ([-1]: none), marked by the page at its next refresh.
    virtual void ShowSpokenWords(const std::vector<int>& words) = 0;
    // RefreshDetectedText(false): the text shown again with its marks, without resetting the view.
    virtual void RefreshDetectedText() = 0;
};

}
