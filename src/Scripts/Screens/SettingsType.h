#pragma once
// A sub-screen of the result page's reading-settings popup, as the tutorial names it, and its index in the popup's
// PopupSettingScreenRouter::popupSettingScreens.

namespace Corvane::Scripts::Screens {

enum class SettingsType { Personnalisation, Translation, Audio, None };

// Font, size and confusion settings: 1 (None too); speech: 2; translation: 3.
constexpr int SettingsScreenIndex(SettingsType type)
{
    switch (type) {
    case SettingsType::Audio:
        return 2;
    case SettingsType::Translation:
        return 3;
    case SettingsType::Personnalisation:
    case SettingsType::None:
        break;
    }
    return 1;
}

}
