#include "Widgets/ReadingScrollScene.h"

#include "Scripts/Tools/AutoScroller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Engine;
using Corvane::Scripts::Tools::AutoScroller;
using Tests::ReadingScrollScene;

namespace {

// A result page's text in its scroll view (horizontal scrolling off, a marks layer beside the text) and its
// auto-scroller, following speech.
struct Page {
    explicit Page(const std::string& source, float fontSize = 40)
    {
        text = s.AddText(source, fontSize);
        marks = s.AddLayer("Marks", { 800, 100 });
        s.scroll->SetContents({ text->rectTransform(), marks });
        s.scroll->SetHorizontal(false);
        scroller = GameObject::Create("Page")->AddComponent<AutoScroller>();
        scroller->scrollRect = s.scroll;
        scroller->text = text;
        scroller->isPaused = false;
        s.scene.driver.Step(2); // text laid out, content sized
    }

    float position() const { return s.scroll->verticalNormalizedPosition(); }
    void Follow(int word, int frames = 1)
    {
        scroller->SetCurrentReadingIndex(word, false);
        s.scene.driver.Step(frames);
    }

    ReadingScrollScene s;
    TextElement* text = nullptr;
    UI::RectTransform* marks = nullptr;
    AutoScroller* scroller = nullptr;
};

}

TEST(AutoScrollerTest, FollowingALongTextKeepsEveryWordsLineInView)
{
    Page page(ReadingScrollScene::Words(2000));
    ASSERT_GT(page.text->textInfo().lineCount, 150);
    int outOfView = 0, first = -1;
    for (int n = 0; n < 2000; ++n) {
        page.Follow(n, 2);
        if (!page.s.WordInView(*page.text, n)) {
            ++outOfView;
            if (first < 0)
                first = n;
        }
    }
    EXPECT_EQ(outOfView, 0) << "first word out of view: " << first;
    EXPECT_LT(page.position(), 0.05f); // the end of the text shows
    EXPECT_EQ(page.marks->anchoredPosition().y, page.text->rectTransform()->anchoredPosition().y);
}

TEST(AutoScrollerTest, TheTargetKeepsTheReadingLineHighEarlyAndLowLate)
{
    Page page(ReadingScrollScene::Words(100, 1)); // one word a line
    ASSERT_EQ(page.text->textInfo().lineCount, 100);
    struct Case {
        int word;
        bool fromClick;
        float target;
    };
    // The line reached never goes back during a reading; a tap on a word lowers it.
    const std::vector<Case> cases {
        { 10, false, 1 - 0.1f + 0.03f },  // first quarter: three lines above
        { 40, false, 1 - 0.4f },          // second: none
        { 60, false, 1 - 0.6f - 0.03f },  // third: three below
        { 80, false, 1 - 0.8f - 0.06f },  // fourth: six below
        { 10, false, 1 - 0.8f - 0.06f },
        { 10, true, 1 - 0.1f + 0.03f },
    };
    for (const Case& c : cases) {
        page.scroller->SetCurrentReadingIndex(c.word, c.fromClick);
        EXPECT_NEAR(page.scroller->scrollTargetFloat, c.target, 1e-5f) << "word " << c.word;
    }
    EXPECT_NEAR(page.scroller->scrollAmount, 0.001f, 1e-7f); // a tenth of a line

    // The view jumps to a target more than 0.1 away, then creeps on down; a tapped word above is reached by the
    // next jump, 2 s later.
    page.scroller->SetCurrentReadingIndex(80, false);
    page.s.scene.driver.Step();
    EXPECT_NEAR(page.position(), 0.14f - 0.001f, 1e-4f);
    page.scroller->SetCurrentReadingIndex(10, true);
    page.s.scene.driver.Step();
    EXPECT_NEAR(page.position(), 0.139f, 1e-4f); // never creeps up
    page.s.scene.driver.RunFor(2);
    EXPECT_NEAR(page.position(), 0.93f, 1e-4f);
}

TEST(AutoScrollerTest, WordNIsItsLinkAndAMissingWordIsTheLastLink)
{
    // Words split at single spaces: "deux  trois" holds an empty word, and the line break ends a line.
    const std::string source = "<link=\"TTC-0\">un</link> <link=\"TTC-1\">deux</link> <link=\"TTC-2\"></link> "
                               "<link=\"TTC-3\">trois</link>\n<link=\"note\">quatre</link> <link=\"TTC-4\">cinq</link>\n"
                               "<link=\"TTC-5\">six</link>";
    Page page(source);
    ASSERT_EQ(page.text->textInfo().lineCount, 3);
    struct Case {
        int word;
        int line;
    };
    for (const Case& c : { Case { 0, 0 }, Case { 2, 0 }, Case { 3, 0 }, Case { 4, 1 }, Case { 5, 2 }, Case { 6, 2 }, Case { 900, 2 } }) {
        page.scroller->SetCurrentReadingIndex(c.word, true);
        EXPECT_EQ(page.scroller->highestLineNumber, c.line) << "word " << c.word;
    }
}

TEST(AutoScrollerTest, ATextWithoutLinesOrWordsGivesNoTargetAndNoMove)
{
    for (const char* source : { "", "Un texte sans mots suivis\nsur deux lignes" }) {
        SCOPED_TRACE(source);
        Page page(source);
        page.marks->SetSizeDelta({ 800, 3000 }); // something to scroll, from a layer the auto-scroller does not read
        page.s.scroll->SetContents({ page.marks, page.text->rectTransform() });
        page.s.scroll->SetVerticalNormalizedPosition(0.5f);
        page.s.scene.driver.Step();
        page.scroller->SetCurrentReadingIndex(3, false);
        EXPECT_TRUE(std::isfinite(page.scroller->scrollAmount));
        EXPECT_EQ(page.scroller->scrollTargetFloat, 1);
        EXPECT_EQ(page.scroller->highestLineNumber, 0);
        page.s.scene.driver.RunFor(3);
        EXPECT_NEAR(page.position(), 0.5f, 1e-4f);
        EXPECT_TRUE(std::isfinite(page.scroller->scrollTargetFloat));
    }
}

namespace {

// Frames, counted from now, in which the view moved by more than 0.05 in one frame, over 5 s.
std::vector<int> JumpFrames(Page& page)
{
    std::vector<int> jumps;
    float last = page.position();
    for (int frame = 1; frame <= 150; ++frame) {
        page.s.scene.driver.Step();
        if (std::abs(page.position() - last) > 0.05f)
            jumps.push_back(frame);
        last = page.position();
    }
    return jumps;
}

}

TEST(AutoScrollerTest, TheReaderTouchingOrDraggingPausesFollowing)
{
    Page page(ReadingScrollScene::Words(400));
    page.Follow(200, 3);
    ASSERT_TRUE(page.s.WordInView(*page.text, 200));
    const float target = page.scroller->scrollTargetFloat;

    // A finger drags the text down (towards its top) and stays down: the view only follows the finger.
    page.s.scene.Press({ 540, 1400 });
    for (int i = 1; i <= 30; ++i)
        page.s.scene.MoveTo({ 540, 1400 - 30.0f * i });
    ASSERT_TRUE(page.s.scroll->isDragging());
    page.s.scene.driver.Step(10); // the finger rests
    const float held = page.position();
    EXPECT_GT(held, target + 0.3f);
    for (int n = 201; n < 230; ++n)
        page.Follow(n, 2); // speech goes on
    EXPECT_EQ(page.position(), held);
    EXPECT_EQ(page.scroller->scrollTargetFloat, target);
    page.s.scene.Release({ 540, 500 });

    // Released: the view creeps back down, and jumps to the reading line once, 2 s after the scroll ended.
    std::vector<int> jumps = JumpFrames(page);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_GE(jumps[0], 59);
    EXPECT_LE(jumps[0], 62);
    EXPECT_TRUE(page.s.WordInView(*page.text, 229));

    // The wheel up the text, over 10 frames: the jump back waits 2 s from the last turn.
    page.s.scroll->SetScrollSensitivity(120);
    Platform::WindowEvent wheel;
    wheel.type = Platform::WindowEvent::Type::MouseWheel;
    wheel.wheelY = 1;
    page.s.scene.Mouse(Platform::WindowEvent::Type::MouseMove, { 540, 960 });
    for (int i = 0; i < 10; ++i) {
        page.s.scene.window.Inject(wheel);
        page.s.scene.driver.Step();
    }
    EXPECT_GT(page.position(), page.scroller->scrollTargetFloat + 0.3f);
    jumps = JumpFrames(page);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_GE(jumps[0], 59);
    EXPECT_LE(jumps[0], 62);
    EXPECT_TRUE(page.s.WordInView(*page.text, 229));
}

TEST(AutoScrollerTest, ATextLaidOutAnewKeepsTheFollowedWordInView)
{
    struct Case {
        float from, to;
    };
    // Smaller letters bring the word up many lines; larger ones push it down.
    for (const Case& c : { Case { 56, 32 }, Case { 32, 56 } }) {
        SCOPED_TRACE(c.from);
        Page page(ReadingScrollScene::Words(2000), c.from);
        for (int n = 1480; n <= 1500; ++n)
            page.Follow(n);
        page.s.scene.driver.Step(5);
        ASSERT_TRUE(page.s.WordInView(*page.text, 1500));
        const int lines = page.text->textInfo().lineCount;

        page.text->SetFontSize(c.to);
        page.s.scene.driver.Step(3);
        ASSERT_NE(page.text->textInfo().lineCount, lines);
        EXPECT_EQ(page.scroller->lineCount, page.text->textInfo().lineCount);
        EXPECT_TRUE(page.s.WordInView(*page.text, 1500));
        for (int n = 1501; n <= 1520; ++n) {
            page.Follow(n);
            EXPECT_TRUE(page.s.WordInView(*page.text, n)) << "word " << n;
        }
    }
}
