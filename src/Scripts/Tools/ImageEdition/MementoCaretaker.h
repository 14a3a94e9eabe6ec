#pragma once
// The edition's undo history: `undoStack` (its top is the last saved state) and `redoStack`, at most
// MAX_MEMENTO_COUNT saved states. A new state empties the redo stack; past the cap the oldest state goes. With the
// first state saved when the editor opens, at most MAX_MEMENTO_COUNT - 1 steps can be undone. The stacks own their
// copies and let them go as soon as they leave the history.
//
//   caretaker.SaveState(ImageMemento(*shown));
//   if (caretaker.CanUndo())
//       Show(caretaker.Undo()->imageState());

#include "Scripts/Tools/ImageEdition/ImageMemento.h"

#include <deque>
#include <optional>

namespace Corvane::Scripts::Tools::ImageEdition {

class MementoCaretaker {
public:
    static constexpr int MAX_MEMENTO_COUNT = 10;

    void SaveState(ImageMemento memento);
    // The state to show after one step back: the new top; the only state itself when there is one; none when empty.
    std::optional<ImageMemento> Undo();
    std::optional<ImageMemento> Redo();
    bool CanUndo() const { return undoStack.size() > 1; }
    bool CanRedo() const { return !redoStack.empty(); }
    void ClearHistory();
    void ClearRedoStack() { redoStack.clear(); }
    void RemoveOldestMemento();

    // Bottom first; back() is the top.
    std::deque<ImageMemento> undoStack;
    std::deque<ImageMemento> redoStack;
};

}
