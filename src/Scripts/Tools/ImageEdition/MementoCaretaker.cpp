/*
 * Keeps image states on two stacks: saving pushes onto the undo stack, Undo moves its top to the
 * redo stack and Redo moves it back, both returning a copy of the new top.
 */
#include "Scripts/Tools/ImageEdition/MementoCaretaker.h"

namespace Corvane::Scripts::Tools::ImageEdition {

void MementoCaretaker::SaveState(ImageMemento memento)
{
    undoStack.push_back(std::move(memento));
    ClearRedoStack();
    if (undoStack.size() > size_t(MAX_MEMENTO_COUNT))
        RemoveOldestMemento();
}

std::optional<ImageMemento> MementoCaretaker::Undo()
{
    if (undoStack.empty())
        return std::nullopt;
    if (undoStack.size() == 1)
        return undoStack.back();
    redoStack.push_back(std::move(undoStack.back()));
    undoStack.pop_back();
    return undoStack.back();
}

std::optional<ImageMemento> MementoCaretaker::Redo()
{
    if (redoStack.empty())
        return std::nullopt;
    // No cap check is needed: these states came off the undo stack, and saving empties the redo
    // stack.
    undoStack.push_back(std::move(redoStack.back()));
    redoStack.pop_back();
    return undoStack.back();
}

void MementoCaretaker::ClearHistory()
{
    undoStack.clear();
    redoStack.clear();
}

void MementoCaretaker::RemoveOldestMemento()
{
    if (!undoStack.empty())
        undoStack.pop_front();
}

}
