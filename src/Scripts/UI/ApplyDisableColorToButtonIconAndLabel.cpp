/*
 * Polls the button in Update and recolours the icon and label only when the icon's colour differs
 * from the one the button's state calls for. The original colours are captured once, in Awake, so
 * they must be in place by then. Without a button or an icon, nothing is recoloured.
 */
#include "Scripts/UI/ApplyDisableColorToButtonIconAndLabel.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"

namespace Corvane::Scripts::UI {

void ApplyDisableColorToButtonIconAndLabel::Awake()
{
    sourceButton = GetComponent<Engine::UI::Button>();
    // The label is looked for under the icon, so a button without an icon child has no label
    // either.
    if (auto* icon = gameObject()->FindChild("icon")) {
        image = icon->GetComponent<Engine::UI::Image>();
        if (auto* labelObject = icon->FindChild("Label"))
            label = labelObject->GetComponent<Engine::UI::Graphic>();
    }
    if (image)
        originalIconColor = image->color();
    if (label)
        originalTextColor = label->color();
}

void ApplyDisableColorToButtonIconAndLabel::Update()
{
    auto* button = sourceButton.get();
    auto* icon = image.get();
    if (!button || !icon)
        return;
    if (!button->IsInteractable()) {
        const Engine::Color disabled = button->colors().disabledColor;
        // The icon's colour stands for both parts: the label is changed just when the icon is.
        if (icon->color() != disabled) {
            icon->SetColor(disabled);
            if (label)
                label->SetColor(disabled);
        }
    } else if (icon->color() != originalIconColor) {
        icon->SetColor(originalIconColor);
        if (label)
            label->SetColor(originalTextColor);
    }
}

}
