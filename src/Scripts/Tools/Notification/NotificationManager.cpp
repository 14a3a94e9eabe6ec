/*
 * Polls a message source and acts on what it hands out. InitializePushOnConnectivity starts a
 * coroutine that adds the message handler after a bounded wait, and until then Update reads
 * nothing. After that Update calls ReadMessages at intervals, which gives each message to the
 * handlers, and OnMessageReceived shows it and follows its redirect.
 */
#include "Scripts/Tools/Notification/NotificationManager.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Platform/Folders/IFolders.h"
#include "Platform/Links/ILinkOpener.h"
#include "Platform/Notifications/IDesktopNotifications.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/Notification/InboxMessageSource.h"
#include "Scripts/Tools/Notification/SecureWebLink.h"
#include "Scripts/Tools/Ratings/StorePage.h"
#include "Scripts/Tools/Storage/SettingsAccess.h"

namespace Corvane::Scripts::Tools::Notification {

namespace {

constexpr int kReadinessReads = 3;
constexpr double kReadinessInterval = 1.0;

std::string Trimmed(const std::string& text)
{
    // For " Store " the first kept position is 1 and the last is 5, so the length is 5 - 1 + 1 = 5
    // and "Store" remains.
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}

NotificationManager::NotificationManager() = default;
NotificationManager::~NotificationManager() = default;

void NotificationManager::SetMessageSource(std::unique_ptr<IPushMessageSource> source) { m_source = std::move(source); }

void NotificationManager::Start()
{
    // A source set before the start is kept, and the inbox folder is then not even created.
    if (!m_source)
        m_source = std::make_unique<InboxMessageSource>(Platform::PlatformServices::Folders().DataFolder() / "inbox");
}

void NotificationManager::InitializePushOnConnectivity()
{
    // The desktop has no notification permission to ask for and no channel to register.
    isRegistered = true;
    ++pushInitializations;
    // A wait still running from an earlier connection is stopped, so two of them never run side by
    // side.
    m_waitForPushService.Stop();
    m_waitForPushService = StartCoroutine(WaitForPushService());
}

Engine::Routine NotificationManager::WaitForPushService()
{
    isNotificationManager = false;
    // The setting is read after one, two and three seconds, and the loop ends early once it is
    // true. The handler is added below even if it never becomes true.
    for (int read = 0; read < kReadinessReads && !isNotificationManager; ++read) {
        co_await Engine::WaitForSeconds(kReadinessInterval);
        isNotificationManager = Storage::SettingsAccess::TryGetBool("isAnalyticsReady");
    }
    // Once per run: a handler added at every reconnection would act on one message as many times.
    if (!m_handlerAdded) {
        m_handlerAdded = true;
        Engine::WeakPtr<NotificationManager> self(this);
        m_messageHandlers.push_back([self](const PushMessage& message) {
            if (self)
                self->OnMessageReceived(message);
        });
        m_nextRead = Engine::Time::realtimeSinceStartupAsDouble();
    }
}

void NotificationManager::Update()
{
    // Messages stay in the source until a handler exists. The source hands each one out once, so
    // reading earlier would lose them.
    if (m_messageHandlers.empty() || !m_source || Engine::Time::realtimeSinceStartupAsDouble() < m_nextRead)
        return;
    // The next read is counted from now, so a long pause is followed by one read and not by a
    // burst of overdue ones.
    m_nextRead = Engine::Time::realtimeSinceStartupAsDouble() + kReadInterval;
    ReadMessages();
}

void NotificationManager::ReadMessages()
{
    for (const PushMessage& message : m_source->TakeMessages())
        for (const auto& handler : m_messageHandlers)
            static_cast<void>(Engine::Debug::Guarded([&] { handler(message); }, [&](std::string_view error) {
                Engine::Debug::LogError("Push message on {0} (NotificationManager, OnMessageReceived) failed: {1}", gameObject()->GetPath(), error);
            }));
}

void NotificationManager::OnMessageReceived(const PushMessage& message)
{
    // A message with neither title nor body shows no notification, but its redirect is still
    // followed.
    if (!message.title.empty() || !message.body.empty())
        Platform::PlatformServices::Notifications().Show(message.title, message.body);
    auto redirect = message.data.find("Redirect");
    if (redirect == message.data.end())
        return;
    const std::string target = Trimmed(redirect->second);
    if (target.empty())
        return;
    // The match is exact: "store" in lower case goes on to the link test and is refused there.
    if (target == "Store") {
        static_cast<void>(Ratings::StorePage::Open());
    } else if (SecureWebLink::IsSecureWebLink(target)) {
        Platform::PlatformServices::LinkOpener().Open(target);
    } else {
        // The value came from outside: it is not written to the log.
        Engine::Debug::LogWarning("Push message: its Redirect is neither \"Store\" nor a secure web link; nothing opened");
    }
}

}
