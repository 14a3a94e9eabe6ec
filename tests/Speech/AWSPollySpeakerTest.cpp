/*
 * Drives the speaker against a fake speech service, frame by frame, and checks what it plays,
 * which words it publishes and when it asks the service again. A scene's Speak runs a speech's
 * preparation to its end and returns the error text, empty on success; tests that interrupt it
 * call the speaker's own Speak and finish it later. The speaker keeps its voice, clock, current
 * words and the keys of the last speech in static members, and its audio and marks in files, so a
 * second speech in a test depends on what the first left. The fake gives each word 250 ms, from
 * which the expected times follow.
 */
#include "Speech/SpeechScene.h"
#include "Support/LogCapture.h"
#include "Support/SilentMp3.h"

#include "Engine/Core/Time.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Environment/Environment.h"
#include "Platform/Folders/IFolders.h"
#include "Scripts/Tools/Speech/AWSPollySpeechMark.h"
#include "Scripts/Tools/Speech/SpeechFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using Corvane::Scripts::Tools::Speech::AWSPollySpeechMark;
using Corvane::Scripts::Tools::Speech::SpeechFiles;
using Corvane::Scripts::Tools::Speech::SpeechState;
using Speaker = Corvane::Scripts::Tools::Speech::AWSPollySpeaker;
using Tests::AwsFakeService;
using Tests::SpeechScene;

namespace {

// Binary mode keeps the line feeds as they were written, which the count of marks relies on. A
// file that can't be opened gives an empty text.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

// Copies the published group of word indexes. It holds -2 once the speech has ended or been
// stopped.
std::vector<int> Spoken() { return *Speaker::currentWordSpeaking; }

// n words of French, each a different one.
std::string FrenchWords(int n)
{
    // The index appended to each word keeps them different after the twelve run out: word 0 is
    // "le0" and word 12 is "le12". The same n gives the same text, which the replay tests need.
    static const char* words[] = { "le", "chat", "dort", "sur", "un", "tapis", "rouge", "près", "de", "la", "fenêtre", "ouverte" };
    std::string out;
    for (int i = 0; i < n; ++i)
        out += (i ? " " : "") + std::string(words[i % 12]) + std::to_string(i);
    return out;
}

}

TEST(AWSPollySpeaker, RateWordsFollowTheStoredSpeed)
{
    SpeechScene s;
    EXPECT_EQ(Speaker::GetVoiceVelocity(), "slow"); // the default speed, 2
    // Speeds 1 to 5 have their own words, and values outside that range, here 0, 6 and -1, fall
    // back to "medium".
    const std::pair<int, const char*> cases[] = { { 0, "medium" }, { 1, "x-slow" }, { 2, "slow" }, { 3, "medium" },
        { 4, "fast" }, { 5, "x-fast" }, { 6, "medium" }, { -1, "medium" } };
    for (auto [speed, word] : cases) {
        s.store->EditAppData("voiceSpeed", int32_t(speed));
        EXPECT_EQ(Speaker::GetVoiceVelocity(), word) << speed;
    }
}

TEST(AWSPollySpeaker, TheSpeechLanguageAndItsVoice)
{
    SpeechScene s;
    struct Case {
        const char* culture;
        const char* iso;
        const char* voice; // the first voice of the language that speaks "standard"
    };
    // A code and a language name lead to the same result, and an unknown name becomes British
    // English. German keeps its own code but gets "Joanna", the fallback voice.
    for (const Case& c : { Case { "fr", "fr-FR", "Celine" }, Case { "French", "fr-FR", "Celine" },
             Case { "ja", "ja-JP", "Mizuki" }, Case { "no such language", "en-GB", "Amy" },
             Case { "de", "de-DE", "Joanna" } }) {
        s.speaker->setVoiceCode(c.culture);
        EXPECT_EQ(Speaker::voiceIsoCode, c.iso) << c.culture;
        Speaker::UpdateVoiceFromAppStorage(); // "default": -1
        EXPECT_EQ(Speaker::actualVoiceID, c.voice) << c.culture;
    }

    // A stored index picks that voice and marks the voice as changed once.
    s.speaker->setVoiceCode("fr");
    // The flag is static and the updates above may have set it, so it is cleared to see what this
    // change alone does.
    Speaker::voiceChanged = false;
    s.store->EditJsonAppData("speechVoiceID", "fr", 2);
    Speaker::UpdateVoiceFromAppStorage();
    EXPECT_EQ(Speaker::actualVoiceID, "Mathieu");
    EXPECT_TRUE(Speaker::voiceChanged);
    Speaker::voiceChanged = false;
    // The stored index is the same as before, so this update must not report a change again.
    Speaker::UpdateVoiceFromAppStorage();
    EXPECT_FALSE(Speaker::voiceChanged);
    // An index beyond the list falls back to the language's voice.
    s.store->EditJsonAppData("speechVoiceID", "fr", 60);
    Speaker::UpdateVoiceFromAppStorage();
    EXPECT_EQ(Speaker::actualVoiceID, "Celine");
}

TEST(AWSPollySpeaker, RegionAndEndpointComeFromTheConfiguration)
{
    SpeechScene s;
    // The variables come from a table rather than the real environment, so the result doesn't
    // depend on the machine running the test.
    Platform::PlatformServices::SetConfig(std::make_unique<Platform::Configuration>(Platform::Configuration::Load(
        Platform::PlatformServices::Folders().ResourcesFolder() / "config.json", App::Identity(),
        Platform::Environment::FromTable({ { "QUILBO_AWS_REGION", "eu-west-3" }, { "QUILBO_AWS_ENDPOINT_URL", "http://127.0.0.1:9" } }))));
    const auto config = Speaker::ConfiguredClientConfig();
    EXPECT_EQ(config.region, "eu-west-3");
    EXPECT_EQ(config.endpointUrl, "http://127.0.0.1:9");
    EXPECT_FALSE(config.credentials); // the environment's or the owner-only file's, never built in
}

TEST(AWSPollySpeaker, ASpeechPlaysFromTheStartWithItsMarksOnOneTimeLine)
{
    SpeechScene s;
    s.speaker->setVoiceCode("fr");
    const std::string text = FrenchWords(20);
    ASSERT_EQ(s.Speak(text), "");
    EXPECT_TRUE(s.audio().IsPlaying());
    // The first word is already published when the preparation ends, before a further frame has
    // run.
    EXPECT_EQ(Spoken(), std::vector<int> { 0 });
    EXPECT_EQ(Speaker::currentTextSaved, text);
    EXPECT_EQ(Speaker::lastVoiceID, "Celine");
    EXPECT_EQ(Speaker::lastVoiceVelocity, "slow");
    // Both files in the one folder both halves read from.
    EXPECT_EQ(AWSPollySpeechMark::savedFilePath, SpeechFiles::PATH() + "speech.json");
    EXPECT_EQ(SpeechFiles::PATH(), Platform::PlatformServices::Folders().DataFolder().string() + "/");
    EXPECT_EQ(AWSPollySpeechMark::allSpeechesMark.size(), 20u);
    // 20 words of 0.25 s make 5 s. The audio is made of whole MP3 frames, so its length can differ
    // slightly.
    EXPECT_NEAR(s.audio().Clip().lengthInSeconds, 5.0, 0.024);
    for (const auto& request : s.aws.Requests(AwsFakeService::Polly)) {
        // Only the synthesis requests carry the chosen voice; other requests to the service are
        // passed over.
        if (request.path == "/v1/speech") {
            EXPECT_NE(request.body.find("\"VoiceId\":\"Celine\""), std::string::npos);
        }
    }
}

TEST(AWSPollySpeaker, TheSameTextVoiceAndRateReplayWithoutTheService)
{
    SpeechScene s;
    s.speaker->setVoiceCode("fr");
    const std::string text = FrenchWords(8);
    ASSERT_EQ(s.Speak(text), "");
    const size_t first = s.SynthesisRequests();
    EXPECT_EQ(first, 2u); // marks, then audio

    Speaker::Stop();
    ASSERT_EQ(s.Speak(text), "");
    // Stop keeps the saved files and the keys that describe them, so the second speech is a replay
    // and the count stays at 2.
    EXPECT_EQ(s.SynthesisRequests(), first);
    EXPECT_TRUE(s.audio().IsPlaying());

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    size_t sent = first;
    // The changes add up: the new rate is still stored when the voice changes, and both when the
    // text does. Each must cost one marks and one audio request, so the count goes 2, 4, 6, 8.
    for (const Change& change : { Change { "rate", [&] { s.store->EditAppData("voiceSpeed", int32_t(4)); } },
             Change { "voice", [&] { s.store->EditJsonAppData("speechVoiceID", "fr", 2); } },
             Change { "text", [&] { } } }) {
        change.apply();
        Speaker::Stop();
        ASSERT_EQ(s.Speak(std::string(change.what) == "text" ? text + " fin" : text), "") << change.what;
        EXPECT_EQ(s.SynthesisRequests(), sent + 2) << change.what;
        sent = s.SynthesisRequests();
    }
}

TEST(AWSPollySpeaker, GeneratedSpeechWithAChangedStoredVoiceIsSynthesisedAgain)
{
    SpeechScene s;
    s.speaker->setVoiceCode("fr");
    const std::string text = FrenchWords(8);
    ASSERT_EQ(s.Speak(text), "");
    Speaker::Stop();
    ASSERT_EQ(s.Speak(text, SpeechState::AlreadyGenerated), "");
    // AlreadyGenerated takes the saved files without asking the service, as long as the voice is
    // the same.
    EXPECT_EQ(s.SynthesisRequests(), 2u); // the saved files, as they are

    s.store->EditJsonAppData("speechVoiceID", "fr", 2);
    Speaker::Stop();
    ASSERT_EQ(s.Speak(text, SpeechState::AlreadyGenerated), "");
    // The stored voice no longer matches the files, so they are made again in spite of
    // AlreadyGenerated: 2 requests before and 2 more now.
    EXPECT_EQ(s.SynthesisRequests(), 4u);
    EXPECT_EQ(Speaker::lastVoiceID, "Mathieu");
    // The new synthesis has used up the flag. Left set, it would still report a change that the
    // files already contain.
    EXPECT_FALSE(Speaker::voiceChanged);
}

TEST(AWSPollySpeaker, AFailedSynthesisIsNeverTakenForAFinishedOne)
{
    SpeechScene s;
    Tests::LogCapture log;
    s.speaker->setVoiceCode("fr");
    const std::string text = FrenchWords(8);
    ASSERT_EQ(s.Speak(text), "");
    Speaker::Stop();

    // A new text: its marks arrive, its audio fails. The old speech's keys must not survive it.
    s.aws.Fail(AwsFakeService::Polly, { 500, "ServiceFailureException", "down" }, 1);
    const std::string other = FrenchWords(9);
    // The error names the packet, and a text this short has just the one.
    EXPECT_NE(s.Speak(other).find("synthesis of packet 1 failed"), std::string::npos);
    EXPECT_FALSE(s.audio().IsPlaying());
    EXPECT_TRUE(Speaker::currentTextSaved.empty());
    EXPECT_TRUE(Speaker::lastVoiceID.empty());
    for (const auto& entry : std::filesystem::directory_iterator(SpeechFiles::PATH()))
        EXPECT_NE(entry.path().extension(), ".part") << entry.path(); // no half-written file left behind

    // Back online, the new text is synthesised whole rather than its half-written files replayed.
    s.aws.ClearFailures();
    // Counted after the failed attempt, so that the requests it made don't enter the difference
    // below.
    const size_t before = s.SynthesisRequests();
    ASSERT_EQ(s.Speak(other), "");
    EXPECT_EQ(s.SynthesisRequests(), before + 2);
    // Nine marks, one for each word of the new text, so nothing remains of the eight-word speech
    // or of the failed attempt.
    EXPECT_EQ(AWSPollySpeechMark::allSpeechesMark.size(), 9u);
    EXPECT_NEAR(s.audio().Clip().lengthInSeconds, 9 * 0.25, 0.024);
}

TEST(AWSPollySpeaker, AnEmptyTextEndsTheSpeechWithAnArgumentError)
{
    SpeechScene s;
    EXPECT_NE(s.Speak("").find("empty"), std::string::npos);
    // The text is refused before anything is sent.
    EXPECT_EQ(s.SynthesisRequests(), 0u);
    EXPECT_FALSE(s.audio().HasClip());
}

TEST(AWSPollySpeaker, AStopDuringThePreparationPlaysNothing)
{
    SpeechScene s;
    s.speaker->setVoiceCode("fr");
    // Calls the speaker directly, since the scene's Speak would run the preparation to its end and
    // leave no moment to stop it.
    auto speaking = s.speaker->Speak(FrenchWords(30), SpeechState::ToGenerate);
    Speaker::Stop();
    // A stop is no failure, so the speech ends with no error text.
    EXPECT_EQ(s.Finish(speaking), "");
    // A few more frames give a late result the chance to start playing, which it must not do.
    s.driver.Step(5);
    EXPECT_FALSE(s.audio().HasClip());
    EXPECT_FALSE(s.audio().IsPlaying());
    EXPECT_FALSE(Speaker::isTimerRunning);
    EXPECT_EQ(Spoken(), std::vector<int> { -2 });
    EXPECT_TRUE(Speaker::currentTextSaved.empty()); // nothing kept of it either
}

TEST(AWSPollySpeaker, AnOfflineStartFetchesTheVoiceListAgainAtTheNextSpeech)
{
    SpeechScene s(Tests::VoiceList::Offline);
    ASSERT_TRUE(Speaker::allVoices.empty());
    // Only the service recovers here. The voice list is still empty until the speech below asks
    // for it.
    s.aws.ClearFailures();
    s.speaker->setVoiceCode("fr");
    ASSERT_EQ(s.Speak(FrenchWords(4)), "");
    EXPECT_EQ(Speaker::allVoices.size(), 6u);
    EXPECT_EQ(Speaker::lastVoiceID, "Celine"); // not the fallback "Joanna"
}

TEST(AWSPollySpeaker, SwitchingTheSpeakerOffStopsWhatPlays)
{
    SpeechScene s;
    ASSERT_EQ(s.Speak(FrenchWords(8)), "");
    ASSERT_TRUE(s.audio().IsPlaying());
    // "N/A" is the language value that switches the speaker off.
    s.speaker->setVoiceCode("N/A");
    EXPECT_FALSE(s.speaker->isSwitchedOn());
    EXPECT_FALSE(s.audio().IsPlaying());
    EXPECT_EQ(Speaker::timer, -1);
    // Guards against a clock that keeps running after the switch: three frames later it must still
    // read the same.
    const double timer = Speaker::timer;
    s.driver.Step(3);
    EXPECT_EQ(Speaker::timer, timer);
}

TEST(AWSPollySpeaker, TheClockMovesOncePerFrameAndALongFrameKeepsTheWords)
{
    SpeechScene s;
    ASSERT_EQ(s.Speak(FrenchWords(40)), "");
    const double step = s.driver.step();
    double before = Speaker::timer;
    s.driver.Step();
    // One frame step and not two, which would happen if the clock were moved from two places in a
    // frame.
    EXPECT_NEAR(Speaker::timer - before, step, 1e-5);

    // Pause and resume within one frame: that frame still moves the clock once.
    s.driver.RunFor(1.0);
    // -1 means that no word is selected, so the resume below goes back to the start instead of to
    // a word.
    s.store->EditAppData("wordSelectedForAudio", int32_t(-1));
    Speaker::Pause();
    s.driver.Step(3);
    EXPECT_FALSE(Speaker::isTimerRunning);
    Speaker::UnPause();
    EXPECT_TRUE(Speaker::isTimerRunning);
    EXPECT_EQ(Speaker::timer, 0); // no word selected: from the start
    s.driver.Step();
    EXPECT_NEAR(Speaker::timer, step, 1e-5);

    // 150 ms: the clock moves by it, the words stay.
    s.driver.RunFor(1.0);
    before = Speaker::timer;
    const auto words = Speaker::currentWordSpeaking;
    // Moves the clock by hand and runs a single frame, which makes one long frame instead of
    // several normal ones.
    s.driver.clock().Advance(0.150);
    s.driver.runtime().Step();
    EXPECT_NEAR(Speaker::timer - before, 0.150, 1e-5);
    EXPECT_EQ(Speaker::currentWordSpeaking, words);
}

TEST(AWSPollySpeaker, AResumeStartsAtTheGroupOfTheSelectedWord)
{
    SpeechScene s;
    ASSERT_EQ(s.Speak(FrenchWords(40)), "");
    s.driver.RunFor(2.0);
    Speaker::Pause();
    // After 2 s the speech is near word 8. Choosing word 17 shows that a resume follows the
    // selection and not the place of the pause.
    s.store->EditAppData("wordSelectedForAudio", int32_t(17));
    Speaker::UnPause();
    // Word 17 starts at 17 * 0.25 = 4.25 s. The word clock and the audio must both go there, or
    // the highlighted words would drift from the sound.
    EXPECT_DOUBLE_EQ(Speaker::timer, 17 * 0.25);
    EXPECT_NEAR(s.audio().Time(), 17 * 0.25, 1e-6);
    EXPECT_TRUE(s.audio().IsPlaying());
}

TEST(AWSPollySpeaker, TheEndOfTheSpeechPublishesTheEndMark)
{
    SpeechScene s;
    ASSERT_EQ(s.Speak(FrenchWords(6)), "");
    // The last word starts at 1.25 s; the end is 3 s later.
    ASSERT_EQ(AWSPollySpeechMark::endOfSpeechInMs, 1250 + 3000);
    // Six words are 1.5 s of audio, yet the timer must still run at 4 s, because the end mark
    // falls at 4.25 s. The next 0.3 s pass it.
    s.driver.RunFor(4.0);
    EXPECT_TRUE(Speaker::isTimerRunning);
    s.driver.RunFor(0.3);
    EXPECT_EQ(Spoken(), std::vector<int> { -2 });
    EXPECT_FALSE(Speaker::isTimerRunning);
    EXPECT_FALSE(s.audio().HasClip());
}

TEST(AWSPollySpeaker, PacketsOfMarksWithoutAFinalLineFeedStillReadOnTheAudiosTimeLine)
{
    SpeechScene s;
    // The marks of a packet now end without a line feed, so joining packets as they come would put
    // two marks on one line.
    s.aws.SetSpeechMarksLastLineFeed(Tests::AwsFakeLastLineFeed::Dropped);
    // Three packets of words whose marks each start again at 0.
    std::string text;
    // The 900 words come to 6189 characters: 2700 for "mot", 2590 digits and 899 spaces. That is
    // long enough to be split into the three packets expected below.
    for (int i = 0; i < 900; ++i)
        text += (i ? " " : "") + std::string("mot") + std::to_string(i);
    ASSERT_GT(text.size(), 6000u);
    ASSERT_EQ(s.Speak(text), "");
    ASSERT_EQ(Speaker::savedPackets.size(), 3u);
    int lines = 0;
    for (const auto& packet : Speaker::savedPackets)
        lines += packet.markLines;
    const std::string file = ReadText(AWSPollySpeechMark::savedFilePath);
    // One line feed per mark, the last included. A missing one between packets would leave the
    // count short.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), lines); // word and viseme marks, each on its line
    // Each word has two lines in the file, a word mark and a viseme mark, and only the word marks
    // are kept in the list.
    ASSERT_EQ(AWSPollySpeechMark::allSpeechesMark.size(), static_cast<size_t>(lines / 2));

    // Every packet starts at the sum of the audio lengths before it.
    int start = 0;
    // Index of the current packet's first word mark. It moves on by half the packet's lines, as
    // only the word marks are in the list.
    size_t mark = 0;
    for (const auto& packet : Speaker::savedPackets) {
        const int words = packet.markLines / 2;
        // The service starts each packet's marks at 0, so the first mark of a later packet must
        // have been shifted by the audio before it. Unshifted, the second packet would read 0
        // here.
        EXPECT_EQ(AWSPollySpeechMark::allSpeechesMark[mark].time, start) << "packet starting at mark " << mark;
        // The length is that of the audio received, a whole number of MP3 frames, and not the time
        // of the last mark.
        EXPECT_EQ(packet.audioLengthInMs % Tests::kSilentMp3FrameMs, 0);
        mark += static_cast<size_t>(words);
        start += packet.audioLengthInMs;
    }
    // The packets' word counts add up to the whole list, so no mark belongs to no packet.
    EXPECT_EQ(mark, AWSPollySpeechMark::allSpeechesMark.size());
    EXPECT_NEAR(s.audio().Clip().lengthInSeconds * 1000, start, 1);
}

TEST(AWSPollySpeaker, AMissingMarksFileOfAGeneratedSpeechIsAnError)
{
    SpeechScene s;
    Tests::LogCapture log;
    ASSERT_EQ(s.Speak(FrenchWords(6)), "");
    Speaker::Stop();
    // The audio and the keys of the last speech remain; only the marks are gone. The speech must
    // then fail rather than play without words to follow.
    std::filesystem::remove(AWSPollySpeechMark::savedFilePath);
    EXPECT_NE(s.Speak(FrenchWords(6), SpeechState::AlreadyGenerated).find("speech marks"), std::string::npos);
    EXPECT_FALSE(s.audio().IsPlaying());
    EXPECT_TRUE(log.Contains("speech marks of the speech are missing"));
}

TEST(AWSPollySpeaker, ASpeakerDestroyedDuringASynthesisLeavesItStale)
{
    SpeechScene s;
    auto speaking = s.speaker->Speak(FrenchWords(30), SpeechState::ToGenerate);
    // The preparation is still under way, so its remaining steps run after the speaker is gone.
    Engine::GameObject::Destroy(s.speaker->gameObject());
    // The scene must not go on using a pointer to the destroyed component.
    s.speaker = nullptr;
    EXPECT_EQ(s.Finish(speaking), "");
    s.driver.Step(5);
    EXPECT_FALSE(s.audio().HasClip());
    // The keys are static and outlive the speaker, so a late finish could still have written them.
    // Empty, they can't make a later speech replay this one.
    EXPECT_TRUE(Speaker::currentTextSaved.empty());
}
