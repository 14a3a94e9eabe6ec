// The result page's gestures: the pinch changes size and spacing and keeps the pinched word in view; a held press
// or a double tap on a word makes it the start of read-aloud; a press that moves, lifts or starts under the
// settings popup chooses nothing.

#include "Result/ResultFixture.h"

#include "Engine/Input/Input.h"
#include "Engine/UI/ScrollRect.h"
#include "Scripts/Tools/AutoScroller.h"
#include "Scripts/Tools/Speech/AWSPollySpeaker.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"
#include "Scripts/UI/MultiScrollRect.h"

#include <gtest/gtest.h>

using namespace Tests;
using Corvane::Scripts::Tools::Storage::SettingsAccess;
using Type = Platform::WindowEvent::Type;

namespace {

// Joins count words with single spaces, numbered from 0, so Words(3) gives "mot0 mot1 mot2" and
// the digits in a word match the number in its TTC link.
std::string Words(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? " " : "") + std::string("mot") + std::to_string(i);
    return text;
}

// Shows 400 numbered words on the portrait page and turns a word number into a screen point for
// the mouse or the pinch. Tests judge the outcome mostly by the saved start word, read through
// Chosen().
struct ResultGesturesTest : ResultFixture {
    void SetUp() override
    {
        ResultFixture::SetUp();
        // Words carry their links while a speaker can read the text.
        Engine::GameObject::Create("Audio")->AddComponent<Corvane::Scripts::Tools::Speech::AWSPollySpeaker>()->setVoiceCode("fr");
        // The speaker has to exist before the text is shown: without the links, WordCenter finds
        // no word.
        ShowNewText(Words(400));
        driver->Step(2);
    }

    // The screen centre of word n's first character.
    Engine::Vector2 WordCenter(int word) const
    {
        // Looks up the link "TTC-n" and takes the midpoint of two opposite corners of its first
        // character, transformed by the text's rect. The result holds only for the current scroll
        // position and font size, so take it again after either changes. An unknown word fails the
        // test and yields the origin.
        const Engine::TextElement& text = Text();
        const auto& info = text.textInfo();
        for (const auto& link : info.linkInfo) {
            if (link.id == "TTC-" + std::to_string(word)) {
                const auto& c = info.characterInfo[size_t(link.firstCharacterIndex)];
                const auto* rect = text.rectTransform();
                return (rect->TransformPoint(c.bottomLeft) + rect->TransformPoint(c.topRight)) * 0.5f;
            }
        }
        ADD_FAILURE() << "no word " << word;
        return {};
    }

    // The screen y range of the reader's view.
    std::pair<float, float> ViewSpan() const
    {
        auto* view = Engine::UI::RectTransform::Of(Find("Screen_Resultat/ReaderView"));
        const auto r = view->rect();
        // Bottom first, then top; y grows upwards.
        return { view->TransformPoint({ r.x, r.y }).y, view->TransformPoint({ r.x, r.y + r.height }).y };
    }

    // Leaves the button down after one frame. The caller sets the length of the hold with RunFor
    // and must end it with Lift.
    void Press(Engine::Vector2 at)
    {
        Mouse(Type::MouseMove, at);
        Mouse(Type::MouseDown, at);
        driver->Step();
    }
    void Lift(Engine::Vector2 at)
    {
        Mouse(Type::MouseUp, at);
        driver->Step();
    }
    // -1 stands for no chosen word, also when nothing is stored.
    int Chosen() const { return SettingsAccess::TryGetInt("wordSelectedForAudio", -1); }
};

}

TEST_F(ResultGesturesTest, APinchStepChangesSizeAndSpacingWithinTheirBoundsAndSavesThem)
{
    struct Case {
        float size, spacing, increment;
        int newSize, newSpacing;
    };
    // An increment of 250 adds 10 to the size and 5 to the spacing, -250 takes as much away, and
    // 24 is too small to change either. The second and third cases hit the bounds: 55 + 10 stops
    // at 60, 98 + 5 at 100, 20 - 10 at 15 and 3 - 5 at 0.
    for (const Case& c : { Case { 30, 50, 250, 40, 55 }, Case { 55, 98, 250, 60, 100 }, Case { 20, 3, -250, 15, 0 },
             Case { 30, 50, 24, 30, 50 } }) {
        SCOPED_TRACE(std::to_string(c.size) + " " + std::to_string(c.increment));
        Text().SetFontSize(c.size);
        Text().SetCharacterSpacing(c.spacing);
        Vars().fontSizeParam = c.size;
        Vars().letterSpacingParam = c.spacing;
        portrait->SetFontSizeSettings(c.increment);
        EXPECT_EQ(Text().fontSize(), float(c.newSize));
        EXPECT_EQ(Text().characterSpacing(), float(c.newSpacing));
        // The last case keeps size 30 while the setting still holds 15 from the case before, so
        // the saved value is compared only after a change.
        if (c.newSize != int(c.size))
            EXPECT_EQ(SettingsAccess::TryGetInt("fontSize"), c.newSize);
    }
}

TEST_F(ResultGesturesTest, APinchEnlargesTheTextAndKeepsThePinchedWordInView)
{
    auto* scroll = portrait->scrollRectReader.get();
    // Starting halfway down leaves text above and below the view, so the enlarged text could push
    // the word out on either side.
    scroll->SetVerticalNormalizedPosition(0.5f);
    driver->Step(2);
    const auto [bottom, top] = ViewSpan();
    // The word nearest the view's middle.
    int word = -1;
    // Word centres move down the screen as numbers rise, so the first one below the middle is on
    // the line nearest to it.
    for (int w = 0; w < 400 && word < 0; ++w) {
        if (WordCenter(w).y < (bottom + top) / 2)
            word = w;
    }
    ASSERT_GE(word, 0);
    const float sizeBefore = Text().fontSize();
    ui->input().StartPinch(WordCenter(word), 2.0f);
    bool zoomed = false;
    for (int frame = 0; frame < 6; ++frame) {
        driver->Step();
        // Remembers that zooming was seen in at least one frame; otherwise the checks below could
        // be skipped in all six and still pass.
        zoomed = zoomed || portrait->isZooming;
        if (portrait->isZooming) {
            EXPECT_EQ(portrait->wordIndexToZoomOn, word);
            EXPECT_FALSE(scroll->enabled());
        }
    }
    driver->Step(2);
    EXPECT_TRUE(zoomed);
    EXPECT_FALSE(portrait->isZooming);
    EXPECT_TRUE(scroll->enabled());
    EXPECT_GT(Text().fontSize(), sizeBefore + 5);
    // Measured afresh, because the larger font has moved the word.
    const float y = WordCenter(word).y;
    EXPECT_GT(y, bottom);
    EXPECT_LT(y, top);
    EXPECT_EQ(Chosen(), -1) << "a pinch chooses no word";
}

TEST_F(ResultGesturesTest, APressHeldASecondOnAWordChoosesItAndADoubleTapAtOnce)
{
    const Engine::Vector2 tenth = WordCenter(10);
    Press(tenth);
    driver->RunFor(0.5);
    EXPECT_EQ(Chosen(), -1);
    // Brings the hold to about 1.1 seconds, past the one-second mark that the first 0.5 stayed
    // under.
    driver->RunFor(0.6);
    EXPECT_EQ(Chosen(), 10);
    EXPECT_EQ(portrait->wordSelectedForAudio, 10);
    EXPECT_EQ(portrait->autoScroller->currentReadingIndex, 10);
    Lift(tenth);

    const Engine::Vector2 fifth = WordCenter(5);
    // A pause between the long press and the taps, so that they count as separate gestures.
    driver->RunFor(1.0);
    TapAt(fifth);
    // The second tap is still down when the choice is checked, one frame after it began.
    Press(fifth);
    EXPECT_EQ(Chosen(), 5) << "the second tap chooses without waiting";
    Lift(fifth);
}

TEST_F(ResultGesturesTest, APressThatMovesBy50PixelsOfSignedSumIsCancelled)
{
    struct Case {
        Engine::Vector2 move;
        bool chosen;
    };
    // The sum of the two moves counts: +40 and -40 make 0.
    for (const Case& c : { Case { { 40, -40 }, true }, Case { { -30, -30 }, false }, Case { { 30, 30 }, false }, Case { { 20, 20 }, true } }) {
        // The sums are 0, -60, 60 and 40: only those reaching 50 in either direction cancel the
        // press.
        SCOPED_TRACE(std::to_string(c.move.x) + ", " + std::to_string(c.move.y));
        // Clears word 12 chosen by an earlier case, which would otherwise hide a cancelled press.
        portrait->ResetReadingIndexes();
        const Engine::Vector2 at = WordCenter(12);
        Press(at);
        Mouse(Type::MouseMove, at + c.move);
        driver->RunFor(1.2);
        EXPECT_EQ(Chosen(), c.chosen ? 12 : -1);
        Lift(at + c.move);
    }
}

TEST_F(ResultGesturesTest, APressOutsideTheWordsOrAfterALiftUnderTheSettingsPopupChoosesNothing)
{
    // Below the text's last line: no link there.
    const auto [bottom, top] = ViewSpan();
    portrait->scrollRectReader->SetVerticalNormalizedPosition(0);
    driver->Step(2);
    Press({ 20, bottom + 10 });
    driver->RunFor(1.2);
    EXPECT_EQ(Chosen(), -1);
    Lift({ 20, bottom + 10 });

    // Back to the top, where word 3 is in view.
    portrait->scrollRectReader->SetVerticalNormalizedPosition(1);
    driver->Step(2);
    // A short press on a word, lifted; then a press held while the settings popup is open.
    const Engine::Vector2 word = WordCenter(3);
    Press(word);
    Lift(word);
    portrait->OpenSettingsPopup();
    // Long enough for the lifted press to have counted, had the lift not ended it.
    driver->RunFor(1.0);
    // At the same place: only the lift and the popup keep the old press from counting.
    Press(word);
    driver->RunFor(1.5);
    EXPECT_EQ(Chosen(), -1);
    Lift(word);
    portrait->CloseSettingsPopup();
}

TEST_F(ResultGesturesTest, OnlyAWellFormedWordLinkNamesAWord)
{
    Engine::TextElement& text = Text();
    text.SetText("<link=\"TTC-12\">a</link> <link=\"TTC-\">b</link> <link=\"XY-3\">c</link> <link=\"TTC-3a\">d</link> <link=\"TTC--4\">e</link>");
    text.ForceMeshUpdate();
    ASSERT_EQ(text.textInfo().linkInfo.size(), 5u);
    // Only the first link has the prefix followed by digits alone; a missing number, another
    // prefix, a trailing letter and a negative number each give -1.
    const int expected[] = { 12, -1, -1, -1, -1 };
    for (int link = 0; link < 5; ++link)
        EXPECT_EQ(ScreenResultatManager::WordNumberOfLink(text, link), expected[link]) << text.textInfo().linkInfo[size_t(link)].id;
    // Five links have indexes 0 to 4, so 5 is just past the end; -1 is what FindClosestLink
    // returns when there is none.
    EXPECT_EQ(ScreenResultatManager::WordNumberOfLink(text, 5), -1);
    EXPECT_EQ(ScreenResultatManager::WordNumberOfLink(text, -1), -1);
    // A malformed link under a press chooses nothing.
    portrait->linkIndex = 1;
    portrait->HandleClickToText();
    EXPECT_EQ(Chosen(), -1);
}

TEST_F(ResultGesturesTest, TheClosestLinkIsTheOneWithTheNearestCharacter)
{
    const Engine::Vector2 word = WordCenter(7);
    // A point slightly off the character's centre still resolves to word 7.
    const int link = ScreenResultatManager::FindClosestLink(Text(), word + Engine::Vector2 { 0, 3 });
    EXPECT_EQ(ScreenResultatManager::WordNumberOfLink(Text(), link), 7);
    Text().SetText("no links here");
    Text().ForceMeshUpdate();
    EXPECT_EQ(ScreenResultatManager::FindClosestLink(Text(), word), -1);
}
