#pragma once
// Read-aloud on one result page: the page's speech, pause and stop actions reach it, and after every frame's
// updates it follows the speaker (AWSPollySpeaker::currentWordSpeaking): the spoken words handed to the page,
// which marks them as it rebuilds its text, the view following them (the page's AutoScroller), the word kept in
// "wordSelectedForAudio" so that a resume starts at its group, and the end of a reading restoring the buttons.
//
// screenResult is the component of the same page object that implements ISpeechPage, taken when the controller
// wakes; until it is there, StartSpeech waits for it.
//
//   speech->StartSpeech();            // the speech button
//   speech->StopSpeech();             // the pause button
//   speech->KillSpeech();             // the page's KillSpeech
//
// A failed synthesis or load is logged with the page's path and shows the speech button again. Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Task.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"

namespace Corvane::Scripts::Tools::Speech {

class ISpeechPage;

// Whether the reader already confirmed (the landscape switch goes on reading); handed on only while waiting.
enum class SpeechConfirmation { Unconfirmed, Confirmed };

class SpeechManager : public Engine::Component {
public:
    void StartSpeech(SpeechConfirmation isConfirmed = SpeechConfirmation::Unconfirmed);
    void StopSpeech();
    void KillSpeech();
    void SetSpeechGenerated(bool state) { speechGenerated = state; }
    Engine::Routine WaitForResultAndStartSpeech(SpeechConfirmation isConfirmed);

    // The speech files hold the audio of the text now shown.
    bool speechGenerated = false;
    Engine::WeakPtr<Engine::Component> screenResult;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    ISpeechPage* Page() const;
    void ShowSpeechButton();
    void ShowPauseButton();
    Engine::Task<void> RunSpeech(std::string text, SpeechState state);
    void FollowSpeech(ISpeechPage& page);

    AWSPollySpeaker::WordList m_followed;
};

}
