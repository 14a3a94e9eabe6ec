/*
 * Shows notifications through libnotify, which is started by the first Show outside a headless run
 * and shut down by the destructor only if it started. Failures come back as false, and the log
 * mentions the first one alone, so repeated calls do not fill it.
 */
#include "Platform/Notifications/LibnotifyNotifications.h"

#include "Platform/Log/LogSink.h"

#include <libnotify/notify.h>

namespace Platform {

LibnotifyNotifications::LibnotifyNotifications(std::string appName, Presence presence)
    : m_appName(std::move(appName))
    , m_presence(presence)
{
}

LibnotifyNotifications::~LibnotifyNotifications()
{
    if (m_initialised)
        notify_uninit();
}

void LibnotifyNotifications::ReportUnavailable(const std::string& why)
{
    if (m_reportedUnavailable)
        return;
    m_reportedUnavailable = true;
    LogSink::Write(LogLevel::Info, "Notifications: this session shows none (" + why + ")");
}

bool LibnotifyNotifications::Show(const std::string& title, const std::string& body)
{
    if (m_presence == Presence::Headless) {
        LogSink::Write(LogLevel::Info, "Notification (headless): " + title + " - " + body);
        return false;
    }
    if (!m_initialised) {
        // After a failed start the flag stays false, so the next Show tries again.
        m_initialised = notify_init(m_appName.c_str());
        if (!m_initialised) {
            ReportUnavailable("libnotify could not start");
            return false;
        }
    }
    NotifyNotification* notification = notify_notification_new(title.c_str(), body.c_str(), nullptr);
    GError* error = nullptr;
    const bool shown = notify_notification_show(notification, &error);
    // The error may be null or lack a message, so a general reason stands in for it.
    if (!shown)
        ReportUnavailable(error && error->message ? error->message : "no notification service");
    if (error)
        g_error_free(error);
    // Gives up the reference that notify_notification_new returned, whether or not the
    // notification was shown.
    g_object_unref(G_OBJECT(notification));
    return shown;
}

}
