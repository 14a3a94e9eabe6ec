#pragma once
// The reading-settings popup of a result page: the page dimmed under a white panel (radius 24) within the margins,
// a header (the display tab, where the language and speech tabs will stand beside it, and the close button), and
// a scroll view of the display controls: the font list (each font's name drawn in that font), the size and the
// three spacing sliders, the gradient buttons, the confusion field with the preset groups, and the colour themes.
// One column on a portrait page, two on a landscape page. Below the top bar, the panel leaves the page's top bar
// in sight (dimmed) and room there for what stands over the page, such as the tutorial's leave button. Every control is at least 132 high and no text is
// below 28. The popup (inactive) carries PopupSettingsManager.
//
//   manager->PopupSettings = BuildPopupSettings(pageRect, PopupColumns::One);

namespace Engine {
class GameObject;
namespace UI {
class RectTransform;
}
}

namespace Scene {

enum class PopupColumns { One, Two };
// Where the panel's top edge lies: a margin below the page's top, or a margin below its top bar.
enum class PopupTop { Margin, BelowTopBar };

Engine::GameObject* BuildPopupSettings(Engine::UI::RectTransform* page, PopupColumns columns, PopupTop top = PopupTop::Margin);

}
