/*
 * Composes the settings service's addresses and payloads from the configured base address and the
 * current build mode.
 */
#include "Scripts/Tools/Service/WebStorageRequestFactory.h"

#include "Platform/Configuration/Configuration.h"
#include "Platform/Http/UrlEncoding.h"
#include "Platform/Services/PlatformServices.h"
#include "Scripts/Tools/Service/WebRequestQueueManager.h"

namespace Corvane::Scripts::Tools::Service {

std::string WebStorageRequestFactory::GetWebServiceUrl()
{
    const bool local = WebRequestQueueManager::CurrentBuildMode() == Storage::BuildModeEnum::Local;
    std::string base = Platform::PlatformServices::Config().GetString(local ? "settingsServiceStagingUrl" : "settingsServiceUrl");
    // The paths added later begin with a slash, so "base//" is cut to "base" to leave just one
    // between them.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

WebRequestData WebStorageRequestFactory::GetUserConfig(const std::string& deviceUuid)
{
    return WebRequestData(GetWebServiceUrl() + "/config-storage/" + Platform::UrlEncoding::Escape(deviceUuid) + "/Quilbo", Json::object());
}

WebRequestData WebStorageRequestFactory::PostUserConfig(const std::string& deviceUuid, Json payload)
{
    // Setting a named member on an array or a text would throw, so a payload that is not an object
    // is replaced by an empty one.
    if (!payload.is_object())
        payload = Json::object();
    payload["deviceId"] = deviceUuid;
    return WebRequestData(GetWebServiceUrl() + "/config-storage/", std::move(payload));
}

}
