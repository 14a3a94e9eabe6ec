/*
 * Runs scripts against a small page built in code and checks what they leave behind: object
 * states, pixels, messages and frame counts. Steps parses the text, a ScriptDriver takes the steps
 * together with the page's UISystem, and RunHeadless plays them on the page's runtime and clock,
 * returning 0 or, after a failed step, 1 with the reason in failure(). The window is 540 x 960 and
 * one of its pixels spans two layout units, so script coordinates and page positions differ by
 * that factor. The last test starts the built program instead.
 */
#include "App/ScriptDriver.h"

#include "Support/FrameDriver.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasUpdateRegistry.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UISystem.h"
#include "Platform/Clipboard/IClipboard.h"
#include "Platform/Services/PlatformServices.h"
#include "Platform/Window/HeadlessWindow.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Engine;
using namespace Engine::UI;

namespace {

const Color kDark = Color::FromBytes(2, 17, 64);
const Color kPrimary = Color::FromBytes(15, 41, 124);
const Color kAccent = Color::FromBytes(126, 244, 181);
const Color kRowA = Color::FromBytes(200, 60, 60);
const Color kRowB = Color::FromBytes(60, 60, 200);

// Closes the panel on the back key and counts frames with two fingers down.
class PageKeys final : public Component {
public:
    WeakPtr<GameObject> panel;
    int twoFingerFrames = 0;
    std::string typed;

protected:
    void Update() override
    {
        // The script step "key back" arrives here as Escape.
        if (Input::GetKeyDown(KeyCode::Escape) && panel)
            panel->SetActive(false);
        if (Input::touchCount() == 2)
            ++twoFingerFrames;
        // Gathered over the frames, so typed text can be compared whole however it was split.
        typed += Input::inputString();
    }
};

// The position counts from the parent's centre, y upwards, unless the anchors are changed
// afterwards. A centre of (200, 800) on the page is window pixel (270 + 100, 480 - 400) = (370,
// 80), which is where a test looks for the panel.
Image* AddImage(RectTransform* parent, const char* name, Vector2 center, Vector2 size, Color color)
{
    auto* rect = RectTransform::Create(name, parent);
    rect->SetAnchoredPosition(center);
    rect->SetSizeDelta(size);
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

// A small page: an open button that shows a panel, a list to drag, a switch that shows a badge.
struct DemoPage {
    DemoPage()
    {
        // The registry outlives a page, so it is reset before new objects are made.
        CanvasUpdateRegistry::Reset();
        auto* canvas = Canvas::Create("Canvas");
        auto* page = AddImage(canvas->rectTransform(), "Page", { 0, 0 }, { 0, 0 }, kDark)->rectTransform();
        page->Stretch();
        keys = page->gameObject()->AddComponent<PageKeys>();

        auto* open = AddImage(page, "Open", { -300, 800 }, { 300, 160 }, kPrimary)->gameObject()->AddComponent<Button>();
        panel = AddImage(page, "Panel", { 200, 800 }, { 400, 160 }, kAccent)->gameObject();
        panel->SetActive(false);
        keys->panel = panel;
        // Held weakly: after the panel is destroyed the listener does nothing.
        WeakPtr<GameObject> weakPanel(panel);
        open->onClick.AddPersistentListener([weakPanel] {
            if (weakPanel)
                weakPanel->SetActive(true);
        });

        auto* view = AddImage(page, "List", { 0, 0 }, { 800, 1000 }, Color::white())->rectTransform();
        view->gameObject()->AddComponent<RectMask2D>();
        content = RectTransform::Create("Content", view);
        // Anchor and pivot at the top edge make the anchored y the distance scrolled: 0 at the
        // start, and at most 2000 - 1000 = 1000 with clamped movement.
        content->SetAnchors({ 0.5f, 1 }, { 0.5f, 1 });
        content->SetPivot({ 0.5f, 1 });
        content->SetSizeDelta({ 800, 2000 });
        for (int i = 0; i < 10; ++i) {
            // Once its anchors are at the top, row i begins 200 * i below the content's top edge:
            // row 5 covers 1000 to 1200. Even rows are kRowA, odd ones kRowB.
            auto* row = AddImage(content, "Row", { 0, -100.0f - 200 * i }, { 800, 200 }, i % 2 ? kRowB : kRowA);
            // Rows let the pointer through, so a press lands on the list's own image, which has
            // the ScrollRect.
            row->SetRaycastTarget(false);
            row->rectTransform()->SetAnchors({ 0.5f, 1 }, { 0.5f, 1 });
        }
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetMovementType(ScrollRect::MovementType::Clamped);

        auto* switchImage = AddImage(page, "Switch", { 0, -750 }, { 240, 120 }, kPrimary);
        auto* toggle = switchImage->gameObject()->AddComponent<Toggle>();
        badge = AddImage(page, "Badge", { 0, -600 }, { 120, 120 }, kAccent)->gameObject();
        badge->SetActive(false);
        WeakPtr<GameObject> weakBadge(badge);
        toggle->onValueChanged.AddPersistentListener([weakBadge](bool on) {
            if (weakBadge)
                weakBadge->SetActive(on);
        });
    }

    // The order matters: ui is built from the driver's runtime and the window, and being declared
    // after them it is also destroyed before them. All three are ready before the constructor's
    // body creates the canvas.
    Tests::FrameDriver driver;
    Platform::HeadlessWindow window { 540, 960 };
    UISystem ui { driver.runtime(), window };
    PageKeys* keys = nullptr;
    GameObject* panel = nullptr;
    GameObject* badge = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

// A script that does not parse fails the test here and yields no steps, so an empty result is not
// dereferenced.
std::vector<App::ScriptDriver::Step> Steps(const std::string& text)
{
    std::string error;
    auto steps = App::ScriptDriver::Parse(text, error);
    EXPECT_TRUE(steps) << error;
    return steps.value_or(std::vector<App::ScriptDriver::Step> {});
}

// The process id keeps test runs going on at the same time from sharing a file.
std::filesystem::path TempFile(const std::string& name) { return std::filesystem::temp_directory_path() / ("quilbo-script-" + std::to_string(::getpid()) + "-" + name); }

}

TEST(ScriptDriverTest, TapsADragAndAScreenshotShowWhatTheScriptDid)
{
    DemoPage page;
    const auto picture = TempFile("demo.png");
    std::filesystem::remove(picture);
    // The drag lifts the finger after 300 window pixels, 600 layout units; the other 400 to the
    // end of the list come from its momentum during the wait. The tap at (270, 855) hits the
    // switch: 480 + 750 / 2 = 855.
    const std::string script = "# open the panel, scroll the list, flip the switch\n"
                               "frames 2\n"
                               "tap Page/Open\n"
                               "expect-active Page/Panel\n"
                               "drag 270 700 270 400 0.5\n"
                               "wait 3\n"
                               "tap 270 855\n"
                               "expect-active Page/Badge\n"
                               "screenshot "
        + picture.string() + "\n"
                             "key back\n"
                             "expect-inactive Page/Panel\n"
                             "quit\n"
                             "expect-active Page/Nothing\n"; // never reached
    App::ScriptDriver driver(Steps(script), page.ui);
    EXPECT_EQ(driver.RunHeadless(page.driver.runtime(), page.driver.clock()), 0) << driver.failure();
    EXPECT_TRUE(driver.finished());

    // The flick carried the list on after the finger lifted, to its bottom end (clamped).
    EXPECT_NEAR(page.content->anchoredPosition().y, 1000, 1e-3f);
    auto shot = Texture2D::LoadPNG(picture.string());
    ASSERT_TRUE(shot);
    // Pixel rows count from the bottom of the texture: y 80 from the top is row 960 - 1 - 80 =
    // 879.
    auto at = [&](int x, int yFromTop) { return shot->GetPixel32(x, shot->height() - 1 - yFromTop); };
    EXPECT_EQ(at(370, 80), kAccent.ToColor32());  // the panel the tap opened
    EXPECT_EQ(at(270, 780), kAccent.ToColor32()); // the badge the switch showed
    EXPECT_EQ(at(20, 20), kDark.ToColor32());
    // The list's top edge (window y 230) now shows row 5 of rows 100 pixels high: a blue one, where row 0 was red.
    EXPECT_EQ(at(270, 235), kRowB.ToColor32());
    // Row 6 starts 100 pixels lower, at y 330, and is even.
    EXPECT_EQ(at(270, 335), kRowA.ToColor32());
    // After a failure the picture stays, to be looked at.
    if (!testing::Test::HasFailure())
        std::filesystem::remove(picture);
}

TEST(ScriptDriverTest, AFalseExpectationStopsTheRunWithAMessage)
{
    DemoPage page;
    App::ScriptDriver driver(Steps("expect-active Page/Panel\nframes 30\n"), page.ui);
    EXPECT_EQ(driver.RunHeadless(page.driver.runtime(), page.driver.clock()), 1);
    EXPECT_EQ(driver.failure(), "script line 1: Page/Panel is inactive, expected active");
    // A low count shows that the 30 frames of the second step did not run.
    EXPECT_LT(Time::frameCount(), 5);

    // A new driver on the same page: a failure belongs to the driver that met it.
    App::ScriptDriver missing(Steps("tap Page/Missing\n"), page.ui);
    EXPECT_EQ(missing.RunHeadless(page.driver.runtime(), page.driver.clock()), 1);
    EXPECT_EQ(missing.failure(), "script line 1: tap: no active UI object at Page/Missing");
}

TEST(ScriptDriverTest, PinchTypingClipboardOrientationAndWaitsTakeTheirFrames)
{
    DemoPage page;
    Platform::PlatformServices::Reset();
    App::ScriptDriver driver(Steps("pinch 270 480 1.5\n"
                                   "type Bonjour à tous\n"
                                   "clipboard Le texte collé\n"
                                   "orientation landscape-right\n"
                                   "wait 0.5\n"),
        page.ui);
    const int before = Time::frameCount();
    EXPECT_EQ(driver.RunHeadless(page.driver.runtime(), page.driver.clock()), 0) << driver.failure();
    EXPECT_EQ(page.keys->twoFingerFrames, 4); // down, moved, still, lifted
    EXPECT_EQ(page.keys->typed, "Bonjour à tous");
    EXPECT_EQ(Platform::PlatformServices::Clipboard().GetText(), "Le texte collé");
    // Landscape swaps the window's sides, so the width is the former height.
    EXPECT_EQ(page.window.Width(), 960);
    EXPECT_EQ(Input::deviceOrientation(), DeviceOrientation::LandscapeRight);
    // The pinch takes 4 frames and the wait 15, half a second at 1/30 s; the three steps between
    // them take the other 2.
    EXPECT_EQ(Time::frameCount() - before, 4 + 1 + 1 + 15);
    Platform::PlatformServices::Reset();
}

TEST(ScriptDriverTest, WaitUntilActiveEndsWhenThePathShowsOrFailsAfterItsTime)
{
    DemoPage page;
    App::ScriptDriver driver(Steps("tap Page/Open\nwait-until-active 2 Page/Panel\nwait-until-active 0.2 Page/Badge\n"), page.ui);
    EXPECT_EQ(driver.RunHeadless(page.driver.runtime(), page.driver.clock()), 1);
    EXPECT_EQ(driver.failure(), "script line 3: Page/Badge did not become active within 0.2 s");
    EXPECT_TRUE(page.panel->activeSelf());
}

TEST(ScriptDriverTest, BadLinesAreRefusedWithTheirNumber)
{
    const std::pair<const char*, const char*> cases[] = {
        { "jump 3", "line 1: unknown step 'jump'" },
        { "frames 2\n\ndrag 1 2 3", "line 3: drag needs X1 Y1 X2 Y2 SECONDS" },
        { "pinch 10 10 -2", "line 1: pinch needs X Y and a positive SCALE" },
        { "key home", "line 1: key is back, backspace or enter" },
        { "orientation upside-down", "line 1: orientation is portrait, landscape-left or landscape-right" },
        { "wait soon", "line 1: wait needs a number of seconds" },
        { "frames 1.5", "line 1: frames needs a whole number" },
        { "tap", "line 1: tap needs a path or X Y" },
        { "screenshot", "line 1: screenshot needs a file name" },
        { "pick", "line 1: pick needs a file or cancel" },
        { "quit now", "line 1: quit takes nothing" },
        { "wait-until-active soon Page/Panel", "line 1: wait-until-active needs SECONDS and a path" },
        { "wait-until-active 3", "line 1: wait-until-active needs SECONDS and a path" },
        { "press-word Page/Text 3", "line 1: press-word needs PATH, a word number and a positive SECONDS" },
        { "press-word Page/Text 2.5 1", "line 1: press-word needs PATH, a word number and a positive SECONDS" },
        { "press-word Page/Text 3 0", "line 1: press-word needs PATH, a word number and a positive SECONDS" },
        { "double-tap-word 4", "line 1: double-tap-word needs PATH and a word number" },
        { "double-tap-word Page/Text -1", "line 1: double-tap-word needs PATH and a word number" },
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(App::ScriptDriver::Parse(text, error)) << text;
        EXPECT_EQ(error, message);
    }
    std::string error;
    auto steps = App::ScriptDriver::Parse("  # comment\n\ntap Screen Capture/Photo Button\ntap 10 20\n"
                                          "press-word My Page/Text 10 1.5\ndouble-tap-word My Page/Text 7\n", error);
    ASSERT_TRUE(steps);
    ASSERT_EQ(steps->size(), 4u);
    EXPECT_EQ((*steps)[2].args, (std::vector<std::string> { "My Page/Text", "10", "1.5" }));
    EXPECT_EQ((*steps)[3].args, (std::vector<std::string> { "My Page/Text", "7" }));
    EXPECT_EQ((*steps)[0].args, std::vector<std::string> { "Screen Capture/Photo Button" });
    EXPECT_EQ((*steps)[0].line, 3);
    EXPECT_EQ((*steps)[1].args.size(), 2u);
    EXPECT_FALSE(App::ScriptDriver::Load("/nonexistent/script.txt", error));
    EXPECT_EQ(error, "cannot read the script /nonexistent/script.txt");
}

TEST(ScriptDriverTest, TheAppRunsAScriptHeadlessAndWritesItsLastFrame)
{
    const auto dir = TempFile("run");
    // Leftovers of an earlier run would let the existence checks pass on old files.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // The temporary streams close at the end of their statements, so both scripts are on disk
        // before the program starts.
        std::ofstream(dir / "ok.txt") << "frames 3\nscreenshot " << (dir / "step.png").string() << "\n";
        std::ofstream(dir / "bad.txt") << "frames 2\nexpect-active No/Such/Page\n";
    }
    // The system libraries' one-time caches are not leaks of ours (as the suite's own run says).
    const std::string quilbo = "LSAN_OPTIONS=suppressions=" + std::string(QUILBO_SOURCE_DIR) + "/tools/lsan.supp " + std::string(QUILBO_BINARY_DIR)
        + "/quilbo --headless --data-dir " + (dir / "data").string();
    // Two pictures from two roads: step.png is written by a step of the script, last.png by the
    // command-line option.
    const std::string ok = quilbo + " --script " + (dir / "ok.txt").string() + " --screenshot " + (dir / "last.png").string() + " > "
        + (dir / "ok.log").string() + " 2>&1";
    EXPECT_EQ(std::system(ok.c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "step.png"));
    auto last = Texture2D::LoadPNG((dir / "last.png").string());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->width(), 540);
    EXPECT_EQ(last->height(), 960);

    const std::string bad = quilbo + " --script " + (dir / "bad.txt").string() + " > " + (dir / "bad.log").string() + " 2>&1";
    const int status = std::system(bad.c_str());
    // On POSIX std::system gives a wait status, not the exit code, so the expected 1 has to be
    // unpacked with these macros.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    std::ifstream log(dir / "bad.log");
    // The extra parentheses round the first iterator keep this from being read as a function
    // declaration.
    const std::string output((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(output.find("script line 2: expect-active: no object at No/Such/Page"), std::string::npos) << output;
    std::filesystem::remove_all(dir);
}
