/*
 * Polls the slider, turns its value into a level name and writes that to the label only when it
 * differs from the text shown.
 */
#include "Scripts/Tools/CloudService/AI/SimplificationLevelSlierValueToText.h"

#include "Engine/Text/TextElement.h"
#include "Engine/UI/Slider.h"
#include "Scripts/Tools/Translation/LanguageManager.h"


namespace Corvane::Scripts::Tools::CloudService::AI {

std::string SimplificationLevelSlierValueToText::GetTextFromValue(int value)
{
    using Translation::LanguageManager;
    switch (value) {
    case 0:
        return LanguageManager::GetText("Reorder");
    case 1:
        return LanguageManager::GetText("Clear language");
    case 2:
        return LanguageManager::GetText("Accessible language");
    case 3:
        return LanguageManager::GetText("Simplified language");
    default:
        return "Normal";
    }
}

void SimplificationLevelSlierValueToText::Awake()
{
    // An element assigned beforehand is kept; the lookup only fills a gap.
    if (!text)
        text = GetComponent<Engine::TextElement>();
}

void SimplificationLevelSlierValueToText::Update()
{
    if (!slider || !text)
        return;
    // The cast drops the fraction, so 2.9 still names level 2. The name is looked up again each
    // frame, so a changed translation shows even while the slider rests.
    const std::string wanted = GetTextFromValue(static_cast<int>(slider->value()));
    if (text->text() != wanted)
        text->SetText(wanted);
}

}
