#pragma once
// Desktop notifications through libnotify (the session's notification service over D-Bus). Without a service
// (no session bus, no daemon) nothing is shown and that is logged once per run; a headless run only logs.

#include "Platform/Notifications/IDesktopNotifications.h"
#include "Platform/Process/Presence.h"

#include <string>

namespace Platform {

class LibnotifyNotifications final : public IDesktopNotifications {
public:
    LibnotifyNotifications(std::string appName, Presence presence);
    ~LibnotifyNotifications() override;

    bool Show(const std::string& title, const std::string& body) override;

private:
    void ReportUnavailable(const std::string& why);

    std::string m_appName;
    Presence m_presence = Presence::Desktop;
    bool m_initialised = false;
    bool m_reportedUnavailable = false;
};

}
