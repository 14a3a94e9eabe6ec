/*
 * Appends each title and body to a public list in call order and reports success, so that a test
 * can read them back.
 */
#pragma once
// Test double: keeps every notification shown.

#include "Platform/Notifications/IDesktopNotifications.h"

#include <string>
#include <vector>

namespace Platform {

class MemoryNotifications final : public IDesktopNotifications {
public:
    struct Shown {
        std::string title;
        std::string body;
    };

    bool Show(const std::string& title, const std::string& body) override
    {
        shown.push_back({ title, body });
        return true;
    }

    std::vector<Shown> shown;
};

}
