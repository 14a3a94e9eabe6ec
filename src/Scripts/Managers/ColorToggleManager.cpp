/*
 * Turns the toggle's two live colours into hex digits, saves them with the dark flag, and then has
 * the popup redraw. The same digits identify the theme in use when a toggle goes off, so saving
 * and comparing must share one conversion.
 */
#include "Scripts/Managers/ColorToggleManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Text/TextElement.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Analytics.h"
#include "Scripts/Screens/PopupSettings/PopupSettingsManager.h"
#include "Scripts/Tools/Rendering/HtmlColor.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"


namespace Corvane::Scripts::Managers {

std::string ColorToggleManager::BackgroundDigits() const { return background ? Tools::Rendering::HtmlColor::ToDigits(background->colors().normalColor) : std::string(); }
std::string ColorToggleManager::TextDigits() const { return label ? Tools::Rendering::HtmlColor::ToDigits(label->color()) : std::string(); }

void ColorToggleManager::OnToggle(bool value)
{
    using Tools::Storage::SettingsAccess;
    if (!value) {
        // The theme in use stays shown: a theme is left by choosing another.
        if (background && BackgroundDigits() == SettingsAccess::TryGetString("backgroundColor") && TextDigits() == SettingsAccess::TryGetString("fontColor"))
            background->SetIsOnWithoutNotify(true);
        return;
    }
    // Both references are needed before the first save, so a background is never stored without
    // its text colour.
    if (!background || !label) {
        Engine::Debug::LogError("Colour theme {0}: no {1}, the theme is not saved", gameObject()->name(), background ? "label" : "toggle");
        return;
    }
    const std::string back = BackgroundDigits(), text = TextDigits();
    SettingsAccess::TrySave("backgroundColor", back);
    SettingsAccess::TrySave("fontColor", text);
    SettingsAccess::TrySave("backgroundIsDark", isDark);
    if (auto* analytics = Analytics::instance())
        analytics->SetColorUserProperty(back + "    " + text);
    // The refresh comes after the saves, so that what is read back is the new theme and not the
    // previous one.
    if (auto* settings = popup.get()) {
        settings->RefreshResult();
        settings->RefreshParams(Screens::PopupSettingsManager::ConfusionCells::Keep);
    }
}

}
