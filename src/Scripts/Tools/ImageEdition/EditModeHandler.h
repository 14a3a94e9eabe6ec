#pragma once
// The editor's modes, one at a time: Transform (crop frame and rotation slider), Brightness (its slider) and
// Masking (the brush); each mode button opens its mode, or closes it when it is the one open. Opening a mode first
// ends the edit under way: a crop frame moved by more than 2 pixels becomes the new image and an undo state,
// a brush or slider simply closes. It also keeps the undo history of the page.
//
//   modes.OnTransformButtonClick();    // Transform opens, the crop frame shows
//   modes.OnMaskButtonClick();         // the crop is taken, then the brush opens

#include "Engine/Core/Object.h"
#include "Scripts/Tools/ImageEdition/EditionMode.h"
#include "Scripts/Tools/ImageEdition/MementoCaretaker.h"

namespace Corvane::Scripts::Screens {
class ScreenImageEditionManager;
}

namespace Corvane::Scripts::Tools::ImageEdition {

class EditModeUIHandler;
class EditionImageDisplay;
class MaskingHandler;

class EditModeHandler {
public:
    // A crop that keeps the image within this many pixels on both axes is no crop.
    static constexpr int kCropTolerance = 2;

    EditionMode currentEditionMode() const { return m_mode; }

    void OnTransformButtonClick();
    void CloseTransformMode();
    void OnBrightnessButtonClick();
    void CloseBrightnessMode();
    void OnMaskButtonClick();
    void CloseMaskMode();
    void CloseRotationMode();
    void CloseAllModes();
    void EndCurrentEdit();
    void ApplyRotation();

    void SaveMementoState();
    void Undo();
    void Redo();
    bool CanUndo() const { return caretaker.CanUndo(); }
    bool CanRedo() const { return caretaker.CanRedo(); }
    void ClearMementoHistory() { caretaker.ClearHistory(); }
    void ApplyMemento(const ImageMemento& memento);

    EditModeUIHandler* uiHandler = nullptr;
    MaskingHandler* maskingHandler = nullptr;
    Engine::WeakPtr<EditionImageDisplay> imageDisplay;
    Engine::WeakPtr<Screens::ScreenImageEditionManager> page;
    MementoCaretaker caretaker;

private:
    EditionMode m_mode = EditionMode::None;
};

}
