/*
 * Shows a letter group in the label and, on a click, reads it back from there to add it to or
 * remove it from the app's groups, so the displayed text is also the cell's data.
 */
#include "Scripts/UI/ConfusionCellManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Text/TextElement.h"
#include "Scripts/Managers/AppManager.h"
#include "Scripts/Screens/PopupSettings/PopupSettingsManager.h"
#include "Scripts/Tools/Editor/FontLoader.h"

namespace Corvane::Scripts::UI {

void ConfusionCellManager::SetText(const std::string& text)
{
    auto* element = label.get();
    if (!element)
        return;
    // Without a font loader the text is still set, in the label's present font.
    if (auto* fonts = Tools::Editor::FontLoader::instance.get(); fonts && element->font() != fonts->defaultFontAsset)
        element->SetFont(fonts->defaultFontAsset);
    element->SetText(text);
}

void ConfusionCellManager::OnClick(bool isOn)
{
    auto* app = Managers::AppManager::instance.get();
    if (!app || !label) {
        Engine::Debug::LogError("Confusion cell {0}: {1}", gameObject()->name(), app ? "no label" : "no app manager, the group is not changed");
        return;
    }
    const std::string group = label->text();
    if (isOn)
        app->AddConfusion(group);
    else
        app->RemoveConfusion(group);
    // The groups are changed first, so that both refreshes work from the new set; Keep asks for
    // the cells to stay, as this one is still handling its click.
    if (auto* popup = manager.get()) {
        popup->RefreshParams(Screens::PopupSettingsManager::ConfusionCells::Keep);
        popup->RefreshResult();
    }
}

}
