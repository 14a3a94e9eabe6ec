#pragma once
// The settings service's requests. Its base address is a build setting ending with "/mobile-app":
// "settingsServiceStagingUrl" in a Local build, "settingsServiceUrl" otherwise.

#include "Scripts/Tools/Service/WebRequestData.h"

#include <string>

namespace Corvane::Scripts::Tools::Service {

class WebStorageRequestFactory {
public:
    static std::string GetWebServiceUrl();
    // GET base + "/config-storage/" + id + "/Quilbo"; the id is percent-encoded as one path segment.
    static WebRequestData GetUserConfig(const std::string& deviceUuid);
    // PUT base + "/config-storage/" with the payload, its "deviceId" set to the id as it stands.
    static WebRequestData PostUserConfig(const std::string& deviceUuid, Json payload);
};

}
