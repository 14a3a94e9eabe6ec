// The result page's text through the app's own classes, on the page of MarkedPage (the reader's default settings,
// the groups "ou on b d p q", the line gradient on), against Pango alone:
//   BM_FullRefresh        (a) from the reader's text to a laid-out, marked element: the whole-text marks, the
//                         words linked and marked, the font prefix, the marks drawn, the gradient painted
//   BM_SpokenWord/N       (b) what read-aloud does for each spoken word: the same refresh with the reading mark
//                         one word on, then the screen redrawn where the marks changed; N characters
//   BM_SpokenWordFullScreen  the same with the whole screen redrawn, for comparison
//   BM_BarePango          (c) one Pango layout of the same text with the same attributes (bench/BarePango.h)
// The cases run in interleaved rounds (--rounds=N, 5 by default); the ratios are medians of per-round ratios.

#include "BarePango.h"
#include "MarkedPage.h"
#include "RatioReporter.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Screen.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIRenderer.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Tools/Rendering/GradientColoring.h"
#include "Scripts/Tools/Rendering/MarkHighlighter.h"
#include "Scripts/Tools/Rendering/RenderedTextManager.h"
#include "Scripts/Tools/Rendering/ScreenResultOutPutter.h"
#include "Scripts/Tools/Rendering/WordHighlighter.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"
#include "Scripts/Tools/Stores/ScreenVars.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bench::MarkedPage;
using Corvane::Scripts::Tools::Rendering::RenderedTextManager;
using Corvane::Scripts::Tools::StringTools::ScreenResultOutputter::ScreenResultOutPutter;
using Corvane::Scripts::Tools::StringTools::WordHighLighting::WordHighlighter;

constexpr int ScreenWidth = 1080, ScreenHeight = 1920;

// One result page's text on a screen of its own: the text element with its gradient and the highlighter under it.
struct PageText {
    Engine::UI::Canvas* canvas = nullptr;
    Engine::TextElement* text = nullptr;
    MarkHighlighter* marks = nullptr;
    Corvane::Scripts::UI::GradientColoring* gradient = nullptr;
    Corvane::Scripts::Tools::Stores::ScreenVars vars;

    void Create(Engine::FontRegistry& registry)
    {
        canvas = Engine::UI::Canvas::Create();
        auto* marksRect = Engine::UI::RectTransform::Create("Highlighter", canvas->rectTransform());
        marks = marksRect->gameObject()->AddComponent<MarkHighlighter>();
        auto* rect = Engine::UI::RectTransform::Create("DetectedText", canvas->rectTransform());
        rect->SetAnchors({ 0.5f, 1 }, { 0.5f, 1 });
        rect->SetPivot({ 0.5f, 1 });
        rect->SetSizeDelta({ MarkedPage::TextWidth, 60000 });
        rect->SetAnchoredPosition({ 0, -48 });
        text = rect->gameObject()->AddComponent<Engine::TextElement>();
        text->SetFontRegistry(registry);
        const Engine::TextStyle style = MarkedPage::Style();
        text->SetFont(style.fontName);
        text->SetDefaultFont(style.defaultFontName);
        text->SetFontSize(style.fontSize);
        text->SetCharacterSpacing(style.characterSpacing);
        text->SetWordSpacing(style.wordSpacing);
        text->SetLineSpacing(style.lineSpacing);
        text->SetColor(Engine::Color::black());
        gradient = rect->gameObject()->AddComponent<Corvane::Scripts::UI::GradientColoring>();
        gradient->textComponent = text;
        gradient->currentColorGrad = "Red";
        marks->textElement = text;
    }

    void Destroy() { Engine::GameObject::Destroy(canvas->gameObject()); }

    // The result page's refresh: the whole-text marks set first, then the linked words, the font prefix, the marks.
    void Refresh(const std::string& detected, int spoken)
    {
        vars.detectedText = detected;
        auto* rendered = RenderedTextManager::instance.get();
        rendered->SetOriginalText(detected);
        rendered->UpdateAdaptatedText("fr");
        text->SetText(rendered->adaptedText);
        ScreenResultOutPutter::SetOutputterForProcessing(&vars, text);
        WordHighlighter::HighlightReadWord({ spoken });
        text->SetText(std::string("<font=\"").append(MarkedPage::Font).append("\">").append(text->text()));
        marks->DrawMarkTags(text->text());
    }

    // Draws the page's screen where the areas (the highlighter's local space) lie, or all of it when none is given.
    void Redraw(cairo_surface_t* screen, const std::vector<Engine::Rect>* areas) const
    {
        cairo_t* cr = cairo_create(screen);
        if (areas) {
            auto* rect = marks->rectTransform();
            for (const auto& area : *areas) {
                Engine::Vector2 a = rect->TransformPoint({ area.x, area.y }), b = rect->TransformPoint({ area.x + area.width, area.y + area.height });
                cairo_rectangle(cr, std::floor(std::min(a.x, b.x)), std::floor(ScreenHeight - std::max(a.y, b.y)),
                    std::ceil(std::abs(b.x - a.x)) + 1, std::ceil(std::abs(b.y - a.y)) + 1);
            }
            cairo_clip(cr);
        }
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        Engine::UI::UIRenderer::RenderToContext(cr, canvas->gameObject(), ScreenWidth, ScreenHeight);
        cairo_destroy(cr);
    }
};

struct Fixture {
    Engine::FontRegistry registry;   // outlives the runtime and the text elements it holds
    Engine::Runtime runtime { std::make_unique<Engine::FakeClock>() };
    std::string shown[2];   // the page's text, then the same with its first letter in lower case
    std::string shortText;  // 1,000 characters
    bool ready = false;
    Corvane::Scripts::Tools::Storage::AppStorageManager* store = nullptr;
    PageText longPage, shortPage;
    cairo_surface_t* screen = nullptr;

    Fixture()
    {
        ready = registry.Add(MarkedPage::Font, MarkedPage::FontFile);
        shown[0] = MarkedPage::Shown(18000);
        shown[1] = shown[0];
        shown[1][0] = 'l';
        shortText = MarkedPage::Shown(1000);
        Engine::Screen::SetSize(ScreenWidth, ScreenHeight);
        auto* init = Engine::GameObject::Create("Init");
        store = init->AddComponent<Corvane::Scripts::Tools::Storage::AppStorageManager>();
        store->bm = Corvane::Scripts::Tools::Storage::BuildModeEnum::Testing;
        store->Init();
        init->AddComponent<Corvane::Scripts::Managers::AppManager>();
        init->AddComponent<RenderedTextManager>();
        store->EditAppData("confusion", std::string("ou on b d p q"));
        store->EditAppData("gradientColorEnabled", true);
        store->EditAppData("gradientColorName", std::string("Red"));
        runtime.Step();
        screen = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ScreenWidth, ScreenHeight);
        if (!ready)
            return;
        longPage.Create(registry);
        shortPage.Create(registry);
        runtime.Step();
    }
    ~Fixture() { cairo_surface_destroy(screen); }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

bool Ready(benchmark::State& state)
{
    if (!Shared().ready)
        state.SkipWithError("the Andika font is not installed");
    return Shared().ready;
}

void BM_FullRefresh(benchmark::State& state)
{
    if (!Ready(state))
        return;
    Fixture& fixture = Shared();
    size_t next = 0;
    int lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PageText page;
        page.Create(fixture.registry);
        state.ResumeTiming();
        page.Refresh(fixture.shown[next], 100);
        page.gradient->ApplyGradient();
        lines = page.text->textInfo().lineCount;
        state.PauseTiming();
        page.Destroy();
        fixture.runtime.Step();
        next = 1 - next;
        state.ResumeTiming();
    }
    state.counters["lines"] = lines;
}

void SpokenWord(benchmark::State& state, PageText& page, const std::string& text, bool fullScreen)
{
    Fixture& fixture = Shared();
    page.Refresh(text, 100);
    page.gradient->ApplyGradient();
    page.Redraw(fixture.screen, nullptr);
    const uint64_t layouts = page.text->textLayout().LayoutCount();
    int spoken = 100;
    // What a word costs, split: the refresh, and the redraw of the areas the marks changed.
    double refresh = 0, redraw = 0;
    size_t areas = 0;
    for (auto _ : state) {
        spoken = spoken == 140 ? 100 : spoken + 1;
        auto start = std::chrono::steady_clock::now();
        page.Refresh(text, spoken);
        auto refreshed = std::chrono::steady_clock::now();
        page.Redraw(fixture.screen, fullScreen ? nullptr : &page.marks->changedAreas());
        refresh += std::chrono::duration<double, std::micro>(refreshed - start).count();
        redraw += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - refreshed).count();
        areas += page.marks->changedAreas().size();
    }
    state.counters["refresh_us"] = refresh / static_cast<double>(state.iterations());
    state.counters["redraw_us"] = redraw / static_cast<double>(state.iterations());
    state.counters["areas"] = double(areas) / state.iterations();
    if (page.text->textLayout().LayoutCount() != layouts)
        state.SkipWithError("a spoken word made a new layout");
}

void BM_SpokenWord(benchmark::State& state)
{
    if (!Ready(state))
        return;
    Fixture& fixture = Shared();
    if (state.range(0) == 1000)
        SpokenWord(state, fixture.shortPage, fixture.shortText, false);
    else
        SpokenWord(state, fixture.longPage, fixture.shown[0], false);
}

void BM_SpokenWordFullScreen(benchmark::State& state)
{
    if (!Ready(state))
        return;
    SpokenWord(state, Shared().longPage, Shared().shown[0], true);
}

void BM_BarePango(benchmark::State& state)
{
    if (!Ready(state))
        return;
    Fixture& fixture = Shared();
    Bench::BarePango pango(fixture.registry, MarkedPage::Font, MarkedPage::Style());
    const std::string& text = state.range(0) == 1000 ? fixture.shortText : fixture.shown[0];
    int lines = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(lines = pango.Layout(text, MarkedPage::TextWidth));
    state.counters["lines"] = lines;
}

BENCHMARK(BM_FullRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpokenWord)->Arg(18000)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpokenWordFullScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarePango)->Arg(18000)->Arg(1000)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Bench::RatioReporter reporter;
    reporter.RunInterleaved({ "BM_FullRefresh", "BM_SpokenWord/18000", "BM_SpokenWord/1000", "BM_SpokenWordFullScreen", "BM_BarePango/18000", "BM_BarePango/1000" },
        Bench::RatioReporter::Rounds(argc, argv));
    double full = reporter.Ratio("BM_FullRefresh", "BM_BarePango/18000");
    double word = reporter.Ratio("BM_SpokenWord/18000", "BM_BarePango/18000");
    if (full > 0 && word > 0) {
        std::printf("(a) full refresh / (c) bare Pango layout, 18,000 characters: %.2f\n", full);
        std::printf("(b) spoken word / (c) bare Pango layout, 18,000 characters: %.4f\n", word);
        std::printf("(b) spoken word / (c) bare Pango layout, 1,000 characters: %.4f\n", reporter.Ratio("BM_SpokenWord/1000", "BM_BarePango/1000"));
        std::printf("(b) spoken word at 18,000 / at 1,000 characters: %.2f\n", reporter.Ratio("BM_SpokenWord/18000", "BM_SpokenWord/1000"));
        std::printf("(b') spoken word, whole screen redrawn / (c), 18,000 characters: %.4f\n", reporter.Ratio("BM_SpokenWordFullScreen", "BM_BarePango/18000"));
    }
    benchmark::Shutdown();
    return 0;
}
