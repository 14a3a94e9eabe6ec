/*
 * Drives the loading page through its plain, edit-wait and PDF-wait modes by showing it, stepping
 * time and reading its state. The plain page fades and hides itself by a timer, whereas the waits
 * hold it open until the callbacks in the static LoaderManager::sources, or a stop call, say the
 * work is over. Hiding the page resets its progress and may end a wait, so several tests hide and
 * show it again. Because the sources are static, they must be cleared between tests.
 */
#include "Widgets/WidgetScene.h"

#include "Engine/UI/Image.h"
#include "Scene/PagesLayout.h"
#include "Scripts/UI/LoaderManager.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::UI;
using Corvane::Scripts::UI::LoaderManager;

namespace {

// The loader page over a processing page, with the export and edition read through test values.
struct LoaderFixture {
    LoaderFixture()
    {
        // Static state could still hold callbacks from an earlier test, so it is cleared before
        // the loader exists.
        LoaderManager::sources = {};
        processing = scene.Add("Screen_CaptureProcessing", { 0, 0 }, { 1080, 1920 })->gameObject();
        // Must start hidden, because an active processing page makes the loader fade at once.
        processing->SetActive(false);
        auto* page = scene.Add("Screen_Capture_Loading", { 0, 0 }, { 1080, 1920 });
        // The page is off while the loader is added and wired up, so its first showing, done by
        // the test, finds the references in place.
        page->gameObject()->SetActive(false);
        background = page->gameObject()->AddComponent<Image>();
        circle = scene.Add("LoadingCircle", { 0, 0 }, { 300, 300 }, page)->gameObject()->AddComponent<Image>();
        circle->SetType(Image::Type::Filled);
        circle->SetFillAmount(0);
        loader = page->gameObject()->AddComponent<LoaderManager>();
        loader->captureProcessingScreen = processing;
        loader->background = background;
        loader->loadingCircle = circle;
    }
    // The callbacks capture this fixture, so they must not stay in the static sources after it is
    // gone.
    ~LoaderFixture() { LoaderManager::sources = {}; }

    // The callbacks read the fields when called, so a test can change the export's progress in
    // mid-run by assigning to them. Call it before showing the page in a PDF test; isDoneEditing
    // stays unset.
    void UseExport()
    {
        LoaderManager::sources.renderTotalScriptPart = [this] { return total; };
        LoaderManager::sources.renderCurrentScriptPart = [this] { return rendering; };
        LoaderManager::sources.pdfCurrentScriptPart = [this] { return writing; };
        LoaderManager::sources.isExportRunning = [this] { return exportRunning; };
    }
    GameObject* page() const { return loader->gameObject(); }
    bool shown() const { return page()->activeSelf(); }

    Tests::WidgetScene scene;
    GameObject* processing = nullptr;
    Image* background = nullptr;
    Image* circle = nullptr;
    LoaderManager* loader = nullptr;
    int total = 0;
    // In both part fields -1 stands for an idle renderer or writer.
    int rendering = -1;
    int writing = -1;
    bool exportRunning = false;
    bool doneEditing = false;
};

}

TEST(LoaderManagerTest, ThePlainLoaderFadesFromOneAndAHalfSecondsAndIsGoneAtTwo)
{
    LoaderFixture f;
    f.page()->SetActive(true);
    EXPECT_EQ(f.background->color(), Color::FromBytes(15, 41, 140, 237));
    // Fading works on the renderer's alpha, which is separate from the image colour's own alpha of
    // 237.
    EXPECT_FLOAT_EQ(f.background->rendererColor().a, 1);

    f.scene.driver.RunFor(1.4);
    EXPECT_FALSE(f.loader->fadeStarted);
    f.scene.driver.RunFor(0.1);
    EXPECT_TRUE(f.loader->fadeStarted);
    EXPECT_TRUE(f.shown());
    // Half-way through the half-second fade; the bounds are loose because just a partly faded page
    // matters, not the curve.
    f.scene.driver.RunFor(0.25);
    EXPECT_LT(f.background->rendererColor().a, 0.9f);
    EXPECT_GT(f.background->rendererColor().a, 0.1f);
    EXPECT_TRUE(f.shown());
    f.scene.driver.RunFor(0.25);
    EXPECT_FALSE(f.shown());

    // Shown again, it starts over: opaque, and a full two seconds.
    f.page()->SetActive(true);
    EXPECT_FLOAT_EQ(f.background->rendererColor().a, 1);
    EXPECT_FLOAT_EQ(f.circle->rendererColor().a, 1);
    EXPECT_FLOAT_EQ(f.loader->time, 0);
    f.scene.driver.RunFor(1.9);
    EXPECT_TRUE(f.shown());
    f.scene.driver.RunFor(0.1);
    EXPECT_FALSE(f.shown());
}

TEST(LoaderManagerTest, AnActiveProcessingPageStartsTheFadeAtOnce)
{
    LoaderFixture f;
    f.page()->SetActive(true);
    f.processing->SetActive(true);
    f.scene.driver.Step();
    EXPECT_TRUE(f.loader->fadeStarted);
    // An early fade does not close the page early: it is still shown after another 1.8 seconds.
    f.scene.driver.RunFor(1.8);
    EXPECT_TRUE(f.shown());
    f.scene.driver.RunFor(0.2);
    EXPECT_FALSE(f.shown());
}

TEST(LoaderManagerTest, AnEditWaitStaysUntilTheEditionEndsThenClosesWithoutFading)
{
    LoaderFixture f;
    f.page()->SetActive(true);
    f.loader->LaunchEditWaiting();
    // Far past the two seconds of the plain loader, so it is the wait that keeps the page open. No
    // isDoneEditing callback is set yet, and that counts as not finished.
    f.scene.driver.RunFor(5);
    EXPECT_TRUE(f.shown());

    // The edition page appears, not yet done.
    LoaderManager::sources.isDoneEditing = [&f] { return f.doneEditing; };
    f.scene.driver.RunFor(1);
    EXPECT_TRUE(f.shown());
    EXPECT_FALSE(f.loader->fadeStarted);

    f.doneEditing = true;
    // One frame is enough here, as the page closes directly instead of going through a fade.
    f.scene.driver.Step();
    EXPECT_FALSE(f.shown());
    EXPECT_FALSE(f.loader->waitingForEdit);
    EXPECT_FALSE(f.loader->fadeStarted);
}

TEST(LoaderManagerTest, ThePdfCircleFollowsStripsAndPagesThenTheLoaderCloses)
{
    LoaderFixture f;
    f.UseExport();
    f.exportRunning = true;
    f.page()->SetActive(true);
    f.loader->LaunchPdfGenerationWaiting();

    // Before the renderer knows its strip count the plain timing holds, but a PDF wait is not over.
    f.scene.driver.RunFor(1);
    f.total = 3;
    f.rendering = 2;
    f.writing = 1;
    f.scene.driver.RunFor(5);
    EXPECT_TRUE(f.shown());
    // Each strip counts twice, once rendered and once written, so 3 strips give a divisor of 6.
    // The writer's 1, plus the rendered strip 2 and one more, make 4/6, or about 0.67.
    EXPECT_FLOAT_EQ(f.circle->fillAmount(), (1 + 1 + 2) / 6.0f);
    EXPECT_EQ(f.loader->resultScriptPart, 2);
    EXPECT_EQ(f.loader->pdfScriptPart, 1);

    // Idle renderer and writer: the strip last seen stays, the writer counts as 0.
    f.rendering = -1;
    f.writing = -1;
    f.scene.driver.Step();
    // The writer's share drops to 0 while strip 2 is remembered, which gives 3/6 = 0.5.
    EXPECT_FLOAT_EQ(f.circle->fillAmount(), (0 + 1 + 2) / 6.0f);

    // The export is marked as ended before the wait is stopped, so neither holds the page any
    // longer.
    f.exportRunning = false;
    f.loader->StopWaitingForPdfGeneration();
    EXPECT_FLOAT_EQ(f.circle->fillAmount(), 0);
    // Six seconds have already run, past both the fade's start and its end: this frame starts the
    // fade and the next one hides the page.
    f.scene.driver.Step();
    EXPECT_TRUE(f.loader->fadeStarted);
    f.scene.driver.Step();
    EXPECT_FALSE(f.shown());
}

TEST(LoaderManagerTest, APdfWaitDoesNotOutliveItsExport)
{
    LoaderFixture f;
    f.UseExport();
    f.total = 2;
    f.exportRunning = true;
    f.page()->SetActive(true);
    f.loader->LaunchPdfGenerationWaiting();
    // Past the plain two seconds, so the page is open because of the wait alone.
    f.scene.driver.RunFor(3);
    EXPECT_TRUE(f.shown());

    // Hidden while the export still runs, the wait is kept for the next showing.
    f.page()->SetActive(false);
    EXPECT_TRUE(f.loader->waitingForPdfGen);
    EXPECT_FLOAT_EQ(f.circle->fillAmount(), 0);
    f.page()->SetActive(true);
    f.scene.driver.RunFor(3);
    EXPECT_TRUE(f.shown());

    // The file could not be written and nobody ended the wait: hidden now, the next showing is a plain one.
    f.exportRunning = false;
    // Hiding is the moment when the loader checks whether the export still runs, and here it drops
    // the wait.
    f.page()->SetActive(false);
    EXPECT_FALSE(f.loader->waitingForPdfGen);
    f.page()->SetActive(true);
    f.scene.driver.RunFor(2);
    EXPECT_FALSE(f.shown());
}

TEST(LoaderManagerTest, DisablingResetsTheModesAndTheCircle)
{
    LoaderFixture f;
    f.page()->SetActive(true);
    f.loader->LaunchEditWaiting();
    // Progress, fill and colour are set by hand to values a reset must undo; SetActive(false) then
    // disables the loader and triggers it.
    f.loader->resultScriptPart = 3;
    f.loader->pdfScriptPart = 2;
    f.circle->SetFillAmount(0.5f);
    f.background->SetColor(Color::white());
    f.page()->SetActive(false);
    EXPECT_FALSE(f.loader->waitingForEdit);
    EXPECT_EQ(f.loader->resultScriptPart, 0);
    EXPECT_EQ(f.loader->pdfScriptPart, 0);
    EXPECT_FLOAT_EQ(f.circle->fillAmount(), 0);
    // The loader's own blue returns in place of the white.
    EXPECT_EQ(f.background->color(), Color::FromBytes(15, 41, 140, 237));
}

TEST(LoaderManagerTest, ThePagesLayoutGivesTheLoaderPageItsCircleAndTheProcessingPage)
{
    // No fixture clears the sources in this test, so it does so itself.
    LoaderManager::sources = {};
    Tests::WidgetScene scene;
    auto* canvas = ::Scene::BuildPagesLayout();
    auto* page = canvas->FindChild("Screen_Capture_Loading");
    ASSERT_NE(page, nullptr);
    auto* loader = page->GetComponent<LoaderManager>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->captureProcessingScreen.get(), canvas->FindChild("Screen_CaptureProcessing"));
    ASSERT_NE(loader->background.get(), nullptr);
    ASSERT_NE(loader->loadingCircle.get(), nullptr);
    EXPECT_EQ(loader->loadingCircle->type(), Image::Type::Filled);

    // With no wait launched, the page built by the layout must run the plain timing and hide
    // itself after two seconds.
    page->SetActive(true);
    EXPECT_EQ(loader->background->color(), Color::FromBytes(15, 41, 140, 237));
    scene.driver.RunFor(2);
    EXPECT_FALSE(page->activeSelf());
}
