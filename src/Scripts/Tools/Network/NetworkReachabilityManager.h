#pragma once
// Watches the internet connection and starts analytics and push messages when it is there, and again after every
// outage.

#include "Engine/Core/Component.h"

#include <functional>

namespace Corvane::Scripts::Tools::Network {

class NetworkReachabilityManager : public Engine::Component {
public:
    static inline Engine::StaticInstance<NetworkReachabilityManager> instance;

    // Replaces the platform's answer to "is the internet reachable?" (cached and cheap); tests use it.
    static void SetReachabilityQuery(std::function<bool()> query);
    static bool IsInternetReachable();

    bool isAvailable = false;
    bool wasDown = false;

protected:
    void Awake() override { instance.Set(this); }
    void Start() override;
    void Update() override;

private:
    void StartNetworkingServices();
};

}
