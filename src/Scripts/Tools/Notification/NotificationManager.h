#pragma once

#include "Engine/Core/Component.h"

namespace Corvane::Scripts::Tools::Notification {

// Push messages and local notifications; sits on the object of the reachability watcher.
class NotificationManager : public Engine::Component {
public:
    void InitializePushOnConnectivity() { ++pushInitializations; }

    int pushInitializations = 0;
};

}
