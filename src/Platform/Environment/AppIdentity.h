#pragma once
// The name the platform layer files the app's state under, handed down by the executable: its folders (data,
// cache, temporary) and the prefix of its environment variables. The platform spells neither itself.
//
//   Platform::AppIdentity identity { "myapp", "MYAPP_" };
//   identity.VariableFor("settingsServiceUrl");  // "MYAPP_SETTINGS_SERVICE_URL"

#include <string>

namespace Platform {

struct AppIdentity {
    // One path component: "$XDG_DATA_HOME/<folderName>".
    std::string folderName;
    // Prepended to every variable the platform reads for the app: "<prefix>HOME", "<prefix>CONFIG".
    std::string environmentPrefix;

    // The prefix + the key in upper snake case.
    std::string VariableFor(const std::string& key) const;
};

}
