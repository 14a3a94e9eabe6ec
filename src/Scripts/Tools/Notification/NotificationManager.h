#pragma once
// Push messages, on the object of the reachability watcher. InitializePushOnConnectivity() (called when the
// network comes, and again after every outage) waits up to three seconds for the analytics client, then adds the
// message handler to the push client, once per run, so one message is acted on once. From then on the message
// source is read every two seconds (the first time at once); each message is shown as a desktop notification and
// its "Redirect" followed by OnMessageReceived:
// - "Store": the app's store page (StorePage), when one is configured;
// - a secure web link (SecureWebLink): opened with the system, as one argument;
// - anything else, or nothing: ignored.
//
//   network->AddComponent<NotificationManager>();    // the source is the data folder's "inbox" unless set first
//
// Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"
#include "Scripts/Tools/Notification/IPushMessageSource.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Scripts::Tools::Notification {

class NotificationManager : public Engine::Component {
public:
    static constexpr double kReadInterval = 2.0;

    NotificationManager();
    ~NotificationManager() override;

    void InitializePushOnConnectivity();
    void OnMessageReceived(const PushMessage& message);
    // The desktop's source gives no token.
    void OnTokenReceived(const std::string&) { }

    // Replaces the message source (tests); set before the component starts to keep the inbox unread.
    void SetMessageSource(std::unique_ptr<IPushMessageSource> source);

    bool isRegistered = false;
    bool isNotificationManager = false;
    // How many times the network started push messages (once, then once per reconnection).
    int pushInitializations = 0;

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Routine WaitForPushService();
    void ReadMessages();

    std::unique_ptr<IPushMessageSource> m_source;
    // The push client's message event: every handler hears every message.
    std::vector<std::function<void(const PushMessage&)>> m_messageHandlers;
    Engine::RoutineHandle m_waitForPushService;
    bool m_handlerAdded = false;
    double m_nextRead = 0;
};

}
