// Frame time of a result page reading its 18,000-character French text aloud (Bench::MarkedPage's), on the real
// clock, against the same page idle. The page is the pieces the read-aloud tests build: the text element in its
// masked MultiScrollRect on a headless window whose UI draws every changed frame, the WordHighlighter, the
// AutoScroller and the SpeechManager, with the speaker on the tests' loopback Polly (127.0.0.1) and the headless
// audio output moved on by the frames.
//   BM_IdleFrame      frames of the page shown, nothing read (the baseline)
//   BM_ReadingFrame   frames of the reading from its start, past the first packet boundary: the words marked, the
//                     text rebuilt and laid out, the view followed, the page drawn
// The frames advance a fake clock by 1/30 s, so the reading moves as it would; each frame's wall time is taken on
// the steady clock. Printed after the runs: median and 99th percentile against the frame budget of 1/30 s and
// against the idle frame's.

#include "MarkedPage.h"
#include "RatioReporter.h"
#include "Speech/SpeechPageDouble.h"
#include "Support/AwsFakeServices.h"
#include "Support/FrameDriver.h"
#include "Support/ProcessSetUp.h"
#include "Text/TextFonts.h"

#include "App/PlatformSetup.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Screen.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasUpdateRegistry.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UISystem.h"
#include "Platform/Audio/NullAudioPlayer.h"
#include "Platform/Services/PlatformServices.h"
#include "Platform/Window/HeadlessWindow.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Tools/AutoScroller.h"
#include "Scripts/Tools/Language/QuilboLanguage.h"
#include "Scripts/Tools/Rendering/WordHighlighter.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"
#include "Scripts/Tools/Speech/SpeechManager.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Scripts/Tools/Stores/ScreenVars.h"
#include "Scripts/UI/MultiScrollRect.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Corvane::Scripts::Tools::AutoScroller;
using Corvane::Scripts::Tools::Speech::SpeechManager;
using Corvane::Scripts::Tools::StringTools::WordHighLighting::WordHighlighter;
using Speaker = Corvane::Scripts::Tools::Speech::AWSPollySpeaker;

constexpr double FrameBudget = 1.0 / 30.0;
constexpr int IdleFrames = 3000;
// Reading frames past the first packet boundary, and the fewest measured in all.
constexpr int FramesPastBoundary = 1500;
constexpr int LeastReadingFrames = 3000;

// The part of a result page that read-aloud reaches; its refresh marks the spoken words, as the page's does.
struct FrameTimes {
    std::vector<double> seconds;

    double Percentile(double p) const
    {
        if (seconds.empty())
            return 0.0;
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        const double rank = p * static_cast<double>(sorted.size() - 1) + 0.5;
        const size_t at = std::min(sorted.size() - 1, static_cast<size_t>(rank));
        return sorted[at];
    }
};

struct Fixture {
    Tests::FrameDriver driver;
    std::unique_ptr<Platform::HeadlessWindow> window;
    std::unique_ptr<Engine::UI::UISystem> ui;
    Tests::AwsFakeServices aws;
    Engine::FrameHook audioHook;
    Corvane::Scripts::Tools::Stores::ScreenVars vars;
    Engine::TextElement* element = nullptr;
    Tests::SpeechPageDouble* page = nullptr;
    SpeechManager* manager = nullptr;
    std::string error;

    Fixture()
    {
        Engine::UI::CanvasUpdateRegistry::Reset();
        Engine::Screen::SetSize(1080, 1920);
        auto* root = Engine::UI::Canvas::Create()->rectTransform();
        window = std::make_unique<Platform::HeadlessWindow>(1080, 1920);
        ui = std::make_unique<Engine::UI::UISystem>(driver.runtime(), *window);
        driver.Step();

        // The result page's scroll view at the screen's centre, as wide as the portrait page's text, the text as
        // wide as the view.
        auto* view = Engine::UI::RectTransform::Create("Scroll View", root);
        view->SetSizeDelta({ Bench::MarkedPage::TextWidth, 1000 });
        view->gameObject()->AddComponent<Engine::UI::Image>();
        view->gameObject()->AddComponent<Engine::UI::RectMask2D>();
        auto* scroll = view->gameObject()->AddComponent<Corvane::Scripts::UI::MultiScrollRect>();
        auto* textRect = Engine::UI::RectTransform::Create("Text", view);
        textRect->SetAnchors({ 0.5f, 1 }, { 0.5f, 1 });
        textRect->SetPivot({ 0.5f, 1 });
        textRect->SetSizeDelta({ view->rect().width, 0 });
        element = textRect->gameObject()->AddComponent<Engine::TextElement>();
        element->SetFontRegistry(Tests::TextFonts::Registry());
        element->SetFont(Tests::TextFonts::Andika);
        element->SetDefaultFont(Tests::TextFonts::Quicksand);
        element->SetFontSize(30);
        element->SetColor(Engine::Color::black());
        textRect->gameObject()->AddComponent<Engine::UI::ContentSizeFitter>()->SetVerticalFit(
            Engine::UI::ContentSizeFitter::FitMode::PreferredSize);

        // The speaker on the loopback Polly, the headless output following the frames.
        Platform::PlatformServices::Reset();
        Platform::PlatformServices::SetAudio(std::make_unique<Platform::NullAudioPlayer>());
        aws.Start();
        aws.SetVoices({ { "Lea", "Female", "fr-FR", "French", { "neural" } },
                          { "Celine", "Female", "fr-FR", "French", { "standard" } } },
            2);
        auto* init = Engine::GameObject::Create("Init");
        auto* store = init->AddComponent<Corvane::Scripts::Tools::Storage::AppStorageManager>();
        store->bm = Corvane::Scripts::Tools::Storage::BuildModeEnum::Testing;
        store->Init();
        Corvane::Scripts::Tools::Language::QuilboLanguage::InitLanguagesFromStorage();
        Speaker::clientConfigSource = [this] { return aws.ClientConfig(); };
        audioHook = App::HookAudioIntoFrames(driver.runtime());
        auto* speaker = Engine::GameObject::Create("Speaker")->AddComponent<Speaker>();
        if (!driver.RunUntilRealtime([] { return Speaker::allVoices.size() == 2; })) {
            error = "the voice list did not come";
            return;
        }

        Engine::GameObject::Create("App")->AddComponent<Corvane::Scripts::Managers::AppManager>();
        const auto wired = Tests::WireSpeechPage(vars, Bench::MarkedPage::Shown(18000), element, scroll);
        page = wired.page;
        manager = wired.manager;
        speaker->setVoiceCode("fr");
        driver.Step(2);
    }

    ~Fixture()
    {
        audioHook.reset();
        Speaker::clientConfigSource = {};
        Platform::PlatformServices::Reset();
    }

    // One frame on the fake clock, its wall time on the steady clock.
    double TimedFrame()
    {
        const auto start = std::chrono::steady_clock::now();
        driver.Step();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // Taps read aloud and steps (unmeasured) until the speech plays.
    bool StartReading()
    {
        manager->StartSpeech();
        return driver.RunUntilRealtime([&] { return page->started || page->speechButton->activeSelf(); })
            && page->started && Speaker::isTimerRunning;
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

FrameTimes idleTimes, readingTimes;
int boundariesCrossed = 0;

void ReportCounters(benchmark::State& state, const FrameTimes& times, int drawnBefore)
{
    state.counters["drawn"] = Engine::UI::UISystem::current()->framesDrawn() - drawnBefore;
    state.counters["max_ms"] = times.Percentile(1.0) * 1000;
    state.counters["frames"] = static_cast<double>(times.seconds.size());
    state.counters["median_ms"] = times.Percentile(0.5) * 1000;
    state.counters["p99_ms"] = times.Percentile(0.99) * 1000;
    state.counters["median/budget"] = times.Percentile(0.5) / FrameBudget;
    state.counters["p99/budget"] = times.Percentile(0.99) / FrameBudget;
}

void BM_IdleFrame(benchmark::State& state)
{
    Fixture& fixture = Shared();
    if (!fixture.error.empty()) {
        state.SkipWithError(fixture.error.c_str());
        return;
    }
    if (Speaker::isTimerRunning) {
        state.SkipWithError("the page is reading");
        return;
    }
    const int drawn = fixture.ui->framesDrawn();
    for (auto _ : state)
        idleTimes.seconds.push_back(fixture.TimedFrame());
    ReportCounters(state, idleTimes, drawn);
}

// Started in main, unmeasured: its frame count follows the packets' lengths, known once it plays.
int readingFrames = 0;
std::vector<double> packetEnds;

void BM_ReadingFrame(benchmark::State& state)
{
    Fixture& fixture = Shared();
    const int drawn = fixture.ui->framesDrawn();
    int wordsMarked = 0, word = -1;
    for (auto _ : state) {
        if (!Speaker::isTimerRunning) {
            state.SkipWithError("the reading ended before the frames were taken");
            break;
        }
        readingTimes.seconds.push_back(fixture.TimedFrame());
        const int spoken = fixture.page->spoken.empty() ? -1 : fixture.page->spoken.front();
        wordsMarked += spoken != word;
        word = spoken;
    }
    state.counters["words"] = wordsMarked;
    if (fixture.element->text().find("<style=readingWord") == std::string::npos)
        state.SkipWithError("no word was marked on the page");
    const double heard = Platform::PlatformServices::Audio().Time();
    boundariesCrossed = static_cast<int>(
        std::count_if(packetEnds.begin(), packetEnds.end(), [&](double at) { return at < heard; }));
    ReportCounters(state, readingTimes, drawn);
    state.counters["packets"] = static_cast<double>(Speaker::savedPackets.size());
    state.counters["boundaries"] = boundariesCrossed;
}

// Starts the reading and counts its frames: up to the first packet's end at 1/30 s a frame, and beyond it.
std::string StartReading(Fixture& fixture)
{
    if (!fixture.error.empty())
        return fixture.error;
    if (!fixture.StartReading())
        return "the reading did not start";
    if (Speaker::savedPackets.size() < 2)
        return "the reading has one packet only";
    double end = 0;
    for (const auto& packet : Speaker::savedPackets)
        packetEnds.push_back(end += packet.audioLengthInMs / 1000.0);
    packetEnds.pop_back();
    const int framesToBoundary = static_cast<int>(packetEnds.front() / FrameBudget);
    readingFrames = std::max(LeastReadingFrames, framesToBoundary + FramesPastBoundary);
    return {};
}

}

int main(int argc, char** argv)
{
    Tests::ProcessSetUp();
    benchmark::Initialize(&argc, argv);
    // Fixed frame counts, idle first: the reading, once started, is not stopped before its frames are taken.
    benchmark::RegisterBenchmark("BM_IdleFrame", BM_IdleFrame)->Iterations(IdleFrames)->Unit(benchmark::kMillisecond);
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter, "^BM_IdleFrame/");
    const std::string failed = StartReading(Shared());
    if (!failed.empty()) {
        std::fprintf(stderr, "BM_ReadingFrame: %s\n", failed.c_str());
        return 1;
    }
    benchmark::RegisterBenchmark("BM_ReadingFrame", BM_ReadingFrame)
        ->Iterations(readingFrames)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks(&reporter, "^BM_ReadingFrame/");

    const auto mean = [](const FrameTimes& times) {
        double sum = 0;
        for (double t : times.seconds)
            sum += t;
        return times.seconds.empty() ? 0.0 : sum / static_cast<double>(times.seconds.size());
    };
    const double idle[] = { idleTimes.Percentile(0.5), idleTimes.Percentile(0.99), mean(idleTimes) };
    const double reading[] = { readingTimes.Percentile(0.5), readingTimes.Percentile(0.99), mean(readingTimes) };
    const char* names[] = { "median", "99th percentile", "mean" };
    if (!idleTimes.seconds.empty() && !readingTimes.seconds.empty()) {
        std::printf("reading the 18,000-character page aloud, %zu frames, %d packet boundaries crossed:\n",
            readingTimes.seconds.size(), boundariesCrossed);
        for (int i = 0; i < 3; ++i)
            std::printf("  %-15s reading %.4f of the 1/30 s budget (%.3f ms), idle %.4f (%.3f ms), "
                        "reading / idle %.2f\n",
                names[i], reading[i] / FrameBudget, reading[i] * 1000, idle[i] / FrameBudget, idle[i] * 1000,
                idle[i] > 0 ? reading[i] / idle[i] : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
