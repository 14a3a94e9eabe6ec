#pragma once
// The UI-language page "Screen_Language": one cell per UI language of the tables, rebuilt each time the page is
// shown (RefreshLanguages). Each cell is labelled with the language's own name in that language's font, whatever
// the UI language; the cell of the current UI language is on and drawn as chosen (white frame, #0F337C mark,
// #0F297C label), the others off (#021140 frame, white mark and label). Choosing a cell is the cell's own doing
// (LanguageCellManager): the UI changes language at once and the choice is saved.
//
//     page->AddComponent<ScreenSettingsLanguageManager>()->cellTemplate = makeCell;   // the layout sets the rest
//
// A cell the template makes without a LanguageCellManager is left out. Main thread.

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <functional>

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class RectTransform;
class ToggleGroup;
}

namespace Corvane::Scripts::Screens {

class ScreenSettingsLanguageManager : public Engine::Component {
public:
    void RefreshLanguages();

    Engine::WeakPtr<Engine::UI::RectTransform> languageListRoot;
    // Makes the cell of the index-th language under the root: the toggle on the cell, its first child the frame
    // image with the mark image as its own first child, its second child the label.
    std::function<Engine::GameObject*(Engine::UI::RectTransform* root, int index)> cellTemplate;
    Engine::WeakPtr<Engine::UI::ToggleGroup> languageToggleGroup;

protected:
    void OnEnable() override { RefreshLanguages(); }
};

}
