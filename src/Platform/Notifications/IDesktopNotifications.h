#pragma once
// Notifications shown by the desktop session (a title and a line of text). A session without a notification
// service shows nothing; that is not a failure of the caller. Main thread only.

#include <string>

namespace Platform {

class IDesktopNotifications {
public:
    virtual ~IDesktopNotifications() = default;

    // True when the session took the notification.
    virtual bool Show(const std::string& title, const std::string& body) = 0;
};

}
