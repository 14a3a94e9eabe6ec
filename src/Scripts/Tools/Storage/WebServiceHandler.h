#pragma once

#include "Scripts/Tools/Storage/AppDataValue.h"
#include "Scripts/Tools/Storage/BaseAppStorageHandler.h"

#include <functional>
#include <string>

namespace Corvane::Scripts::Tools::Storage {

// The settings-service link: collects the changed web-flagged values in `configJson` and, when the request queue
// exists, queues them as one PUT. Collected values that have not left yet are also kept in the local preferences,
// so that a value changed offline (or whose PUT failed) still leaves with a later PUT.
class WebServiceHandler final : public BaseAppStorageHandler {
public:
    void SaveData(AppData& appData, const std::string& label) override;

    // Queues {"deviceId", "mobile-app", "config"} as a PUT and empties `configJson`.
    void LaunchRequest();
    // A PUT that failed hands its members back; values changed meanwhile stay the newer ones.
    void RestoreUnsent(const Json& config);
    // A PUT answered "200": its members no longer need keeping.
    void ConfirmSent(const Json& config);
    // Collected values kept from an earlier run join `configJson` (start-up).
    void LoadPendingFromPreferences();

    // Where the PUT goes: set by the request layer; without it, values wait in `configJson`.
    using Launcher = std::function<void(const Json& payload)>;
    static void SetLauncher(Launcher launcher);
    static bool HasLauncher();

    std::string pendingPreferenceKey = "webServicePendingConfig";
    Json configJson = Json::object();

private:
    void KeepPending();

    Json m_inFlight = Json::object(); // sent, not yet answered

};

}
