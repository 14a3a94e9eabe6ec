// Highlight sync of a whole reading: the app as main() runs it, headless on the fake clock, against the local
// services started here (127.0.0.1, port 0) with the Polly stand-in on espeak-ng. An 18,000-code-point French text
// is pasted on the capture page, read aloud from the result page's speech button and heard to its end; every frame
// is recorded, and for every word mark the word marked when the audio passes the mark's time is compared with the
// mark's word (Tests::CountSpeechSync, as tests/Result/ReadAloudRunTest counts its shorter reading).
// Printed: the marks and packets, words skipped (goal 0), the largest lag in frames between a mark's time and its
// word marked (goal at most 1), and the same at the first mark of every later packet. The program fails when a
// goal is missed or the reading did not run through. A figure of the app's behaviour, not a timing: build it in
// Release, where the whole run takes under half a minute (about two minutes under the sanitizers).
//
//   build-release/bench/ReadAloudSyncRun

#include "Result/ReadAloudRunTestSupport.h"
#include "Support/LogCapture.h"
#include "Support/ProcessSetUp.h"

#include "Engine/UI/Button.h"

#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"
#include "Scripts/Tools/Speech/AWSPollySpeechMark.h"
#include "Scripts/Tools/Stores/ScreenVars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

using Corvane::Scripts::Screens::ResultPageInUse;
using Corvane::Scripts::Tools::Speech::AWSPollySpeechMark;
using Speaker = Corvane::Scripts::Tools::Speech::AWSPollySpeaker;

constexpr size_t TextCodePoints = 18000;
constexpr size_t LeastPackets = 6;

struct ReadAloudSyncRun : Tests::ReadAloudRunFixture { };

}

TEST_F(ReadAloudSyncRun, TheWholeTextIsReadWithEveryMarkedWordAtItsFrame)
{
    Tests::LogCapture log;
    size_t words = 0;
    const std::string text = Tests::ReadAloudFrenchText(TextCodePoints, words);
    Tests::SpeechSyncRecording recording;
    bool recorded = false;
    const auto wallStart = std::chrono::steady_clock::now();

    // The frames the reading takes are known once it plays: the check of the second segment writes the third's.
    std::vector<Segment> segments {
        { PasteScript(text),
            [&] {
                auto* page = ResultPageInUse::Get();
                ASSERT_TRUE(page && !page->IsLandscapePage());
                ASSERT_EQ(page->screenVars->detectedText, text);
                AttachRecorder(recording);
                recorded = true;
            } },
        { std::string("tap ") + kSpeechButton + "\nwait-until-active 600 " + kPlayingMarker + "\n", nullptr },
        { "", [&] {
             auto* page = ResultPageInUse::Get();
             ASSERT_TRUE(page);
             EXPECT_FALSE(Speaker::isTimerRunning);
             EXPECT_TRUE(page->SpeechButton->gameObject()->activeSelf());
             EXPECT_FALSE(page->screenVars->hasStartedSpeaking);
         } },
    };
    double synthesisSeconds = 0;
    segments[1].check = [&] {
        synthesisSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        ASSERT_TRUE(Speaker::isTimerRunning);
        const double leftMs = AWSPollySpeechMark::endOfSpeechInMs - Speaker::timer * 1000;
        // To the end of the speech, and a second more for the page to end the reading.
        segments[2].script = "frames " + std::to_string(static_cast<int>(std::ceil(leftMs * 30 / 1000)) + 30) + "\n";
    };
    const int status = RunApp(segments);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(recorded);
    ASSERT_GE(recording.packets.size(), LeastPackets);

    const Tests::SpeechSyncFigures figures = Tests::CountSpeechSync(recording);
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    double heardSeconds = 0;
    for (const auto& sample : recording.samples)
        heardSeconds = std::max(heardSeconds, sample.heardMs / 1000);
    std::printf("\nread-aloud sync, %zu code points of French (%zu words), %zu packets, %zu word marks, %zu frames "
                "(%.0f s of audio heard; wall time %.0f s, %.0f s of it to the first word):\n",
        TextCodePoints, words, recording.packets.size(), recording.marks.size(), recording.samples.size(),
        heardSeconds, wallSeconds, synthesisSeconds);
    std::printf("  marks checked              %d (%d aligned with no displayed word)\n", figures.checked,
        figures.unaligned);
    std::printf("  words skipped              %d (goal 0)\n", figures.skipped);
    std::printf("  largest lag                %d frames (goal at most 1)\n", figures.largestLag);
    std::printf("  at the packet boundaries   %zu heard, %d skipped, largest lag %d frames\n\n",
        figures.boundaryLags.size(), figures.BoundariesSkipped(), figures.LargestBoundaryLag());

    Tests::ExpectEveryMarkInStep(recording, figures, 1); // the goals
    EXPECT_FALSE(log.Contains("failed"));
}

int main(int argc, char** argv)
{
    Tests::ProcessSetUp();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
