#pragma once
// The guided tutorial's steps, in the order they run: 0 to 2 on the capture page, 3 to 18 on the result page and
// its settings popup. FreeUse is the last one and stays once reached.

namespace Corvane::Scripts::Screens {

enum class TutorialState {
    WelcomeMessage,
    AskForCameraPermission,
    ShowImportAndPictureButtons,
    ShowScreenResult,
    InviteToClickOnFontDropDown,
    InviteToClickOnFontChoice,
    InviteToSlideFontSize,
    ConfusionPresetChange,
    ValidateSettings,
    AskForContinue,
    ShowAudio,
    ShowAudioSettings,
    ShowLongPressAudioStart,
    ShowTranslation,
    ShowTranslationSettings,
    DownloadResults,
    ShowRotation,
    ShowBackButton,
    FreeUse,
};

inline constexpr int kTutorialStateCount = int(TutorialState::FreeUse) + 1;

}
