/*
 * Runs a countdown that starts on enabling and restarts at each change of the watched text, so the
 * popup is hidden once the text has been still for the whole delay.
 */
#include "Scripts/UI/DelayActivatorLabel.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Text/TextElement.h"

namespace Corvane::Scripts::Tools {

namespace {
constexpr const char* kHideLabel = "HideLabel";
}

void DelayActivatorLabel::OnEnable()
{
    ScheduleHide();
}

void DelayActivatorLabel::Update()
{
    auto* watched = translationLabel.get();
    if (!watched || watched->text() == lastTranslationLabel)
        return;
    lastTranslationLabel = watched->text();
    // Without the cancel, the earlier countdown would still fire: a change at 2 s moves the hiding
    // from 3 s to 5 s.
    CancelInvoke(kHideLabel);
    ScheduleHide();
}

void DelayActivatorLabel::ScheduleHide()
{
    Engine::WeakPtr<DelayActivatorLabel> self(this);
    Invoke(kHideLabel, kHideDelay, [self] {
        if (self)
            self->HideLabel();
    });
}

void DelayActivatorLabel::HideLabel()
{
    if (auto* label = popupLabel.get())
        label->SetActive(false);
}

}
