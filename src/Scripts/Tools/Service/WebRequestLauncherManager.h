#pragma once
// Launches the HTTP requests of the strategies over the platform HTTP, which the frame loop moves on once a frame
// (answers arrive on the main thread).
//
//   co_await WebRequestLauncherManager::instance->LaunchResquest(url, body, "PUT");
//   auto response = WebRequestLauncherManager::webRequestHandler.response;   // read at once

#include "Engine/Core/Component.h"
#include "Engine/Core/StaticStores.h"
#include "Scripts/Tools/Service/WebRequestHandler.h"

#include <string>

namespace Corvane::Scripts::Tools::Service {

class WebRequestLauncherManager : public Engine::Component {
public:
    static inline Engine::StaticInstance<WebRequestLauncherManager> instance;
    // The one shared handler, for the whole app.
    static inline WebRequestHandler webRequestHandler;

    // Ends once the answer is in webRequestHandler.response; its fields are cleared first. A request that cannot
    // be built (unknown method, an address that is not https) ends at once with status "0", and so does one whose
    // send is stopped before its answer (the launcher turned off or destroyed).
    Engine::Routine LaunchResquest(std::string url, std::string payload, std::string method);

    // Forgets the last answer (scene reload, teardown, between tests).
    static void Reset() { webRequestHandler.response.Clear(); }

protected:
    void Awake() override;

private:
    static inline const bool s_resetRegistered = Engine::StaticStores::Register(&Reset);
};

}
