/*
 * Drives a speech controller on a page double from the tap on read aloud to the end of the
 * reading, with a loopback Polly answering and the audio moved on by the frames. ReadAloudPage
 * builds the text view first and lends its frame driver to the speech scene, so text, scripts and
 * audio share one clock. The tests call the controller, step frames, then read the outcome from
 * the page's flags and buttons, the audio player and the speaker's static members. Those statics
 * belong to the class, not to a page, so one test cannot follow two readings side by side.
 */
#include "Speech/SpeechPageDouble.h"
#include "Speech/SpeechScene.h"
#include "Speech/SpeechSync.h"
#include "Support/LogCapture.h"
#include "Widgets/ReadingScrollScene.h"

#include "Engine/Text/TextElement.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Tools/AutoScroller.h"
#include "Scripts/Tools/Rendering/WordHighlighter.h"
#include "Scripts/Tools/Speech/AWSPollySpeechMark.h"
#include "Scripts/Tools/Speech/SpeechManager.h"
#include "Scripts/Tools/Stores/ScreenVars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

using Corvane::Scripts::Tools::AutoScroller;
using Corvane::Scripts::Tools::Speech::AWSPollySpeechMark;
using Corvane::Scripts::Tools::Speech::SpeechConfirmation;
using Corvane::Scripts::Tools::Speech::SpeechManager;
using Corvane::Scripts::Tools::StringTools::WordHighLighting::WordHighlighter;
using Speaker = Corvane::Scripts::Tools::Speech::AWSPollySpeaker;
using Tests::AwsFakeService;

namespace {

// The part of a result page that read-aloud reaches.
// A result page's text in its scroll view, its auto-scroller, its buttons and its speech controller, with a
// speaker on the loopback Polly.
struct ReadAloudPage {
    explicit ReadAloudPage(const std::string& text)
        : speech(Tests::VoiceList::Answered, &view.scene.driver)
    {
        app = Engine::GameObject::Create("App")->AddComponent<Corvane::Scripts::Managers::AppManager>();
        // Starts empty: the wiring stores the text in `vars` and has the highlighter fill the
        // element from there, with no word marked.
        element = view.AddText("", 30);
        const auto wired = Tests::WireSpeechPage(vars, text, element, view.scroll);
        page = wired.page;
        manager = wired.manager;
        speech.speaker->setVoiceCode("fr");
        view.scene.driver.Step(2);
    }

    // Taps read aloud and steps until the speech plays (or the start failed).
    // A long text's first packet is synthesised in real time, which a loaded machine stretches.
    bool StartAndWait(std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        manager->StartSpeech();
        // A failed start also ends the wait with true, because the speech button comes back; a
        // caller that needs sound must check `started` too. This relies on StartSpeech hiding that
        // button, which would otherwise satisfy the condition too early.
        return speech.driver.RunUntilRealtime([&] { return page->started || page->speechButton->activeSelf(); }, timeout);
    }

    // The words shown with the reading mark.
    std::vector<int> Highlighted() const
    {
        std::vector<int> out;
        const std::string& text = element->text();
        const std::string mark = "<style=readingWord", link = "<link=\"TTC-";
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
            // The word's index stands in the link opened before its mark, so the nearest link is
            // searched backwards from the mark. atoi stops at the first character that is no
            // digit: an id TTC-12 gives 12. Each mark must therefore follow a link.
            const size_t open = text.rfind(link, at);
            out.push_back(std::atoi(text.c_str() + open + link.size()));
        }
        return out;
    }

    // Must stay above `speech`: members are built in this order, and the speech scene takes this
    // view's driver by reference. Destruction runs the other way, so the scene drops its audio
    // hook while the driver still exists.
    Tests::ReadingScrollScene view;
    Tests::SpeechScene speech;
    Corvane::Scripts::Managers::AppManager* app = nullptr;
    Corvane::Scripts::Tools::Stores::ScreenVars vars;
    Engine::TextElement* element = nullptr;
    Tests::SpeechPageDouble* page = nullptr;
    SpeechManager* manager = nullptr;
};

// French sentences of `chars` characters or a little more, words apart by single spaces.
std::string FrenchText(size_t chars)
{
    static const char* words[] = { "Le", "petit", "chat", "dort", "sur", "le", "tapis", "rouge,", "près", "de", "la",
        "fenêtre", "ouverte.", "Demain,", "nous", "irons", "à", "l'école", "avec", "Léa", "et", "Mathéo", "qui", "aiment",
        "les", "histoires", "d'été.", "Où", "est", "passé", "le", "cahier", "bleu", "?" };
    std::string out;
    // Length is counted in bytes, where an accented letter takes two, and whole words are added
    // until it is reached. For 60, the text stands at 59 bytes after "fenêtre", so "ouverte." is
    // still added and it ends at 68.
    for (size_t i = 0; out.size() < chars; ++i)
        out += (i ? " " : "") + std::string(words[i % (sizeof words / sizeof *words)]);
    return out;
}

}

TEST(SpeechManager, ReadingAloudSwapsTheButtonsAndMarksTheSpokenWord)
{
    ReadAloudPage p(FrenchText(200));
    ASSERT_TRUE(p.StartAndWait());
    EXPECT_TRUE(p.page->started);
    EXPECT_FALSE(p.page->speechButton->activeSelf());
    EXPECT_TRUE(p.page->pauseButton->activeSelf());
    EXPECT_TRUE(p.manager->speechGenerated);
    EXPECT_FALSE(p.page->scroller->isPaused);
    EXPECT_GE(p.page->popupsClosed, 1);
    p.speech.driver.RunFor(1.0);
    const auto words = p.Highlighted();
    ASSERT_FALSE(words.empty());
    // Read back from the rendered text, so this covers the page's refresh and the highlighter as
    // well as the list of words the speaker holds.
    EXPECT_EQ(words, *Speaker::currentWordSpeaking);
    EXPECT_EQ(p.page->scroller->currentReadingIndex, words.front());
}

TEST(SpeechManager, PauseAndResumeGoOnFromTheGroupOfTheWordBeingSpoken)
{
    ReadAloudPage p(FrenchText(300));
    ASSERT_TRUE(p.StartAndWait());
    p.speech.driver.RunFor(2.0);
    const int word = Speaker::currentWordSpeaking->front();
    // At word 0 a resume from the word could not be told from a restart at the top, and -1 stands
    // for no word.
    ASSERT_GT(word, 0);

    p.manager->StopSpeech();
    EXPECT_FALSE(p.speech.audio().IsPlaying());
    EXPECT_TRUE(p.page->speechButton->activeSelf());
    EXPECT_TRUE(p.page->scroller->isPaused);
    const double pausedAt = p.speech.audio().Time();
    p.speech.driver.Step(10);
    // Frames move the audio on, so ten of them would show a pause that did not hold.
    EXPECT_EQ(p.speech.audio().Time(), pausedAt);

    Tests::LogCapture log;
    const size_t sent = p.speech.SynthesisRequests();
    p.manager->StartSpeech();
    EXPECT_TRUE(log.Contains("resumeaudio"));
    EXPECT_TRUE(p.speech.audio().IsPlaying());
    EXPECT_FALSE(p.page->speechButton->activeSelf());
    // Resuming goes back to the start of the word's group rather than to `pausedAt`, and the audio
    // position is moved to match the timer.
    EXPECT_DOUBLE_EQ(Speaker::timer, Speaker::GetWordSelectedTimer(word));
    EXPECT_NEAR(p.speech.audio().Time(), Speaker::timer, 1e-6);
    EXPECT_EQ(p.speech.SynthesisRequests(), sent); // nothing asked of the service
}

TEST(SpeechManager, AFailedSynthesisGivesTheSpeechButtonBack)
{
    ReadAloudPage p(FrenchText(200));
    Tests::LogCapture log;
    // Set after the page is built: the speech scene's constructor waits for the voice list from
    // this same service and would not get it.
    p.speech.aws.Fail(AwsFakeService::Polly, { 400, "TextLengthExceededException", "too long" });
    // Here the wait ends through the returned speech button, not through playing.
    ASSERT_TRUE(p.StartAndWait());
    EXPECT_TRUE(p.page->speechButton->activeSelf());
    EXPECT_FALSE(p.page->pauseButton->activeSelf());
    EXPECT_FALSE(p.page->started);
    EXPECT_FALSE(p.manager->speechGenerated);
    EXPECT_FALSE(p.speech.audio().IsPlaying());
    EXPECT_TRUE(log.Contains("Read-aloud on Screen_Resultat (SpeechManager, StartSpeech) failed"));
}

TEST(SpeechManager, EndingReadAloudDuringThePreparationPlaysNothing)
{
    ReadAloudPage p(FrenchText(2000));
    p.manager->StartSpeech();
    // No frame is stepped between the start and the end, so the end falls while the speech is
    // still being prepared.
    p.manager->KillSpeech();
    EXPECT_TRUE(p.page->speechButton->activeSelf());
    // The synthesis was under way; the load then had every chance to happen.
    ASSERT_TRUE(p.speech.driver.RunUntilRealtime([&] { return p.speech.SynthesisRequests() >= 1; }));
    // The result is left unread: a clip that turns up ends the wait early and fails the next
    // check, otherwise the full 1.5 seconds pass without one.
    p.speech.driver.RunUntilRealtime([&] { return p.speech.audio().HasClip(); }, std::chrono::milliseconds(1500));
    EXPECT_FALSE(p.speech.audio().HasClip());
    EXPECT_FALSE(p.page->started);
    EXPECT_TRUE(p.page->speechButton->activeSelf());
    EXPECT_FALSE(Speaker::isTimerRunning);
}

TEST(SpeechManager, TheEndOfTheReadingRestoresTheButtonsAndForgetsTheWord)
{
    ReadAloudPage p(FrenchText(60));
    ASSERT_TRUE(p.StartAndWait());
    // The end is held in milliseconds and RunFor takes seconds; the extra 0.2 leaves frames for
    // the end to be handled. An end at 4000 runs 4.2 seconds.
    p.speech.driver.RunFor(AWSPollySpeechMark::endOfSpeechInMs / 1000.0 + 0.2);
    EXPECT_FALSE(p.page->started);
    EXPECT_TRUE(p.page->speechButton->activeSelf());
    EXPECT_EQ(*Speaker::currentWordSpeaking, std::vector<int> { -1 });
    EXPECT_EQ(p.page->scroller->currentReadingIndex, -1);
    EXPECT_TRUE(p.Highlighted().empty());
}

TEST(SpeechManager, StartingWithoutItsPageWaitsForIt)
{
    // Built without ReadAloudPage, which would give the controller its page from the start.
    Tests::SpeechScene s;
    auto* object = Engine::GameObject::Create("Screen_Resultat");
    auto* manager = object->AddComponent<SpeechManager>();
    manager->StartSpeech(SpeechConfirmation::Confirmed);
    s.driver.Step(3);
    EXPECT_FALSE(Speaker::isTimerRunning);
    Corvane::Scripts::Tools::Stores::ScreenVars vars;
    vars.detectedText = "Bonjour";
    auto* page = object->AddComponent<Tests::SpeechPageDouble>();
    page->vars = &vars;
    // The pending start goes on from here without a second StartSpeech. `vars` is set before this,
    // since the page reads its text through that pointer. The page has no buttons, so the wait
    // below looks at `started` alone.
    manager->screenResult = page;
    EXPECT_TRUE(s.driver.RunUntilRealtime([&] { return page->started; }));
    EXPECT_TRUE(Speaker::isTimerRunning);
}

// Every word mark, across packets: at the frame whose audio passes the mark's time, that mark's word is the one
// marked on the page, and the view follows it.
TEST(SpeechManager, TheMarkedWordFollowsTheVoiceFrameByFrame)
{
    ReadAloudPage p(FrenchText(18000));
    ASSERT_TRUE(p.StartAndWait(std::chrono::seconds(60)));
    // 18000 bytes of this text are about 17000 characters, which at up to 3000 a packet makes six.
    ASSERT_GE(Speaker::savedPackets.size(), 6u);
    Tests::SpeechSyncRecording recording;
    // Marks, groups and packets are copied once, before the loop, so they must already cover the
    // whole reading; the loop adds nothing but samples.
    recording.marks = AWSPollySpeechMark::allSpeechesMark;
    recording.groups = Speaker::wth->wordsToHighlight;
    recording.packets = Speaker::savedPackets;
    // Left unset, counting would begin at the first sample's position: with that at 16 ms, a mark
    // at 0 would be passed over and `checked` would fall one short of the marks.
    recording.startMs = 0; // from the top, and the first frame has played already

    int outOfView = 0;
    std::vector<int> before;
    while (Speaker::isTimerRunning) {
        // What this frame's scripts hear, and what the frames before marked.
        auto shown = p.Highlighted();
        // Looked at when the marked words change, so a word that stays out of view for many frames
        // counts once.
        if (!shown.empty() && shown != before && !p.view.WordInView(*p.element, shown.front()))
            ++outOfView;
        recording.samples.push_back({ p.speech.audio().Time() * 1000, shown, true });
        // Moved from only after the sample has taken its copy; the other way round the sample
        // would hold no words.
        before = std::move(shown);
        p.speech.driver.Step();
    }
    // What a frame marks is seen in the sample after it, so the last frame needs this closing one;
    // without it, marks first heard there would go unchecked.
    recording.samples.push_back({ p.speech.audio().Time() * 1000, p.Highlighted(), false });

    const Tests::SpeechSyncFigures figures = Tests::CountSpeechSync(recording);
    std::printf("[ figures  ] %zu marks, %zu packets, %zu frames: %d checked (%d aligned with no word), %d skipped, "
                "largest lag %d frames (%d at %zu packet starts), %d marked words out of view\n",
        recording.marks.size(), recording.packets.size(), recording.samples.size(), figures.checked, figures.unaligned,
        figures.skipped, figures.largestLag, figures.LargestBoundaryLag(), figures.boundaryLags.size(), outOfView);
    // Zero lag means marked in the very frame that hears it. With a mark at 500 ms, sample 9 at
    // 496 and sample 10 at 512, the word must show in sample 11.
    Tests::ExpectEveryMarkInStep(recording, figures, 0);
    EXPECT_EQ(outOfView, 0);
}
