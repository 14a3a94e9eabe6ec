/*
 * Polls the slider once a frame and shows the translated name of its value on the text found in
 * Awake, with nothing done while either is missing.
 */
#include "Scripts/UI/VoiceSpeedSliderValueToText.h"

#include "Engine/Text/TextElement.h"
#include "Engine/UI/Slider.h"
#include "Scripts/Tools/Translation/LanguageManager.h"

namespace Corvane::Scripts::UI {

using Tools::Translation::LanguageManager;

void VoiceSpeedSliderValueToText::Awake()
{
    text = GetComponent<Engine::TextElement>();
}

void VoiceSpeedSliderValueToText::Update()
{
    if (!slider || !text)
        return;
    // The cast drops the fraction: 2.9 is shown as 2, "Slow".
    const std::string shown = GetTextFromValue(static_cast<int>(slider->value()));
    // Compared first, so an unchanged label is not set again each frame.
    if (text->text() != shown)
        text->SetText(shown);
}

std::string VoiceSpeedSliderValueToText::GetTextFromValue(int value)
{
    const char* key = nullptr;
    switch (value) {
    case 1: key = "Very slow"; break;
    case 2: key = "Slow"; break;
    case 3: key = "Normal"; break;
    case 4: key = "Fast"; break;
    case 5: key = "Very fast"; break;
    default: return "Normal";
    }
    return LanguageManager::GetText(key, text.get());
}

}
