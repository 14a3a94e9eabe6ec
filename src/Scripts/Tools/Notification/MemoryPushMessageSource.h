#pragma once
// Test double: hands out the messages a test queued.

#include "Scripts/Tools/Notification/IPushMessageSource.h"

#include <utility>
#include <vector>

namespace Corvane::Scripts::Tools::Notification {

class MemoryPushMessageSource final : public IPushMessageSource {
public:
    std::vector<PushMessage> TakeMessages() override { return std::exchange(queued, {}); }

    std::vector<PushMessage> queued;
};

}
