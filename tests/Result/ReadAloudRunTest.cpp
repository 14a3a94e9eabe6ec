// Read-aloud end to end: the whole app run headless from a script against the local services, Polly's stand-in
// speaking with the key pair written here. A pasted French text of two packets reaches the result page, read aloud
// is tapped, and frame by frame the marked word is checked against the audio position, across the packet boundary
// and a turn to landscape and back; three screenshots show the mark moving along and the view following it.

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Button.h"
#include "Platform/Audio/IAudioPlayer.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Screens/ResultPageInUse.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"
#include "Scripts/Tools/Speech/AWSPollySpeechMark.h"
#include "Scripts/Tools/SpeechToText/WordTextHighlight.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Scripts/Tools/Stores/ScreenVars.h"
#include "Support/AppRunFixture.h"
#include "Support/LogCapture.h"
#include "Support/PagePhoto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

namespace fs = std::filesystem;
using Corvane::Scripts::Screens::ResultPageInUse;
using Corvane::Scripts::Tools::Speech::AWSPollySpeechMark;
using Corvane::Scripts::Tools::Speech::SpeechMark;
using Corvane::Scripts::Tools::Speech::SpeechPacket;
using Speaker = Corvane::Scripts::Tools::Speech::AWSPollySpeaker;
using Group = Corvane::Scripts::Tools::SpeechToText::WordSpeechToText;

// French sentences of at least `codePoints` code points, words apart by single spaces.
std::string FrenchText(size_t codePoints, size_t& words)
{
    static const char* const kWords[] = { "Le", "petit", "chat", "dort", "sur", "le", "tapis", "rouge,", "près", "de",
        "la", "fenêtre", "ouverte.", "Demain,", "nous", "irons", "à", "l'école", "avec", "Léa", "et", "Mathéo", "qui",
        "aiment", "les", "histoires", "d'été." };
    std::string out;
    size_t count = 0;
    for (words = 0; count < codePoints; ++words) {
        const std::string word = (words ? " " : "") + std::string(kWords[words % std::size(kWords)]);
        out += word;
        for (unsigned char c : word)
            count += (c & 0xC0) != 0x80;
    }
    return out;
}

// Seen at every frame's updates: what the scripts hear and the words the page marked (its refresh draws them
// from this list) by the end of the frame before. Switches `playing` on once the reading plays, so that the script can wait for it; keeps the reading's
// marks, groups and packets, which the speaker lets go at its end.
struct Recording {
    struct Sample {
        double heardMs = 0;
        std::vector<int> shown;
        bool running = false;
    };
    std::vector<Sample> samples;
    std::vector<SpeechMark> marks;
    std::vector<Group> groups;
    std::vector<SpeechPacket> packets;
};

// The recording outlives the app's objects.
class ReadAloudRecorder : public Engine::Component {
public:
    Recording* out = nullptr;
    Engine::GameObject* playing = nullptr;

protected:
    void Update() override
    {
        auto* page = ResultPageInUse::Get();
        if (!out)
            return;
        Recording& r = *out;
        r.samples.push_back({ Platform::PlatformServices::Audio().Time() * 1000,
            page ? page->currentWordHighlighted : std::vector<int> {}, Speaker::isTimerRunning });
        if (Speaker::isTimerRunning && r.groups.empty() && Speaker::wth) {
            r.marks = AWSPollySpeechMark::allSpeechesMark;
            r.groups = Speaker::wth->wordsToHighlight;
            r.packets = Speaker::savedPackets;
            if (playing)
                playing->SetActive(true);
        }
    }
};

struct ReadAloudRunTest : Tests::AppRunFixture {
    ReadAloudRunTest() { amazonStandIns = true; }
    std::string PageJpeg() override { return Tests::PhotographedPage("Le chat dort.", 600, 400, 30); }

    static std::string ScreenshotPath(int n) { return (fs::path(QUILBO_BINARY_DIR) / "screenshots" / ("read-aloud-" + std::to_string(n) + ".png")).string(); }
};

}

TEST_F(ReadAloudRunTest, ThePastedTextIsReadAloudWithTheSpokenWordMarkedAtItsFrameAcrossThePacketBoundary)
{
    Tests::LogCapture log;
    fs::create_directories(fs::path(QUILBO_BINARY_DIR) / "screenshots");
    // Two packets: the first of 3000 code points, the second short; reading starts some words before the cut.
    size_t words = 0;
    const std::string text = FrenchText(3300, words);
    size_t wordsInFirstPacket = 0;
    FrenchText(3000, wordsInFirstPacket);
    const int startWord = static_cast<int>(wordsInFirstPacket) - 30;

    Recording recording;
    Recording* recorder = nullptr;
    const std::string speechButton = "Screen_Resultat/BottomMenu/SpeechButton";
    const int status = RunApp({
        { "wait 1.5\n"
          "clipboard " + text + "\n"
          "frames 2\n"
          "tap Screen_Capture/BottomMenu/PasteButton\n"
          "wait-until-active 5 Screen_CaptureProcessing\n"
          "wait-until-active 30 Screen_Resultat\n"
          "frames 3\n",
            [&] {
                auto* page = ResultPageInUse::Get();
                ASSERT_TRUE(page && !page->IsLandscapePage());
                ASSERT_EQ(page->screenVars->detectedText, text);
                // The reader chose where to start (a tap on a word does this).
                Corvane::Scripts::Tools::Storage::AppStorageManager::instance->EditAppData("wordSelectedForAudio", int32_t(startWord));
                auto* marker = Engine::GameObject::Create("ReadAloudPlaying");
                marker->SetActive(false);
                auto* component = Engine::GameObject::Create("ReadAloudRecorder")->AddComponent<ReadAloudRecorder>();
                component->playing = marker;
                component->out = &recording;
                recorder = &recording;
            } },
        { "tap " + speechButton + "\n"
          "wait-until-active 240 ReadAloudPlaying\n"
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
                EXPECT_EQ(Corvane::Scripts::Tools::Storage::AppStorageManager::instance->GetIntAppDataValueFromKey("wordSelectedForAudio"), -1);
            } },
    });
    EXPECT_EQ(status, 0);
    ASSERT_NE(recorder, nullptr);
    ASSERT_EQ(recorder->packets.size(), 2u);
    ASSERT_FALSE(recorder->groups.empty());

    const auto& marks = recorder->marks;
    std::vector<int> groupOfMark(marks.size(), -1);
    for (size_t g = 0; g < recorder->groups.size(); ++g)
        for (int m : recorder->groups[g].pollyWords)
            groupOfMark[static_cast<size_t>(m)] = static_cast<int>(g);
    // The first mark of the second packet: its audio starts after the first packet's.
    const int secondPacketMs = recorder->packets[0].audioLengthInMs;
    size_t boundary = 0;
    while (boundary < marks.size() && marks[boundary].time < secondPacketMs)
        ++boundary;
    ASSERT_LT(boundary, marks.size());

    // Frame i heard samples[i].heardMs; what it marked is seen at frame i + 1.
    const auto& samples = recorder->samples;
    size_t first = 0;
    while (first < samples.size() && !samples[first].running)
        ++first;
    ASSERT_LT(first, samples.size());
    const double startMs = samples[first].heardMs;
    int checked = 0, skipped = 0, largestLag = 0, lagAtBoundary = -1;
    size_t frame = first;
    for (size_t m = 0; m < marks.size(); ++m) {
        if (marks[m].time < startMs || groupOfMark[m] < 0)
            continue;
        while (frame + 1 < samples.size() && samples[frame].heardMs < marks[m].time)
            ++frame;
        if (frame + 1 >= samples.size())
            break;
        ++checked;
        const int word = recorder->groups[static_cast<size_t>(groupOfMark[m])].ocrWords.front();
        int lag = -1;
        for (size_t j = frame; j + 1 < samples.size() && j <= frame + 30 && lag < 0; ++j) {
            const auto& shown = samples[j + 1].shown;
            if (std::find(shown.begin(), shown.end(), word) != shown.end())
                lag = static_cast<int>(j - frame);
        }
        if (lag < 0)
            ++skipped;
        largestLag = std::max(largestLag, lag);
        if (m == boundary)
            lagAtBoundary = lag;
    }
    std::printf("[ figures  ] %zu marks, %zu packets, from word %d: %d marks checked, %d skipped, largest lag %d frames, "
                "%d at the packet boundary\n",
        marks.size(), recorder->packets.size(), startWord, checked, skipped, largestLag, lagAtBoundary);
    EXPECT_GT(checked, 40);
    EXPECT_EQ(skipped, 0);
    EXPECT_LE(largestLag, 1);
    EXPECT_GE(lagAtBoundary, 0);
    EXPECT_LE(lagAtBoundary, 1);
    EXPECT_FALSE(log.Contains("failed"));
}
