/*
 * Polls the connection every frame and starts analytics and push messages on the change from
 * unreachable to reachable. Start handles a connection that is already there; wasDown carries an
 * outage from one Update to the next until the services have been started again.
 */
#include "Scripts/Tools/Network/NetworkReachabilityManager.h"

#include "Engine/Core/Debug.h"
#include "Platform/Reachability/IReachability.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Analytics.h"
#include "Scripts/Tools/Notification/NotificationManager.h"

namespace Corvane::Scripts::Tools::Network {

namespace {
std::function<bool()>& Query()
{
    // Created on first use; while it is empty, IsInternetReachable asks the platform.
    static std::function<bool()> query;
    return query;
}
}

void NetworkReachabilityManager::SetReachabilityQuery(std::function<bool()> query) { Query() = std::move(query); }
bool NetworkReachabilityManager::IsInternetReachable()
{
    return Query() ? Query()() : Platform::PlatformServices::Reachability().IsReachable();
}

void NetworkReachabilityManager::Start()
{
    isAvailable = IsInternetReachable();
    if (isAvailable)
        StartNetworkingServices();
    else
        wasDown = true; // starting offline is an outage too: the services start when the network first comes
}

void NetworkReachabilityManager::Update()
{
    isAvailable = IsInternetReachable();
    if (!isAvailable) {
        wasDown = true;
    } else if (wasDown) {
        // Clearing wasDown afterwards gives one start per outage: for down, down, up, up, the
        // services start on the third frame.
        StartNetworkingServices();
        wasDown = false;
    }
}

void NetworkReachabilityManager::StartNetworkingServices()
{
    // Each service has its own try block, so an exception from analytics does not keep push
    // messages from starting.
    try {
        auto* analytics = Analytics::instance();
        analytics->LaunchAnalytics();
        analytics->InitializeAnalyticsOnConnectivity();
    } catch (const std::exception& e) {
        Engine::Debug::LogError("Could not start analytics -> {0}", e.what());
    }
    try {
        if (auto* notifications = GetComponent<Notification::NotificationManager>())
            notifications->InitializePushOnConnectivity();
    } catch (const std::exception& e) {
        Engine::Debug::LogError("Could not start push messages -> {0}", e.what());
    }
}

}
