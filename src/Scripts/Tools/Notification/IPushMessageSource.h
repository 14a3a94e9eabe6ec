#pragma once
// Where push messages come from. The desktop has no push service: InboxMessageSource reads the files dropped into
// the data folder's inbox; tests use MemoryPushMessageSource. Main thread only.

#include "Scripts/Tools/Notification/PushMessage.h"

#include <vector>

namespace Corvane::Scripts::Tools::Notification {

class IPushMessageSource {
public:
    virtual ~IPushMessageSource() = default;

    // The messages that arrived since the last call, oldest first; each is handed out once.
    virtual std::vector<PushMessage> TakeMessages() = 0;
};

}
