// Read-aloud end to end: the whole app run headless from a script against the local services, Polly's stand-in
// speaking with the key pair written here. A pasted French text of two packets reaches the result page, read aloud
// is tapped, and frame by frame the marked word is checked against the audio position, across the packet boundary
// and a turn to landscape and back; three screenshots show the mark moving along and the view following it.

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Scripts/Tools/Stores/ScreenVars.h"
#include "Result/ReadAloudRunTestSupport.h"
#include "Support/LogCapture.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

namespace fs = std::filesystem;
using Corvane::Scripts::Screens::ResultPageInUse;
using Speaker = Corvane::Scripts::Tools::Speech::AWSPollySpeaker;
using Corvane::Scripts::Tools::Storage::AppStorageManager;

struct ReadAloudRunTest : Tests::ReadAloudRunFixture {
    static std::string ScreenshotPath(int n)
    {
        return Tests::ScreenshotPath("read-aloud-" + std::to_string(n));
    }
};

}

TEST_F(ReadAloudRunTest, ThePastedTextIsReadAloudWithTheSpokenWordMarkedAtItsFrameAcrossThePacketBoundary)
{
    Tests::LogCapture log;
    // Two packets: the first of 3000 code points, the second short; reading starts some words before the cut.
    size_t words = 0;
    const std::string text = Tests::ReadAloudFrenchText(3300, words);
    size_t wordsInFirstPacket = 0;
    Tests::ReadAloudFrenchText(3000, wordsInFirstPacket);
    const int startWord = static_cast<int>(wordsInFirstPacket) - 30;

    Tests::SpeechSyncRecording recording;
    bool recorded = false;
    const int status = RunApp({
        { PasteScript(text),
            [&] {
                auto* page = ResultPageInUse::Get();
                ASSERT_TRUE(page && !page->IsLandscapePage());
                ASSERT_EQ(page->screenVars->detectedText, text);
                // The reader chose where to start (a tap on a word does this).
                AppStorageManager::instance->EditAppData("wordSelectedForAudio", int32_t(startWord));
                AttachRecorder(recording);
                recorded = true;
            } },
        { std::string("tap ") + kSpeechButton + "\n"
          "wait-until-active 240 " + kPlayingMarker + "\n"
          "frames 120\n"
          "screenshot " + ScreenshotPath(1) + "\n"
          "frames 300\n"
          "screenshot " + ScreenshotPath(2) + "\n",
            nullptr },
        // Turned mid-reading, the landscape page takes the reading over, and the portrait page takes it back.
        { "orientation landscape-right\n"
          "frames 30\n"
          "expect-active Screen_Resultat_Landscape\n",
            [&] {
                auto* page = ResultPageInUse::Get();
                ASSERT_TRUE(page && page->IsLandscapePage());
                EXPECT_TRUE(Speaker::isTimerRunning);
                EXPECT_TRUE(page->screenVars->hasStartedSpeaking);
                EXPECT_TRUE(page->PauseButton->gameObject()->activeSelf());
                EXPECT_FALSE(page->SpeechButton->gameObject()->activeSelf());
                EXPECT_EQ(page->currentWordHighlighted, *Speaker::currentWordSpeaking);
            } },
        { "orientation portrait\n"
          "frames 120\n"
          "expect-active Screen_Resultat\n"
          "screenshot " + ScreenshotPath(3) + "\n"
          "frames 2400\n",
            [&] {
                auto* page = ResultPageInUse::Get();
                ASSERT_TRUE(page);
                // The reading ran to its end: the speech button is back and the next reading starts at the top.
                EXPECT_FALSE(Speaker::isTimerRunning);
                EXPECT_TRUE(page->SpeechButton->gameObject()->activeSelf());
                EXPECT_FALSE(page->PauseButton->gameObject()->activeSelf());
                EXPECT_FALSE(page->screenVars->hasStartedSpeaking);
                EXPECT_EQ(AppStorageManager::instance->GetIntAppDataValueFromKey("wordSelectedForAudio"), -1);
            } },
    });
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(recorded);
    ASSERT_EQ(recording.packets.size(), 2u);
    ASSERT_FALSE(recording.groups.empty());

    const Tests::SpeechSyncFigures figures = Tests::CountSpeechSync(recording);
    ASSERT_EQ(figures.boundaryLags.size(), 1u); // the packet boundary was heard
    std::printf("[ figures  ] %zu marks, %zu packets, from word %d: %d marks checked (%d aligned with no word), %d "
                "skipped, largest lag %d frames, %d at the packet boundary\n",
        recording.marks.size(), recording.packets.size(), startWord, figures.checked, figures.unaligned,
        figures.skipped, figures.largestLag, figures.boundaryLags[0]);
    EXPECT_GT(figures.checked, 40);
    EXPECT_EQ(figures.unaligned, 0);
    EXPECT_EQ(figures.skipped, 0);
    EXPECT_LE(figures.largestLag, 1);
    EXPECT_GE(figures.boundaryLags[0], 0);
    EXPECT_LE(figures.boundaryLags[0], 1);
    EXPECT_FALSE(log.Contains("failed"));
}
