#pragma once

#include "Engine/Core/Component.h"

namespace Corvane::Scripts::Audio {

// Refreshes the audio configuration every 0.5 s of real time; the refresh has nothing to do on this platform.
class AudioSessionSetter : public Engine::Component {
public:
    int refreshCount = 0;

protected:
    void Awake() override { static_cast<void>(StartCoroutine(Refresh())); }

private:
    Engine::Routine Refresh()
    {
        for (;;) {
            co_await Engine::WaitForSecondsRealtime { 0.5 };
            ++refreshCount;
        }
    }
};

}
