/*
 * Drives the processing page inside the real page layout against a scripted server, from opening
 * the page to the result page, a failure or the no-connection state. A case scripts its answers
 * first, then opens the page and steps frames until the expected state shows. Some cases raise the
 * recognition events by hand to control their order. The last case draws the page and counts
 * pixels near the two theme colours.
 */
#include "Engine/Render/RenderSurface.h"
#include "Platform/Clipboard/IClipboard.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasUpdateRegistry.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UIRenderer.h"
#include "Recognition/RecognitionFixture.h"
#include "Scene/PagesLayout.h"
#include "Scripts/Screens/ScreenCaptureProcessingManager.h"
#include "Scripts/Tools/Router/PageRouter.h"
#include "Support/LogCapture.h"

#include <filesystem>

using namespace Tests;
using Corvane::Scripts::Screens::ScreenCaptureProcessingManager;
using Corvane::Scripts::Tools::Router::PageRouter;
using Json = nlohmann::ordered_json;

namespace {

struct ProcessingPageTest : RecognitionFixture {
    void SetUp() override
    {
        RecognitionFixture::SetUp();
        Engine::UI::CanvasUpdateRegistry::Reset();
        // Fixed before the pages are built, because the pixel bands in the screenshot case are
        // worked out for this size.
        Engine::Screen::SetSize(540, 960);
        // Fades advance before the canvas update, so the update works with the current frame's
        // values. The returned hook is kept in a member for the length of the case.
        canvasUpdate = driver->runtime().AddFrameHook(Engine::Runtime::Phase::Layout, [] {
            Engine::UI::Graphic::AdvanceFades();
            Engine::UI::CanvasUpdateRegistry::PerformUpdate();
        });
        // Both values are stored before the pages are built, so code that runs during the build
        // already finds them.
        store->EditAppData("isFirstTimeOnApp", false);
        store->EditAppData("hasAcceptedCGU", true);
        canvas = Scene::BuildPagesLayout();
        page = canvas->FindChild("Screen_CaptureProcessing");
        processing = page->GetComponent<ScreenCaptureProcessingManager>();
        ASSERT_NE(processing, nullptr);
        driver->Step();
        // Gives each case a picture to process, so opening the page is enough to start a run.
        ocr->SetOCRTextureToProcess(Picture());
    }
    void TearDown() override
    {
        RecognitionFixture::TearDown();
        Engine::UI::CanvasUpdateRegistry::Reset();
    }

    void Open() { PageRouter::instance->LaunchScreen("Screen_CaptureProcessing", "Screen_Capture"); }

    // The state shown: exactly one of the four, or "" when not exactly one is.
    std::string State() const
    {
        std::string shown;
        int count = 0;
        for (auto* state : { &processing->loadingVisual, &processing->successVisual, &processing->failVisual, &processing->errorConnectionVisual }) {
            if ((*state)->activeSelf()) {
                shown = (*state)->name();
                ++count;
            }
        }
        // Two states visible together give "", so a state that was not hidden fails the comparison
        // instead of passing under one of the names.
        return count == 1 ? shown : std::string();
    }

    bool ResultPageShown() const { return canvas->FindChild("Screen_Resultat")->activeSelf(); }

    std::shared_ptr<Engine::Texture2D> Draw() const
    {
        // Applies changes made since the last frame, so the drawing shows the state the test has
        // just set.
        Engine::UI::Canvas::ForceUpdateCanvases();
        Engine::RenderSurface surface(Engine::Screen::width(), Engine::Screen::height());
        Engine::UI::UIRenderer::DrawCanvases(surface, Engine::Color::white());
        return surface.ToTexture();
    }

    void Screenshot(const std::string& name)
    {
        const auto dir = std::filesystem::path(QUILBO_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        last = Draw();
        EXPECT_TRUE(last->EncodeToPNG((dir / ("processing-" + name + ".png")).string()));
    }

    // Pixels of the last screenshot near a colour, in a band of rows around y (from the bottom).
    int PixelsNear(Engine::Color color, int y0, int y1) const
    {
        // Alpha is ignored and each channel may differ by 6, to allow for blending. For kPrimary,
        // red is 15, so 9 to 21 passes. Row y1 itself is not counted.
        const auto c = color.ToColor32();
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < last->width(); ++x) {
                auto p = last->GetPixel32(x, y);
                if (std::abs(p.r - c.r) <= 6 && std::abs(p.g - c.g) <= 6 && std::abs(p.b - c.b) <= 6)
                    ++count;
            }
        return count;
    }

    Engine::GameObject* canvas = nullptr;
    Engine::GameObject* page = nullptr;
    ScreenCaptureProcessingManager* processing = nullptr;
    Engine::FrameHook canvasUpdate;
    // Filled by Screenshot, which must run before PixelsNear.
    std::shared_ptr<Engine::Texture2D> last;
};

const Engine::Color kPrimary = Engine::Color::FromBytes(0x0F, 0x29, 0x7C);
const Engine::Color kAccent = Engine::Color::FromBytes(0x7E, 0xF4, 0xB5);

}

TEST_F(ProcessingPageTest, ARecognisedTextShowsSuccessThenOpensTheResultPageAfterTheDelay)
{
    server.Script({ 200, ExtractionBody("Bonjour", 0.9, Json { { "fr", 2 } }) });
    Open();
    EXPECT_EQ(State(), "Loading");
    EXPECT_TRUE(processing->WaitingForGallery->activeSelf());
    // WaitingForGallery shows at the start of a visit and must be gone by this time, while the
    // state below it goes on.
    driver->RunFor(0.7);
    EXPECT_FALSE(processing->WaitingForGallery->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return State() == "Success"; }));
    EXPECT_EQ(processing->detectedText, "Bonjour");
    EXPECT_FALSE(processing->detectedTextFromClipboard);
    EXPECT_FALSE(ResultPageShown());
    // The delay starts with the success state; the extra 0.1 s keeps frame rounding from deciding
    // the result.
    driver->RunFor(processing->delayBeforeShowingResult + 0.1);
    EXPECT_TRUE(ResultPageShown());
    EXPECT_EQ(PageRouter::instance->activePageName, "Screen_Resultat");
    EXPECT_EQ(PageRouter::instance->fromPageName, "");
}

TEST_F(ProcessingPageTest, FailureOffersARetryThatRunsTheSameInputAgain)
{
    // Answers are served in the order scripted: the first run gets the 500 and the retry gets the
    // 200. No picture is set again before Retry, so the page has to reuse its input.
    server.Script({ 500, "{}" });
    server.Script({ 200, ExtractionBody("Second try", 0.9, Json { { "fr", 2 } }) });
    LogCapture log;
    Open();
    ASSERT_TRUE(StepUntil([&] { return State() == "Fail"; }));
    processing->Retry();
    EXPECT_EQ(State(), "Loading");
    ASSERT_TRUE(StepUntil([&] { return State() == "Success"; }));
    EXPECT_EQ(processing->detectedText, "Second try");
    EXPECT_EQ(ExtractionRequests().size(), 2u);
}

TEST_F(ProcessingPageTest, WithoutInternetNothingIsSentAndTheNoConnectionStateShows)
{
    online = false;
    Open();
    EXPECT_EQ(State(), "NoConnection");
    // The state is there as soon as the page opens; the further frames show that no later outcome
    // replaces it.
    Frames(60);
    EXPECT_EQ(State(), "NoConnection");
    EXPECT_TRUE(ExtractionRequests().empty());
}

TEST_F(ProcessingPageTest, AnUnreadableAnswerAndASilentServerBothEndInTheFailState)
{
    // The status is 200 but the JSON stops in the middle, so the failure comes from reading the
    // body.
    server.Script({ 200, "{\"humanized_output_content\": " });
    LogCapture log;
    Open();
    ASSERT_TRUE(StepUntil([&] { return State() == "Fail"; }));

    server.Script({ .neverAnswer = true });
    processing->Retry();
    // The frame count below should start once the retry has reached the server and not while it is
    // still being prepared.
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() >= 2; }));
    // The run's time limit turned into frames, plus 60 to spare. The loop ends early once Fail
    // shows, so the count is only an upper limit for a server that stays silent.
    const int frames = static_cast<int>(Managers::OCRManager::kImageRunBoundSeconds / driver->step()) + 60;
    for (int i = 0; i < frames && State() != "Fail"; ++i)
        driver->Step();
    EXPECT_EQ(State(), "Fail");
}

TEST_F(ProcessingPageTest, OnlyTheFirstOutcomeOfAVisitCountsAndNothingWhileHidden)
{
    // With the server silent, the outcomes in this case are the ones raised by hand.
    server.Script({ .neverAnswer = true });
    Open();
    events->onTextRecognized("first");
    events->onTextError();
    events->onTextRecognized("second");
    EXPECT_EQ(State(), "Success");
    EXPECT_EQ(processing->detectedText, "first");

    // Left during the delay: the result page is not opened behind the reader's back.
    PageRouter::instance->LaunchScreen("Screen_Capture", "");
    EXPECT_FALSE(page->activeSelf());
    // The page is hidden, so this event must change nothing, and "first" is still the text at the
    // end.
    events->onTextRecognized("late");
    driver->RunFor(processing->delayBeforeShowingResult + 0.5);
    EXPECT_FALSE(ResultPageShown());
    EXPECT_EQ(processing->detectedText, "first");
}

TEST_F(ProcessingPageTest, ARunAnEarlierVisitStartedDoesNotDecideTheNextVisit)
{
    // The first image's answer is slow; the reader goes back and returns with another image meanwhile.
    server.Script({ .status = 200, .body = ExtractionBody("first image", 0.9, Json { { "fr", 2 } }), .delay = std::chrono::milliseconds(300) });
    server.Script({ 200, ExtractionBody("second image", 0.9, Json { { "fr", 2 } }) });
    LogCapture log;
    Open();
    // Sent, so the second image is not merged into it.
    ASSERT_TRUE(StepUntil([&] { return ExtractionRequests().size() == 1; }));
    PageRouter::instance->LaunchScreen("Screen_Capture", "");
    // A picture of another size, set while the first request is still open, so the new visit has
    // its own input.
    ocr->SetOCRTextureToProcess(Picture(20, 10));
    Open();
    ASSERT_TRUE(StepUntil([&] { return State() == "Success"; }));
    // The first answer is held back for 300 ms and can arrive during this visit. It must be
    // discarded, or the page would show text from a picture the reader has left.
    EXPECT_EQ(processing->detectedText, "second image");
    EXPECT_EQ(ExtractionRequests().size(), 2u);
}

TEST_F(ProcessingPageTest, TheProgressCirclePacesItselfUpToFull)
{
    server.Script({ .neverAnswer = true });
    Open();
    driver->RunFor(2);
    // Progress follows elapsed time and not the server, which has not answered. The 0.05 allows
    // for time being counted in whole frames.
    EXPECT_NEAR(processing->currentPercent, 2 * processing->percentProgressSpeed, 0.05);
    EXPECT_NEAR(processing->percentImage->fillAmount(), processing->currentPercent, 1e-6);
    // Twelve seconds have now passed in all; the value stops at 1, so the ring cannot overfill.
    driver->RunFor(10);
    EXPECT_FLOAT_EQ(processing->currentPercent, 1.0f);
}

TEST_F(ProcessingPageTest, PastedTextIsMarkedForTheResultPage)
{
    // The service answers "x", but the page must show the pasted words: for pasted text the
    // answer's own text is not what is shown.
    server.Script({ 200, ExtractionBody("x", 1, Json { { "en", 1 } }) });
    Platform::PlatformServices::Clipboard().SetText("Pasted words");
    // Set before opening because the visit reads it. It is false again afterwards, so the next
    // visit is not taken for a paste.
    store->EditAppData("resultFromClipboard", true);
    Open();
    ASSERT_TRUE(StepUntil([&] { return State() == "Success"; }));
    EXPECT_EQ(processing->detectedText, "Pasted words");
    EXPECT_TRUE(processing->detectedTextFromClipboard);
    EXPECT_FALSE(store->GetBoolAppDataValueFromKey("resultFromClipboard"));
}

// Screen 540 x 960: the page's centre is pixel (270, 480); layout units are half pixels.
TEST_F(ProcessingPageTest, ScreenshotsOfTheFourStates)
{
    server.Script({ .neverAnswer = true });
    Open();
    // Long enough for the gallery notice to clear and for the ring to fill visibly.
    driver->RunFor(2);
    Screenshot("loading");
    // Half the ring is filled in primary; the circle sits above the centre, its text below.
    EXPECT_GT(PixelsNear(kPrimary, 480, 640), 500);

    events->onTextRecognized("Bonjour");
    driver->Step();
    Screenshot("success");
    EXPECT_GT(PixelsNear(kAccent, 480, 640), 500);
    EXPECT_GT(PixelsNear(kPrimary, 480, 640), 2000);

    // Only the first outcome of a visit counts, so the page is left and opened again before an
    // error can be shown.
    PageRouter::instance->LaunchScreen("Screen_Capture", "");
    Open();
    events->onTextError();
    // Lets the opening notice go first, so that it does not cover the state being drawn.
    driver->RunFor(0.7);
    Screenshot("fail");
    // The primary retry button below the centre.
    EXPECT_GT(PixelsNear(kPrimary, 480 - 100, 480 - 20), 2000);
    // Searches the whole height: accent belongs to the success picture, and a single pixel of it
    // would mean that state is still drawn.
    EXPECT_EQ(PixelsNear(kAccent, 0, 960), 0);

    PageRouter::instance->LaunchScreen("Screen_Capture", "");
    // Changed while the page is hidden, so the next opening is the one that finds no connection.
    online = false;
    Open();
    driver->RunFor(0.7);
    Screenshot("no-connection");
    // Rows 380 to 459, the same band as in the fail state: this state also has a large primary
    // area below the centre.
    EXPECT_GT(PixelsNear(kPrimary, 480 - 100, 480 - 20), 2000);
    EXPECT_EQ(State(), "NoConnection");
}
