#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/StaticStores.h"

#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::Media {

// Receives images and PDF files handed to the app (on a desktop: the command line's file arguments).
class MediaReceiver : public Engine::Component {
public:
    static inline Engine::StaticInstance<MediaReceiver> instance;
    static inline std::vector<std::string> pendingFiles;

    void Init() { instance.Set(this); initialized = true; }

    bool initialized = false;

    // Drops the files not taken yet (scene reload, teardown, between tests).
    static void Reset() { pendingFiles.clear(); }

private:
    static inline const bool s_resetRegistered = Engine::StaticStores::Register(&Reset);
};

}
