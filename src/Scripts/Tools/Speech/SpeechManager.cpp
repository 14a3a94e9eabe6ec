/*
 * Turns the page's speech actions into calls on the shared speaker and mirrors the speaker's word
 * list back to the page. The page's started flag and the speaker's IsPlaying together give the
 * state: started but not playing means paused. StartSpeech resumes a paused reading or hands a new
 * one to RunSpeech, which sets the flag once the speaker is running. LateUpdate passes the current
 * word list to FollowSpeech, which moves the scroller, stores the position, redraws the page and
 * ends the reading through KillSpeech.
 */
#include "Scripts/Tools/Speech/SpeechManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Wait.h"
#include "Scripts/Analytics.h"
#include "Scripts/Tools/AutoScroller.h"
#include "Scripts/Tools/Speech/ISpeechPage.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"

namespace Corvane::Scripts::Tools::Speech {

namespace {

void SetActiveIfAny(Engine::GameObject* button, bool active)
{
    if (button)
        button->SetActive(active);
}

}

void SpeechManager::Awake()
{
    // ISpeechPage is not itself a Component, so the page is cast across to be held by the weak
    // pointer; Page() casts it back.
    if (auto* page = gameObject()->GetComponent<ISpeechPage>())
        screenResult = dynamic_cast<Engine::Component*>(page);
}

// Null before Awake has found a page and after the page is gone, so callers test the result on
// each use.
ISpeechPage* SpeechManager::Page() const { return dynamic_cast<ISpeechPage*>(screenResult.get()); }

void SpeechManager::ShowSpeechButton()
{
    if (auto* page = Page()) {
        SetActiveIfAny(page->SpeechButtonObject(), true);
        SetActiveIfAny(page->PauseButtonObject(), false);
    }
}

void SpeechManager::ShowPauseButton()
{
    if (auto* page = Page()) {
        SetActiveIfAny(page->SpeechButtonObject(), false);
        SetActiveIfAny(page->PauseButtonObject(), true);
    }
}

Engine::Routine SpeechManager::WaitForResultAndStartSpeech(SpeechConfirmation isConfirmed)
{
    auto found = Engine::WaitUntil { [this] { return Page() != nullptr; } };
    co_await found;
    StartSpeech(isConfirmed);
}

// The cases are tested in order: no page yet (wait, then call again), no speaker, paused (resume),
// already playing (nothing to do), and last a new reading.
void SpeechManager::StartSpeech(SpeechConfirmation isConfirmed)
{
    ISpeechPage* page = Page();
    if (!page) {
        static_cast<void>(StartCoroutine(WaitForResultAndStartSpeech(isConfirmed)));
        return;
    }
    page->DeactivatePopupMessage();
    AWSPollySpeaker* speaker = AWSPollySpeaker::instance.get();
    if (!speaker) {
        Engine::Debug::LogError("Read-aloud on {0} (SpeechManager) has no speaker: nothing is read", gameObject()->GetPath());
        return;
    }
    // Cleared before the state is chosen below, so a new reading after a language change is
    // generated again.
    if (AWSPollySpeaker::languageChanged)
        speechGenerated = false;
    if (!AWSPollySpeaker::IsPlaying() && page->HasStartedSpeaking()) {
        ShowPauseButton();
        AWSPollySpeaker::UnPause();
        if (auto* scroller = page->PageAutoScroller())
            scroller->isPaused = false;
        Engine::Debug::Log("resumeaudio");
        return;
    }
    if (AWSPollySpeaker::IsPlaying())
        return;
    ShowPauseButton();
    Analytics::instance()->AddSpeakEvent();
    // Nothing awaits this task, so RunSpeech has to catch and log a failure itself.
    static_cast<void>(RunSpeech(page->DetectedText(), speechGenerated ? SpeechState::AlreadyGenerated : SpeechState::ToGenerate));
}

// The text is taken by value because the coroutine outlives the call and the page's own string may
// change meanwhile. StartSpeech has already checked that the speaker exists.
Engine::Task<void> SpeechManager::RunSpeech(std::string text, SpeechState state)
{
    // The component can be destroyed while Speak is awaited. After that point it is reached
    // through self, and the path for the log is copied beforehand.
    Engine::WeakPtr<SpeechManager> self(this);
    const std::string path = gameObject()->GetPath();
    auto speaking = AWSPollySpeaker::instance->Speak(std::move(text), state);
    try {
        co_await speaking;
    } catch (const std::exception& error) {
        Engine::Debug::LogError("Read-aloud on {0} (SpeechManager, StartSpeech) failed: {1}", path, error.what());
        // Nothing plays: the reader gets the speech button back to try again.
        if (self)
            self->ShowSpeechButton();
        co_return;
    }
    // A stop during the preparation leaves nothing playing, and nothing to resume.
    if (!self || !AWSPollySpeaker::isTimerRunning)
        co_return;
    if (auto* page = self->Page()) {
        page->SetHasStartedSpeaking(true);
        if (auto* scroller = page->PageAutoScroller())
            scroller->isPaused = false;
    }
    // A failed or stopped preparation returns earlier and does not set this.
    self->speechGenerated = true;
}

// Pauses the reading. The page's started flag stays set, which is how the next StartSpeech knows
// to resume instead of reading from new.
void SpeechManager::StopSpeech()
{
    ISpeechPage* page = Page();
    if (!page)
        return;
    page->DeactivatePopupMessage();
    if (!AWSPollySpeaker::IsPlaying())
        return;
    ShowSpeechButton();
    AWSPollySpeaker::Pause();
    if (auto* scroller = page->PageAutoScroller())
        scroller->isPaused = true;
    page->RefreshDetectedText();
}

void SpeechManager::KillSpeech()
{
    // Clearing the started flag below makes the next StartSpeech begin a new reading; left set, it
    // would try to unpause a stopped one.
    ShowSpeechButton();
    if (auto* page = Page())
        page->SetHasStartedSpeaking(false);
    if (AWSPollySpeaker::instance)
        AWSPollySpeaker::Stop();
}

void SpeechManager::LateUpdate()
{
    // Without a speaker that is on there is nothing to follow, and the page keeps the words it marks.
    auto* speaker = AWSPollySpeaker::instance.get();
    if (!speaker || !speaker->isSwitchedOn())
        return;
    if (auto* page = Page())
        FollowSpeech(*page);
}

// The first entry of the list steers everything: -1 means no word is spoken, -2 that the reading
// has ended, and other values are the first word of the spoken group. A -2 that meets a page with
// no started reading is neither shown nor redrawn.
void SpeechManager::FollowSpeech(ISpeechPage& page)
{
    AWSPollySpeaker::WordList spoken = AWSPollySpeaker::currentWordSpeaking;
    if (!spoken || spoken->empty())
        return;
    // Compares the list pointers, not their contents, so an unchanged list costs no redraw. A [-1]
    // list during a started reading is let through on each frame.
    if (spoken == m_followed && !(spoken->front() == -1 && page.HasStartedSpeaking()))
        return;
    m_followed = spoken;
    AutoScroller* scroller = page.PageAutoScroller();
    if (scroller && !scroller->isPaused)
        scroller->SetCurrentReadingIndex(spoken->front(), false);
    if (spoken->front() == -2 && page.HasStartedSpeaking()) {
        KillSpeech();
        if (scroller)
            scroller->ResetReadingIndex();
        // A reading that ran to its end starts again from the top, not from its last word.
        if (auto* store = Storage::AppStorageManager::instance.get())
            store->EditAppData("wordSelectedForAudio", int32_t(-1));
        // The end is taken: the speaker's own list reads as nothing spoken from now on.
        AWSPollySpeaker::currentWordSpeaking = std::make_shared<const std::vector<int>>(std::vector<int> { -1 });
        // Remembering the new list, with the started flag now cleared, lets the next frame return
        // early. The code below still runs once with [-1], which removes the last marks from the
        // page.
        m_followed = AWSPollySpeaker::currentWordSpeaking;
        spoken = m_followed;
    }
    // For a group { 4, 5 } the stored word is 4, while both words are marked on the page.
    if (spoken->front() != -1) {
        if (auto* store = Storage::AppStorageManager::instance.get())
            store->EditAppData("wordSelectedForAudio", int32_t(spoken->front()));
    }
    // The page marks the words as it rebuilds its text: one pass, no second marking over it.
    if (spoken->front() != -2) {
        page.ShowSpokenWords(*spoken);
        page.RefreshDetectedText();
    }
}

}
