// The export of the result page's 18,000-character text (MarkedPage: the reader's default settings, the groups
// "ou on b d p q", the line gradient on) against Cairo alone:
//   BM_Export        the whole export through the app's classes, frame by frame on a fake clock: the text laid
//                    out again on the export element, its marks and gradient, the strips and the rows that find
//                    their cut lines, the PDF written and moved into a Downloads folder
//   BM_CairoStrips   the same number of strips of the same laid-out element drawn into a PDF by Cairo, one a page,
//                    and the file finished: nothing else
// The cases run in interleaved rounds (--rounds=N, 5 by default); the ratio is the median of per-round ratios.

#include "MarkedPage.h"
#include "RatioReporter.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIRenderer.h"
#include "Platform/Clipboard/MemoryClipboard.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Downloads/FolderDownloads.h"
#include "Platform/Preferences/MemoryPreferences.h"
#include "Platform/SecureStore/MemorySecureStore.h"
#include "Platform/Environment/AppIdentity.h"
#include "Platform/Folders/XdgFolders.h"
#include "Platform/Services/PlatformServices.h"
#include "Scene/ExportLayout.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Screens/ScreenResultatManager.h"
#include "Scripts/Tools/Editor/FontLoader.h"
#include "Scripts/Tools/Rendering/RenderedTextManager.h"
#include "Scripts/Tools/Rendering/ResultRendering.h"
#include "Scripts/Tools/Storage/AppStorageManager.h"

#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using Bench::MarkedPage;
using Corvane::Scripts::Tools::Rendering::RenderedTextManager;
using Corvane::Scripts::Tools::Rendering::ResultRendering;

struct Fixture {
    Engine::FakeClock* clock = nullptr;
    std::unique_ptr<Engine::Runtime> runtime;
    std::filesystem::path root;
    ResultRendering* rendering = nullptr;
    Corvane::Scripts::Screens::ScreenResultatManager* page = nullptr;
    int strips = 0;
    bool ready = false;

    Fixture()
    {
        auto owned = std::make_unique<Engine::FakeClock>();
        clock = owned.get();
        runtime = std::make_unique<Engine::Runtime>(std::move(owned));
        std::string pattern = (std::filesystem::temp_directory_path() / "quilbo-export-bench-XXXXXX").string();
        root = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::temp_directory_path();
        auto folders = std::make_unique<Platform::XdgFolders>(Platform::AppIdentity { "quilbo", "QUILBO_" });
        folders->SetDataFolder(root / "data");
        Platform::PlatformServices::SetFolders(std::move(folders));
        Platform::PlatformServices::SetPreferences(std::make_unique<Platform::MemoryPreferences>());
        Platform::PlatformServices::SetSecureStore(std::make_unique<Platform::MemorySecureStore>());
        Platform::PlatformServices::SetClipboard(std::make_unique<Platform::MemoryClipboard>());
        Platform::PlatformServices::SetConfig(std::make_unique<Platform::Configuration>());
        Platform::PlatformServices::SetDownloads(std::make_unique<Platform::FolderDownloads>(root / "Downloads", "", Platform::Presence::Headless));
        auto* init = Engine::GameObject::Create("Init");
        auto* store = init->AddComponent<Corvane::Scripts::Tools::Storage::AppStorageManager>();
        store->bm = Corvane::Scripts::Tools::Storage::BuildModeEnum::Testing;
        store->Init();
        init->AddComponent<Corvane::Scripts::Tools::Editor::FontLoader>();
        init->AddComponent<Corvane::Scripts::Managers::AppManager>();
        auto* rendered = init->AddComponent<RenderedTextManager>();
        store->EditAppData("confusion", std::string("ou on b d p q"));
        store->EditAppData("gradientColorEnabled", true);
        store->EditAppData("gradientColorName", std::string("Red"));
        store->EditAppData("actualFontScript", std::string("fontID"));
        auto* holder = Engine::GameObject::Create("ResultRendering");
        Scene::BuildResultRendering(*holder);
        rendering = holder->GetComponent<ResultRendering>();
        // The page the export is started from: only its text element's alignment and direction are read.
        auto* pageObject = Engine::GameObject::Create("Screen_Resultat");
        pageObject->SetActive(false);
        page = pageObject->AddComponent<Corvane::Scripts::Screens::ScreenResultatManager>();
        page->detectedTextUI = Engine::GameObject::Create("Text")->AddComponent<Engine::TextElement>();
        Step();
        rendered->SetOriginalText(MarkedPage::Shown(18000));
        rendered->UpdateAdaptatedText("fr");
        ready = !rendered->adaptedText.empty();
    }

    void Step()
    {
        // A little over the export's 0.1 s, so that every frame takes one strip or writes one page.
        clock->Advance(0.11);
        runtime->Step();
    }

    ~Fixture()
    {
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }

    bool Export()
    {
        if (!rendering->GenerateResultImages(Corvane::Scripts::Tools::Rendering::ExportPurpose::Download, page))
            return false;
        for (int frame = 0; frame < 10000 && rendering->isExporting(); ++frame)
            Step();
        strips = rendering->totalScriptPart;
        std::error_code error;
        std::filesystem::remove_all(root / "Downloads", error);
        return !rendering->isExporting();
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_Export(benchmark::State& state)
{
    Fixture& fixture = Shared();
    if (!fixture.ready) {
        state.SkipWithError("no adapted text");
        return;
    }
    for (auto _ : state) {
        if (!fixture.Export()) {
            state.SkipWithError("the export did not end");
            return;
        }
    }
    state.counters["strips"] = fixture.strips;
}

void BM_CairoStrips(benchmark::State& state)
{
    Fixture& fixture = Shared();
    if (fixture.strips == 0 && !fixture.Export()) {
        state.SkipWithError("no export to take the strips of");
        return;
    }
    Engine::GameObject* root = fixture.rendering->camOCRResult.get();
    const Engine::Rect r = Engine::UI::RectTransform::Of(root)->rect();
    const std::string path = (fixture.root / "bare.pdf").string();
    for (auto _ : state) {
        cairo_surface_t* pdf = cairo_pdf_surface_create(path.c_str(), 595.276, 841.89);
        cairo_t* cr = cairo_create(pdf);
        for (int i = 0; i < fixture.strips; ++i) {
            cairo_save(cr);
            cairo_translate(cr, 36, 36);
            cairo_rectangle(cr, 0, 0, r.width, 770);
            cairo_clip(cr);
            cairo_translate(cr, 0, -770.0 * i);
            Engine::UI::UIRenderer::RenderToContext(cr, root, r.width, r.height);
            cairo_restore(cr);
            cairo_show_page(cr);
        }
        cairo_destroy(cr);
        cairo_surface_finish(pdf);
        cairo_surface_destroy(pdf);
    }
    state.counters["strips"] = fixture.strips;
}

BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoStrips)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Bench::RatioReporter reporter;
    reporter.RunInterleaved({ "BM_Export", "BM_CairoStrips" }, Bench::RatioReporter::Rounds(argc, argv));
    const double ratio = reporter.Ratio("BM_Export", "BM_CairoStrips");
    if (ratio > 0)
        std::printf("export of the 18,000-character page / Cairo writing the same strips: %.2f (goal: at most 2)\n", ratio);
    benchmark::Shutdown();
    return 0;
}
