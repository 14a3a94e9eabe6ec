#pragma once

#include "Engine/Core/Component.h"

namespace Corvane::Scripts::Audio {

// Routes the volume keys to media playback. A desktop's volume keys already drive the media stream: nothing to do.
class AudioManager : public Engine::Component {
public:
    static inline Engine::StaticInstance<AudioManager> instance;

protected:
    void Awake() override { instance.Set(this); }
};

}
