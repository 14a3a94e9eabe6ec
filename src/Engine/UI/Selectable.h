#pragma once
// Base of the widgets a finger can use. It is interactable when its own flag is on and every canvas group above it
// allows interaction; the event system sends no pointer events to one that is not (so a press it held is let go).
// Its target graphic shows the state
// through the colour set (normal, pressed, selected, disabled), by a fade of the graphic's renderer colour.
// State follows pointer events at once and canvas-group changes at the next canvas update.

#include "Engine/UI/ColorBlock.h"
#include "Engine/UI/IEventSystemHandlers.h"
#include "Engine/UI/UIBehaviour.h"

namespace Engine::UI {

class Graphic;

class Selectable : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler, public ISelectHandler, public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Pressed, Selected, Disabled };

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool value);
    // Own flag and canvas groups.
    bool IsInteractable() const;
    const ColorBlock& colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors);
    Transition transition() const { return m_transition; }
    void SetTransition(Transition transition);
    Graphic* targetGraphic() const { return m_targetGraphic.get(); }
    void SetTargetGraphic(Graphic* graphic);
    SelectionState currentSelectionState() const;

    // Re-evaluates every widget's state (canvas groups may have changed); the canvas update calls it.
    static void RefreshAllStates();
    // Forgets every widget (registered with StaticStores: scene reload, teardown).
    static void ResetRegistry();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // A widget whose target graphic and states changed calls this.
    void EvaluateAndTransition(bool instant);
    bool isPointerDown() const { return m_pointerDown; }

private:
    bool m_interactable = true;
    ColorBlock m_colors;
    Transition m_transition = Transition::ColorTint;
    WeakPtr<Graphic> m_targetGraphic;
    bool m_pointerDown = false;
    bool m_selected = false;
    int m_shownState = -1;
};

}
