#pragma once

#include "Engine/Core/Component.h"

namespace Corvane::Scripts::Managers {

// Runs recognition of the captured image or pasted text.
class OCRManager : public Engine::Component {
public:
    static inline Engine::StaticInstance<OCRManager> instance;

    void CleanPreview() { ++previewCleanings; }

    int previewCleanings = 0;

protected:
    void Awake() override { instance.Set(this); }
};

}
