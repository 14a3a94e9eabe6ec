/*
 * Looks up the AI settings and secrets afresh at each call, and derives the time bound, the key
 * names and the joined addresses.
 */
#include "Scripts/Tools/CloudService/AI/AiServiceConfig.h"

#include "Platform/Configuration/Configuration.h"
#include "Platform/Configuration/Secrets.h"
#include "Platform/Services/PlatformServices.h"
#include "Platform/Text/Ascii.h"
#include "Scripts/Tools/Service/WebRequestFactory.h"

#include <charconv>
#include <cmath>

namespace Corvane::Scripts::Tools::CloudService::AI {

std::chrono::milliseconds AiServiceConfig::RequestBound()
{
    const std::string text = Setting("aiRequestTimeoutSeconds");
    // Read in the C locale's form whatever the process locale is.
    double seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The `end` test refuses trailing text such as "30s", and isfinite is needed because a NaN
    // passes both range comparisons. "2.5" gives 2500 ms, an empty setting 120000 ms.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) || seconds < 0.1 || seconds > 600)
        seconds = kDefaultBoundSeconds;
    return std::chrono::milliseconds(static_cast<long long>(std::llround(seconds * 1000)));
}

std::string AiServiceConfig::Setting(const std::string& key) { return Platform::PlatformServices::Config().GetString(key); }

std::optional<std::string> AiServiceConfig::Secret(const std::string& name) { return Platform::PlatformServices::BuildSecrets().Get(name); }

std::string AiServiceConfig::DevanaKeyName(AgentType type)
{
    std::string name = Platform::Ascii::ToLower(AgentTypeName(type));
    // "DEV01" is lowered to "dev01", then its first letter is raised: 'd' - 'a' + 'A' is 'D',
    // which gives "devanaKeyDev01".
    if (!name.empty())
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return "devanaKey" + name;
}

std::string AiServiceConfig::Join(const std::string& base, const std::string& path)
{
    // Every slash at the seam goes, so "base//" and "/path" give "base/path"; an empty base gives
    // "/path".
    std::string joined = base;
    while (!joined.empty() && joined.back() == '/')
        joined.pop_back();
    size_t start = 0;
    while (start < path.size() && path[start] == '/')
        ++start;
    return joined + "/" + path.substr(start);
}

bool AiServiceConfig::IsUsableAddress(const std::string& url) { return Service::WebRequestFactory::IsAllowedAddress(url); }

}
