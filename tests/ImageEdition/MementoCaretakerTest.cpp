// The undo history: ten states at most, oldest out first, redo emptied by a new state.

#include "Scripts/Tools/ImageEdition/MementoCaretaker.h"

#include <gtest/gtest.h>

namespace {

using Corvane::Scripts::Tools::ImageEdition::ImageMemento;
using Corvane::Scripts::Tools::ImageEdition::MementoCaretaker;

// State n is a 1 x 1 image whose red channel is n.
ImageMemento State(int n)
{
    Engine::Texture2D image(1, 1);
    image.SetPixel32(0, 0, { uint8_t(n), 0, 0, 255 });
    return ImageMemento(image);
}

int Number(const std::optional<ImageMemento>& memento) { return memento ? memento->imageState()->GetPixel32(0, 0).r : -1; }

}

TEST(MementoCaretakerTest, ElevenSavesKeepTheLastTenSoNineUndosReachTheOldestKept)
{
    MementoCaretaker caretaker;
    for (int n = 1; n <= 11; ++n)
        caretaker.SaveState(State(n));
    ASSERT_EQ(caretaker.undoStack.size(), 10u);
    for (int expected = 10; expected >= 2; --expected) {
        ASSERT_TRUE(caretaker.CanUndo());
        EXPECT_EQ(Number(caretaker.Undo()), expected);
    }
    // State 1 is gone: the oldest kept is 2, and a tenth undo is not offered.
    EXPECT_FALSE(caretaker.CanUndo());
    EXPECT_EQ(Number(caretaker.Undo()), 2);
    EXPECT_EQ(caretaker.undoStack.size(), 1u);

    // Redo walks forwards again in order.
    for (int expected = 3; expected <= 11; ++expected)
        EXPECT_EQ(Number(caretaker.Redo()), expected);
    EXPECT_FALSE(caretaker.CanRedo());
    EXPECT_EQ(Number(caretaker.Redo()), -1);
}

TEST(MementoCaretakerTest, ASaveAfterUndoEmptiesRedoAndAnEmptyHistoryGivesNothing)
{
    MementoCaretaker caretaker;
    EXPECT_EQ(Number(caretaker.Undo()), -1);
    caretaker.SaveState(State(1));
    caretaker.SaveState(State(2));
    caretaker.SaveState(State(3));
    EXPECT_EQ(Number(caretaker.Undo()), 2);
    EXPECT_TRUE(caretaker.CanRedo());
    caretaker.SaveState(State(4));
    EXPECT_FALSE(caretaker.CanRedo());
    EXPECT_EQ(Number(caretaker.Undo()), 2);
    EXPECT_EQ(Number(caretaker.Undo()), 1);

    caretaker.ClearHistory();
    EXPECT_FALSE(caretaker.CanUndo());
    EXPECT_FALSE(caretaker.CanRedo());
}

TEST(MementoCaretakerTest, AStateIsACopyThatOutlivesTheImageItWasTakenFromAndTheHistory)
{
    auto image = std::make_shared<Engine::Texture2D>(2, 1);
    image->SetPixel32(0, 0, { 7, 0, 0, 255 });
    MementoCaretaker caretaker;
    caretaker.SaveState(ImageMemento(*image));
    image->SetPixel32(0, 0, { 9, 0, 0, 255 });
    image.reset();
    auto kept = caretaker.Undo()->imageState();
    caretaker.ClearHistory();
    EXPECT_EQ(kept->GetPixel32(0, 0).r, 7);
    EXPECT_EQ(kept->width(), 2);
}
