// The result page's gestures end to end: the whole app run headless from a script against the local services, a
// pasted French text on the result page; a pinch makes the text bigger, a long press on the tenth word and later a
// double tap on another word each choose where reading starts, and the first word the reading marks is that word.
// Screenshots after the pinch and during each reading.

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Result/ReadAloudRunTestSupport.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Corvane::Scripts::Screens::ResultPageInUse;
using Corvane::Scripts::Tools::Storage::AppStorageManager;

constexpr const char* kText = "Screen_Resultat/ReaderView/DetectedText";

struct GestureRunTest : Tests::ReadAloudRunFixture {
    static std::string ScreenshotPath(const std::string& name)
    {
        return Tests::ScreenshotPath("gesture-" + name);
    }

    // The first word the reading marked once it played.
    static int FirstMarkedWord(const Tests::SpeechSyncRecording& recording)
    {
        for (const auto& sample : recording.samples) {
            // -1 marks no word.
            if (sample.running && !sample.shown.empty() && sample.shown.front() >= 0)
                return sample.shown.front();
        }
        return -1;
    }

    // Reads aloud from the chosen word to the end of the text, with a screenshot on the way.
    static std::string ReadToTheEnd(const std::string& screenshot)
    {
        return std::string("tap ") + kSpeechButton + "\n"
               "wait-until-active 240 " + kPlayingMarker + "\n"
               "frames 60\n"
               "screenshot " + ScreenshotPath(screenshot) + "\n"
               "frames 900\n"
               "expect-active " + kSpeechButton + "\n";
    }

    static int Chosen() { return AppStorageManager::instance->GetIntAppDataValueFromKey("wordSelectedForAudio"); }
};

}

TEST_F(GestureRunTest, APinchEnlargesThePastedTextAndALongPressOrADoubleTapStartsTheReadingAtTheWordPressed)
{
    size_t words = 0;
    const std::string text = Tests::ReadAloudFrenchText(250, words);
    ASSERT_GT(words, 30u);

    float sizeBefore = 0;
    Tests::SpeechSyncRecording first, second;
    const int status = RunApp({
        { PasteScript(text),
            [&] {
                auto* page = ResultPageInUse::Get();
                ASSERT_TRUE(page && !page->IsLandscapePage());
                sizeBefore = page->detectedTextUI->fontSize();
            } },
        { "pinch 270 400 1.8\n"
          "frames 10\n"
          "screenshot " + ScreenshotPath("pinch") + "\n",
            [&] {
                auto* page = ResultPageInUse::Get();
                ASSERT_TRUE(page);
                EXPECT_GT(page->detectedTextUI->fontSize(), sizeBefore);
                EXPECT_FALSE(page->isZooming) << "the pinch ended";
                EXPECT_EQ(Chosen(), -1) << "a pinch chooses no word";
            } },
        // Half a second is not a long press; 1.2 s is.
        { std::string("press-word ") + kText + " 10 0.5\n",
            [&] {
                EXPECT_EQ(Chosen(), -1);
            } },
        { std::string("press-word ") + kText + " 10 1.2\n",
            [&] {
                EXPECT_EQ(Chosen(), 10);
                AttachRecorder(first);
            } },
        { ReadToTheEnd("long-press-reading"),
            [&] {
                EXPECT_EQ(FirstMarkedWord(first), 10);
                // The next reading goes to its own recording, and is waited for again.
                Engine::GameObject::Find("ReadAloudRecorder")->GetComponent<Tests::ReadAloudRecorder>()->out = &second;
                Engine::GameObject::Find(kPlayingMarker)->SetActive(false);
            } },
        { std::string("double-tap-word ") + kText + " 25\n",
            [&] {
                EXPECT_EQ(Chosen(), 25);
            } },
        { ReadToTheEnd("double-tap-reading"),
            [&] {
                EXPECT_EQ(FirstMarkedWord(second), 25);
            } },
    });
    EXPECT_EQ(status, 0);
}
